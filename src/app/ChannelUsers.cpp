/*
 * Derives a channel's decode fields from its user slots, and keeps the users' own DCS codes in the
 * channel record. FollowStoredUser copies a stored user's own codes into the channel and then lets
 * FollowUsers settle the decode type. OwnCodesKept runs that same path on a copy, so a store that
 * would lose a code can be refused before anything changes. ShownUser, through KeepsReceiveCode
 * and KeepsTransmitCode, reads the channel's codes back onto the slot the list shows. All state is
 * the RepeaterChannel passed in.
 */
#include "app/ChannelUsers.h"

#include "model/ValueTables.h"

namespace kvr {

namespace ChannelUsers {

namespace {

bool IsYes(const RepeaterChannel& channel, ChannelField field) {
    return channel.Field(field) == Words::Yes;
}

bool IsListedDcs(const RepeaterUser& user, UserField code) {
    // A code counts as listed when CodeIndex returns a non-negative index for it.
    return CodeIndex(user.Field(code), true) >= 0;
}

}  // namespace

int OccupiedCount(const RepeaterChannel& channel) {
    int count = 0;
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot)
        if (!channel.User(slot).IsEmpty()) ++count;
    return count;
}

bool RefusesNewUser(const RepeaterChannel& channel, int slot) {
    // Only an empty slot is refused, so a user already in the slot can still be edited on a
    // DCS-decoding channel.
    return channel.User(slot).IsEmpty() && IsYes(channel, ChannelField::DcsDecode);
}

bool ReceiveDcsOffered(const RepeaterChannel& channel, int slot) {
    const bool isNew = channel.User(slot).IsEmpty();
    // Example: on a CTCSS-decoding channel with only slot 3 occupied, editing slot 3 gives true.
    // Selecting an empty slot, or any slot once two are occupied, gives false. With any other
    // CtcssDecode value, DCS receive is always offered.
    return !(IsYes(channel, ChannelField::CtcssDecode) && (isNew || OccupiedCount(channel) > 1));
}

void FollowStoredUser(RepeaterChannel& channel, const RepeaterUser& user, int slot) {
    if (user.Field(UserField::RxType) == Words::Dcs) {
        if (user.Field(UserField::RxUserDefined) == Words::Yes) {
            channel.SetField(ChannelField::RxUserDcs, Words::Yes);
            // Only the receive code records its slot, as the decimal text of `slot`. The transmit
            // code has no slot field.
            channel.SetField(ChannelField::UserDcsSlot, std::to_string(slot));
            channel.SetField(ChannelField::RxUserDcsCode, user.Field(UserField::RxCode));
        } else {
            channel.SetField(ChannelField::RxUserDcs, Words::No);
        }
    }
    if (user.Field(UserField::TxType) == Words::Dcs) {
        if (user.Field(UserField::TxUserDefined) == Words::Yes) {
            channel.SetField(ChannelField::TxUserDcs, Words::Yes);
            channel.SetField(ChannelField::TxUserDcsCode, user.Field(UserField::TxCode));
        } else {
            channel.SetField(ChannelField::TxUserDcs, Words::No);
        }
    }
    // Runs after the codes are set. A user in any slot transmitting CTCSS therefore clears the
    // TxUserDcs that may just have been set to Yes.
    FollowUsers(channel);
}

UserCheck OwnCodesKept(const RepeaterChannel& channel, const RepeaterUser& user, int slot) {
    // Works on a copy, so the caller's channel is untouched whichever way the check goes.
    RepeaterChannel stored = channel;
    stored.SetUser(slot, user);
    FollowStoredUser(stored, user, slot);
    // A channel left decoding DCS keeps both own codes, so nothing is refused.
    if (IsYes(stored, ChannelField::DcsDecode)) return {};
    // The user in the channel's last slot in use decides what it decodes.
    constexpr const char* kNotKept =
        "The repeater keeps a DCS code of your own only on a channel that decodes DCS, whose "
        "last user receives DCS. Choose a code of the list.";
    // Receive is checked before transmit, so a user with both own codes is refused at RxCode.
    if (user.Field(UserField::RxType) == Words::Dcs &&
        user.Field(UserField::RxUserDefined) == Words::Yes)
        return {UserField::RxCode, kNotKept};
    if (user.Field(UserField::TxType) == Words::Dcs &&
        user.Field(UserField::TxUserDefined) == Words::Yes)
        return {UserField::TxCode, kNotKept};
    return {};
}

void FollowUsers(RepeaterChannel& channel) {
    if (channel.IsEmpty()) return;
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot) {
        const RepeaterUser& user = channel.User(slot);
        const std::string& rxType = user.Field(UserField::RxType);
        // Later slots overwrite earlier ones. Example: slot 0 receiving DCS and slot 5 receiving
        // CTCSS ends with CtcssDecode Yes and DcsDecode No.
        if (rxType == Words::Ctcss) {
            channel.SetField(ChannelField::CtcssDecode, Words::Yes);
            channel.SetField(ChannelField::DcsDecode, Words::No);
        } else if (rxType == Words::Dcs) {
            channel.SetField(ChannelField::DcsDecode, Words::Yes);
            channel.SetField(ChannelField::CtcssDecode, Words::No);
        }
        if (user.Field(UserField::TxType) == Words::Ctcss)
            channel.SetField(ChannelField::TxUserDcs, Words::No);
    }
}

bool KeepsReceiveCode(const RepeaterChannel& channel, const RepeaterUser& user, int slot) {
    return user.Field(UserField::RxType) == Words::Dcs && !IsListedDcs(user, UserField::RxCode) &&
           IsYes(channel, ChannelField::RxUserDcs) &&
           channel.Field(ChannelField::UserDcsSlot) == std::to_string(slot);
}

bool KeepsTransmitCode(const RepeaterChannel& channel, const RepeaterUser& user) {
    return user.Field(UserField::TxType) == Words::Dcs && !IsListedDcs(user, UserField::TxCode) &&
           IsYes(channel, ChannelField::TxUserDcs);
}

RepeaterUser ShownUser(const RepeaterChannel& channel, int slot) {
    // A copy, so the channel's own slot record keeps its value.
    RepeaterUser shown = channel.User(slot);
    // A user-defined code lives in the channel record; the slot's own record
    // cannot hold it.
    if (KeepsReceiveCode(channel, shown, slot))
        shown.SetField(UserField::RxCode, channel.Field(ChannelField::RxUserDcsCode));
    if (KeepsTransmitCode(channel, shown))
        shown.SetField(UserField::TxCode, channel.Field(ChannelField::TxUserDcsCode));
    return shown;
}

}  // namespace ChannelUsers

}  // namespace kvr
