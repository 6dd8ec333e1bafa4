/*
 * Applies a parsed CSV listing to a copy of a configuration, all or nothing. ImportConfiguration
 * refuses the listing whole when it fails to parse, holds no channel or holds too many, then pairs
 * each listed channel with a target channel of the base. ImportedChannel builds each channel: its
 * line goes through CheckChannelRow unless it equals what the channel holds, and ImportUsers then
 * empties the unlisted slots and stores each listed user. Problems from every channel are gathered
 * and sorted by line, and the imported system replaces the base only when there are none.
 * ImportChannel runs the same per-channel path for one channel.
 */
#include "app/ConfigurationImport.h"

#include <algorithm>
#include <array>

#include "app/UserRowStore.h"
#include "editors/ImportRowChecks.h"
#include "model/CsvListing.h"
#include "model/NumberWords.h"
#include "model/ShownName.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

// A line equal to what a record holds. The image pads names with spaces, so a
// name matches with or without them (a spreadsheet may have trimmed them).
template <typename Record>
bool Matches(const Record& record, const ListedRow& row, int nameField) {
    // Only the row's cells are compared, so record fields past the row's last cell are never
    // checked.
    for (std::size_t column = 0; column < row.cells.size(); ++column) {
        const std::string& held = record.Field(static_cast<int>(column));
        if (held == row.cells[column]) continue;
        if (static_cast<int>(column) == nameField &&
            WithoutPadding(held) == WithoutPadding(row.cells[column]))
            continue;
        return false;
    }
    return true;
}

bool Matches(const RepeaterChannel& channel, const ListedRow& row) {
    // For a channel the padding allowance applies to the Name field.
    return Matches(channel, row, static_cast<int>(ChannelField::Name));
}

bool Matches(const RepeaterUser& user, const ListedRow& row) {
    // For a user the padding allowance applies to the UserId field.
    return Matches(user, row, static_cast<int>(UserField::UserId));
}

// The slot a user line names by its Slot text ("00" to "23"), or -1.
int SlotOf(const std::string& text) {
    // Only text identical to what SlotText gives matches, so the same number written another way
    // gives -1.
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot)
        if (RepeaterUser::SlotText(slot) == text) return slot;
    return -1;
}

ImportProblem LineProblem(int line, std::string message) {
    // Column 0 and an empty title mark a problem with the whole line rather than one cell.
    return {line, 0, "", std::move(message)};
}

ImportProblem SlotProblem(const ListedRow& row, std::string message) {
    // Column 1 and the first user column title point the problem at the Slot cell.
    return {row.line, 1, UserColumnTitles().front(), std::move(message)};
}

// The listing's channels in order go to these channels of the base.
std::vector<int> TargetChannels(const RepeaterSystem& base) {
    // Channels in use come first and empty ones after, each pass in ascending order. With channels
    // 0 and 2 in use, the targets begin 0, 2, 1, 3, so the second listed channel goes to channel
    // 2.
    std::vector<int> targets;
    for (const bool inUse : {true, false}) {
        for (int c = 0; c < RepeaterChannel::kChannelCount; ++c)
            if (base.Channel(c).IsEmpty() != inUse) targets.push_back(c);
    }
    return targets;
}

// The users of one listed channel put into `channel`, slot by slot, as the
// user edit command stores them.
void ImportUsers(RepeaterChannel& channel, const RepeaterChannel& before,
                 const std::vector<ListedRow>& rows, std::vector<ImportProblem>& problems) {
    // Indexed by slot; nullptr means the listing does not name that slot.
    std::array<const ListedRow*, RepeaterUser::kSlotCount> listed{};
    for (const ListedRow& row : rows) {
        const int slot = SlotOf(row.cells.front());
        if (slot < 0) {
            problems.push_back(SlotProblem(
                row, "Slot is a slot number from " + RepeaterUser::SlotText(0) + " to " +
                         RepeaterUser::SlotText(RepeaterUser::kSlotCount - 1) + "."));
            continue;
        }
        // The first line for a slot is kept, and every later line naming it is a problem.
        if (listed[static_cast<std::size_t>(slot)] != nullptr) {
            problems.push_back(SlotProblem(
                row, "Slot " + row.cells.front() + " is listed twice for this channel."));
            continue;
        }
        listed[static_cast<std::size_t>(slot)] = &row;
    }
    // Slots left out are deleted first; as with Delete User, the decode fields stay.
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot) {
        // Emptying these before any store means the rules StoreUserRow applies never see a user
        // from a slot the listing left out.
        if (listed[static_cast<std::size_t>(slot)] == nullptr && !channel.User(slot).IsEmpty())
            channel.ResetUser(slot);
    }
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot) {
        const ListedRow* row = listed[static_cast<std::size_t>(slot)];
        if (row == nullptr) continue;
        // An empty channel's slots hold nothing worth keeping.
        const RepeaterUser& held = before.User(slot);
        // An unchanged user is copied as it was, without going through the user edit checks.
        if (!before.IsEmpty() && !held.IsEmpty() && Matches(held, *row)) {
            channel.SetUser(slot, held);
            continue;
        }
        // An empty result means the row was stored.
        const std::vector<ImportProblem> refused = StoreUserRow(channel, slot, *row);
        problems.insert(problems.end(), refused.begin(), refused.end());
    }
}

// Channel `c` of `base` with `listed` applied; the refused lines go to `problems`.
RepeaterChannel ImportedChannel(const RepeaterSystem& base, int c, const ListedChannel& listed,
                                std::vector<ImportProblem>& problems) {
    const RepeaterChannel& before = base.Channel(c);
    // A channel whose line equals the base's keeps the base's fields untouched.
    RepeaterChannel channel = before;
    if (before.IsEmpty() || !Matches(before, listed.row)) {
        RepeaterChannel start = before;
        // A new channel starts from Reset(c), so fields the listing does not carry get the
        // editor's defaults.
        if (before.IsEmpty()) start.Reset(c);
        ChannelRowCheck check = CheckChannelRow(start, listed.row, base.Model());
        if (!check.problems.empty()) {
            problems.insert(problems.end(), check.problems.begin(), check.problems.end());
        } else {
            channel = check.channel;
        }
    }
    // Users are imported even when the channel line was refused, so one run reports every bad
    // line.
    ImportUsers(channel, before, listed.users, problems);
    return channel;
}

void SortByLine(std::vector<ImportProblem>& problems) {
    // The stable sort keeps problems on the same line in the order they were found.
    std::stable_sort(
        problems.begin(), problems.end(),
        [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
}

}  // namespace

ImportResult ImportConfiguration(const RepeaterSystem& base, const std::string& csvText) {
    ImportResult result;
    // A refused import returns the base unchanged.
    result.system = base;
    const CsvListing listing = ReadCsvListing(csvText);
    if (!listing.problems.empty()) {
        result.problems = listing.problems;
        return result;
    }
    if (listing.channels.empty()) {
        result.holdsNoChannel = true;
        return result;
    }
    // The problem names the first channel that does not fit, the one at index kChannelCount.
    if (listing.channels.size() > static_cast<std::size_t>(RepeaterChannel::kChannelCount)) {
        constexpr int kMost = RepeaterChannel::kChannelCount;
        result.problems.push_back(
            LineProblem(listing.channels[kMost].row.line,
                        "A configuration holds at most " + std::to_string(kMost) +
                            " channels; this is the " + Ordinal(kMost + 1) + "."));
        return result;
    }

    RepeaterSystem imported = base;
    const std::vector<int> targets = TargetChannels(base);
    std::vector<ImportProblem> problems;
    // The targets cover every channel, so each base channel is either given a listed channel or
    // emptied. With channels 0 and 2 in use and one listed channel, channel 0 takes it and channel
    // 2 is reset.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const int c = targets[i];
        const RepeaterChannel& before = base.Channel(c);
        if (i >= listing.channels.size()) {
            if (!before.IsEmpty()) imported.MutableChannel(c).Reset(c);
            continue;
        }
        imported.SetChannel(c, ImportedChannel(base, c, listing.channels[i], problems));
    }
    SortByLine(problems);
    // Any single problem leaves the whole import unapplied.
    if (problems.empty()) {
        result.system = imported;
    } else {
        result.problems = std::move(problems);
    }
    return result;
}

ImportResult ImportChannel(const RepeaterSystem& base, int channel, const ListedChannel& listed) {
    ImportResult result;
    result.system = base;
    std::vector<ImportProblem> problems;
    const RepeaterChannel imported = ImportedChannel(base, channel, listed, problems);
    SortByLine(problems);
    if (problems.empty()) {
        result.system.SetChannel(channel, imported);
    } else {
        result.problems = std::move(problems);
    }
    return result;
}

// When the import was refused, `imported` equals the base and this gives 0.
int ChannelsEmptied(const RepeaterSystem& base, const RepeaterSystem& imported) {
    int emptied = 0;
    for (int c = 0; c < RepeaterChannel::kChannelCount; ++c)
        if (!base.Channel(c).IsEmpty() && imported.Channel(c).IsEmpty()) ++emptied;
    return emptied;
}

}  // namespace kvr
