/*
 * Runs a user edit against one slot of a channel and stores the result under the DCS rules of
 * ChannelUsers. A new user is refused before the edit starts. The editor is handed the user with
 * the codes the channel keeps. The edit is checked against the channel as it was, and the
 * channel's decode fields then follow the stored user.
 */
#include "app/UserSlotStore.h"

#include "app/ChannelUsers.h"
#include "model/ValueTables.h"

namespace kvr {

RepeaterUser HandedUser(const RepeaterChannel& channel, RepeaterUser user, int slot) {
    // The editor gets a user-defined code exactly where the list shows the
    // channel's: a code of the list stays the user's own, whatever the channel holds.
    const bool receiveKept = ChannelUsers::KeepsReceiveCode(channel, user, slot);
    const bool transmitKept = ChannelUsers::KeepsTransmitCode(channel, user);
    // Both flags are written every time, so the handed user says No wherever the channel keeps no
    // code for it; a code is overwritten only when kept.
    user.SetField(UserField::RxUserDefined, receiveKept ? Words::Yes : Words::No);
    if (receiveKept) user.SetField(UserField::RxCode, channel.Field(ChannelField::RxUserDcsCode));
    user.SetField(UserField::TxUserDefined, transmitKept ? Words::Yes : Words::No);
    if (transmitKept) user.SetField(UserField::TxCode, channel.Field(ChannelField::TxUserDcsCode));
    return user;
}

UserStoreResult StoreUserInSlot(RepeaterChannel& channel, int slot, const UserSlotEdit& edit) {
    if (ChannelUsers::RefusesNewUser(channel, slot)) return {UserStoreOutcome::NewUserRefused, {}};
    UserSlotStart start;
    start.isNew = channel.User(slot).IsEmpty();
    start.handed = start.isNew ? channel.User(slot) : HandedUser(channel, channel.User(slot), slot);
    start.receiveDcsOffered = ChannelUsers::ReceiveDcsOffered(channel, slot);
    // The check judges by a copy taken before the edit, so it compares against the codes the
    // channel held at the start.
    const RepeaterChannel before = channel;
    start.check = [before, slot](const RepeaterUser& user) {
        return ChannelUsers::OwnCodesKept(before, user, slot);
    };

    const std::optional<RepeaterUser> edited = edit(start);
    if (!edited) return {UserStoreOutcome::NotEdited, {}};
    // Checked again even if the editor already called start.check, so an edit that skipped the
    // check cannot store a refused user.
    if (const UserCheck kept = start.check(*edited); !kept.Passed())
        return {UserStoreOutcome::Refused, kept};
    channel.SetUser(slot, *edited);
    ChannelUsers::FollowStoredUser(channel, *edited, slot);
    return {UserStoreOutcome::Stored, {}};
}

}  // namespace kvr
