#include "app/PasteRules.h"

#include <utility>

#include "app/UserRowStore.h"
#include "app/UserSlotStore.h"
#include "editors/ImportRowChecks.h"
#include "image/UserRecord.h"
#include "model/CsvListing.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

// Each direction's signalling type and its tone or code.
constexpr std::pair<UserField, UserField> kSignalling[] = {
    {UserField::RxType, UserField::RxCode},
    {UserField::TxType, UserField::TxCode},
};

// The record's texts under the export's columns, as a listing line would carry them.
template <typename Record>
ListedRow RowOf(const Record& record, std::size_t columns) {
    ListedRow row;
    row.line = 1;
    for (std::size_t column = 0; column < columns; ++column)
        row.cells.push_back(record.Field(static_cast<int>(column)));
    return row;
}

// The copied user as the user edit command hands it to the editor: with its
// channel's codes of its own where it signals DCS. For CTCSS or carrier only
// the editor shows no such code, so the user's own stays.
RepeaterUser EditorCopy(const RepeaterChannel& channel, const RepeaterUser& user, int slot) {
    RepeaterUser copy = HandedUser(channel, user, slot);
    for (const auto& [type, code] : kSignalling) {
        if (copy.Field(type) != Words::Dcs) copy.SetField(code, user.Field(code));
    }
    return copy;
}

// A user of a pasted channel as the user editor is to check it. A code of its
// own that the channel record no longer keeps (another user's took its place)
// is only a marker, pasted as it is; a code of the list stands in for the check.
RepeaterUser CheckedCopy(const RepeaterChannel& channel, const RepeaterUser& user, int slot) {
    RepeaterUser checked = EditorCopy(channel, user, slot);
    for (const auto& [type, code] : kSignalling) {
        if (checked.Field(type) == Words::Dcs && checked.Field(code) == kUserDefinedDcsMarker)
            checked.SetField(code, DcsCodes[0]);
    }
    return checked;
}

PasteResult Refused(const RepeaterSystem& system, std::string message) {
    // The editors end some messages with a space for their message box.
    message.erase(message.find_last_not_of(' ') + 1);
    return {system, std::move(message)};
}

}  // namespace

bool ChannelPasteTargetInUse(const RepeaterSystem& system, int channel) {
    return !system.Channel(channel).IsEmpty();
}

bool UserPasteTargetInUse(const RepeaterSystem& system, int channel, int slot) {
    return !system.User(channel, slot).IsEmpty();
}

PasteResult PasteChannel(const RepeaterSystem& system, int channel,
                         const ClipboardContent& content) {
    system.Channel(channel);  // an out-of-range channel throws before anything else
    if (content.kind != CopiedKind::Channel)
        return Refused(system, "The clipboard holds a user; paste it onto a user slot.");
    // The copied channel is the editor's starting point, so the fields the
    // columns leave out and the 24 slots come with it.
    const ChannelRowCheck check = CheckChannelRow(
        content.channel, RowOf(content.channel, ChannelColumnTitles().size()), system.Model());
    if (!check.problems.empty()) return Refused(system, check.problems.front().message);
    // Each user in use passes the user editor's checks as an imported user line
    // does; the users come as they are, so that a valid channel pastes unchanged.
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot) {
        const RepeaterUser& user = content.channel.User(slot);
        if (user.IsEmpty()) continue;
        const RepeaterUser checked = CheckedCopy(content.channel, user, slot);
        const UserRowCheck userCheck =
            CheckUserRow(checked, RowOf(checked, UserColumnTitles().size()), true);
        if (!userCheck.problems.empty())
            return Refused(system, "User slot " + RepeaterUser::SlotText(slot) + ": " +
                                       userCheck.problems.front().message);
    }
    PasteResult result{system, ""};
    result.system.SetChannel(channel, check.channel);
    return result;
}

PasteResult PasteUser(const RepeaterSystem& system, int channel, int slot,
                      const ClipboardContent& content) {
    system.User(channel, slot);  // out-of-range indexes throw before anything else
    if (content.kind != CopiedKind::User)
        return Refused(system, "The clipboard holds a channel; paste it onto a channel.");
    RepeaterChannel target = system.Channel(channel);
    if (target.IsEmpty()) return Refused(system, "Paste a user onto a slot of a channel in use.");

    // The copied user as its own channel hands it to the editor: a user-defined
    // DCS code shows as the code itself, which the editor takes as the operator's.
    RepeaterUser copied = EditorCopy(content.channel, content.User(), content.slot);
    copied.SetField(UserField::Slot, RepeaterUser::SlotText(slot));
    const std::vector<ImportProblem> refused =
        StoreUserRow(target, slot, RowOf(copied, UserColumnTitles().size()));
    if (!refused.empty()) return Refused(system, refused.front().message);
    PasteResult result{system, ""};
    result.system.SetChannel(channel, target);
    return result;
}

}  // namespace kvr
