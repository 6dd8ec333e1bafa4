#include "app/PasteRules.h"

#include "app/EditingCommands.h"
#include "app/UserRowStore.h"
#include "editors/ImportRowChecks.h"
#include "model/CsvListing.h"

namespace kvr {

namespace {

// The record's texts under the export's columns, as a listing line would carry them.
template <typename Record>
ListedRow RowOf(const Record& record, std::size_t columns) {
    ListedRow row;
    row.line = 1;
    for (std::size_t column = 0; column < columns; ++column)
        row.cells.push_back(record.Field(static_cast<int>(column)));
    return row;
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
    RepeaterUser copied =
        EditingCommands::PrepareUserCopy(content.channel, content.User(), content.slot);
    copied.SetField(UserField::Slot, RepeaterUser::SlotText(slot));
    const std::vector<ImportProblem> refused =
        StoreUserRow(target, slot, RowOf(copied, UserColumnTitles().size()));
    if (!refused.empty()) return Refused(system, refused.front().message);
    PasteResult result{system, ""};
    result.system.SetChannel(channel, target);
    return result;
}

}  // namespace kvr
