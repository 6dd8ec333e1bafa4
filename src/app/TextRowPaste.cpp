/*
 * Pastes channel and user lines, taken from clipboard text, into the selected channel, using the
 * same checks Import uses. ReadPastedRows sorts the CSV records into at most one channel line plus
 * user lines, guided by any title lines, and notes problems with column counts and line order.
 * Paste picks a channel or user paste from what was read and what is selected. It shows any
 * problems rather than pasting part of the text, and passes the lines to ImportChannel. Every
 * paste is checked in full before any question is asked. The result is shown, then recorded with
 * the configuration from before so it can be undone.
 */
#include "app/TextRowPaste.h"

#include <cstdint>

#include "app/ConfigurationImport.h"
#include "app/MessageCatalogue.h"
#include "app/WorkspaceContent.h"
#include "model/CsvReader.h"

namespace kvr {

namespace {

std::string Count(std::size_t count) {
    return std::to_string(count);
}

// Column 0 and an empty field name make this a problem of the whole line.
ImportProblem LineProblem(int line, std::string message) {
    return {line, 0, "", std::move(message)};
}

// A record's texts under the listing's columns, as a line of a listing gives them.
template <typename Record>
ListedRow RowOf(const Record& record, std::size_t columns) {
    ListedRow row;
    for (std::size_t column = 0; column < columns; ++column)
        row.cells.push_back(record.Field(static_cast<int>(column)));
    return row;
}

// Users can be pasted only into a channel that is in use.
bool SelectedChannelInUse(const MainWindowState& state) {
    return state.HasChannel() && !state.CurrentSystem.Channel(state.SelectedChannel).IsEmpty();
}

}  // namespace

PastedRows ReadPastedRows(const std::string& text) {
    const std::vector<std::string>& channelTitles = ChannelColumnTitles();
    const std::vector<std::string>& userTitles = UserColumnTitles();
    PastedRows rows;
    const CsvReadResult csv = ReadCsv(text, CsvSeparator::CommaOrTab);
    bool hasRow = false;
    bool hasChannel = false;
    // The title line just read tells what the lines after it are.
    enum class After { Nothing, ChannelTitle, UserTitle } after = After::Nothing;
    for (const CsvRecord& record : csv.records) {
        // Blank lines are skipped without ending what the last title set.
        if (IsBlankLine(record.fields)) continue;
        const std::vector<std::string> channelFields =
            CellsUpTo(record.fields, channelTitles.size());
        const std::vector<std::string> userFields = CellsUpTo(record.fields, userTitles.size());
        // A title line is not a row: it only sets how the lines after it are read.
        if (channelFields == channelTitles) {
            after = After::ChannelTitle;
            continue;
        }
        if (userFields == userTitles) {
            after = After::UserTitle;
            continue;
        }
        bool isChannel = after == After::ChannelTitle;
        if (after == After::Nothing) {
            // With no title before it, width decides. A line exactly as wide as a channel line is
            // a channel line; any other line must be exactly as wide as a user line. A line of
            // neither width is noted as a problem and does not count as a row.
            isChannel = channelFields.size() == channelTitles.size();
            if (!isChannel && userFields.size() != userTitles.size()) {
                rows.problems.push_back(LineProblem(
                    record.line, "A channel line has " + Count(channelTitles.size()) +
                                     " columns and a user line " + Count(userTitles.size()) +
                                     "; this one has " + Count(userFields.size()) + "."));
                continue;
            }
        }
        hasRow = true;
        if (isChannel) {
            after = After::Nothing;
            // Reached only when the line follows a channel title, since without a title the width
            // has already matched.
            if (channelFields.size() != channelTitles.size()) {
                rows.problems.push_back(LineProblem(
                    record.line,
                    WrongColumnCountText("channel", channelTitles.size(), channelFields.size())));
            }
            // A second channel line is noted and still replaces the first. The problem stops the
            // paste, so that replacement is never applied.
            if (hasChannel) {
                rows.problems.push_back(LineProblem(
                    record.line,
                    "Paste takes one channel at a time; this is a second channel line."));
            } else if (!rows.channel.users.empty()) {
                rows.problems.push_back(
                    LineProblem(record.line,
                                "A channel line after user lines: paste a channel with the user "
                                "lines that follow it, or user lines alone."));
            }
            hasChannel = true;
            rows.channel.row = {record.line, channelFields};
            continue;
        }
        // Reached after a user title, or with no title when the line has a user line's width.
        if (userFields.size() != userTitles.size()) {
            rows.problems.push_back(LineProblem(
                record.line, WrongColumnCountText("user", userTitles.size(), userFields.size())));
        }
        rows.channel.users.push_back({record.line, userFields});
    }
    // If no line was a channel or user row, an empty result is returned and any problems found are
    // dropped. Paste then treats the text as not a listing.
    if (!hasRow) return {};
    // A CSV read error is reported only when some row was read before it.
    if (!csv.error.empty())
        rows.problems.push_back(LineProblem(csv.errorLine, "Not readable: " + csv.error + "."));
    rows.kind = hasChannel ? PastedKind::Channel : PastedKind::Users;
    return rows;
}

// Joins slot texts a, b and c as "a", then "a, b" through ListFurther, then "a, b and c" through
// ListLast. A single slot uses the singular question with just that slot.
Message TextRowPaste::ReplaceUsersQuestion(const std::vector<int>& slots) {
    std::string named;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string slot = RepeaterUser::SlotText(slots[i]);
        if (i == 0) {
            named = slot;
            continue;
        }
        const MessageId join = i + 1 == slots.size() ? MessageId::ListLast : MessageId::ListFurther;
        named = MessageText(Message{join, {std::move(named), slot}});
    }
    return Message{slots.size() == 1 ? MessageId::ReplaceUserInSlotQuestion
                                     : MessageId::ReplaceUsersInSlotsQuestion,
                   {named}};
}

// The arguments are the user count, the first target slot, the slot + count - 1 value and the last
// slot, in the order the catalogue's %1 to %4 take them.
Message TextRowPaste::UsersDoNotFit(int count, int slot) {
    return Message{
        MessageId::UsersDoNotFit,
        {std::to_string(count), RepeaterUser::SlotText(slot), std::to_string(slot + count - 1),
         RepeaterUser::SlotText(RepeaterUser::kSlotCount - 1)}};
}

// Exactly one free slot picks the singular row.
Message TextRowPaste::TooFewFreeSlots(int count, int free) {
    return Message{free == 1 ? MessageId::OneFreeSlotForUsers : MessageId::FreeSlotsForUsers,
                   {std::to_string(free), std::to_string(count)}};
}

Message TextRowPaste::TextTooLarge(std::size_t bytes) {
    // In MiB with one decimal, rounded up, so that it never reads as the limit itself.
    constexpr std::uint64_t kMiB = 1024 * 1024;
    // For 1,048,577 bytes this is (10,485,770 + 1,048,575) / 1,048,576 = 11 tenths, so "1.1 MiB".
    // Truncating would have given 10 tenths, which reads as "1.0 MiB".
    const std::uint64_t tenths = (std::uint64_t{bytes} * 10 + kMiB - 1) / kMiB;
    return Message{MessageId::ClipboardTextTooLarge,
                   {std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MiB"}};
}

// A channel line needs a channel selected and no user selected. User lines need the selected
// channel to be in use. A None kind never fits.
bool TextRowPaste::Fits(PastedKind kind) const {
    const MainWindowState& state = workspace_.State();
    if (kind == PastedKind::Channel) return state.HasChannel() && !state.HasUser();
    return kind == PastedKind::Users && SelectedChannelInUse(state);
}

bool TextRowPaste::CanPaste(const std::string& text) const {
    // Oversized text is not read here. The command stays available whenever a channel is selected,
    // so Paste can explain that the text is too large.
    if (text.size() > kLargestListingBytes) return workspace_.State().HasChannel();
    return Fits(ReadPastedRows(text).kind);
}

void TextRowPaste::Paste(const std::string& text) {
    // Read no further: reading far more than any listing holds would keep the
    // window busy for as long as the text is large.
    if (text.size() > kLargestListingBytes) {
        workspace_.Warn(TextTooLarge(text.size()));
        return;
    }
    const PastedRows rows = ReadPastedRows(text);
    // Text that is only whitespace just beeps; any other text that holds no rows gets the
    // NotListingRows warning.
    if (rows.kind == PastedKind::None) {
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            workspace_.Ui().messages.Beep();
        } else {
            workspace_.Warn(Message{MessageId::NotListingRows});
        }
        return;
    }
    // The text holds rows, but the selection does not suit them.
    if (!Fits(rows.kind)) {
        workspace_.Ui().messages.Beep();
        return;
    }
    // Any problem stops the whole paste, so nothing is applied in part.
    if (!rows.problems.empty()) {
        workspace_.Ui().dialogs.ShowImportProblems(rows.problems);
        return;
    }
    if (rows.kind == PastedKind::Channel) {
        PasteChannel(rows.channel);
    } else {
        PasteUsers(rows.channel.users);
    }
}

void TextRowPaste::PasteChannel(const ListedChannel& listed) {
    const MainWindowState& state = workspace_.State();
    const RepeaterSystem before = state.CurrentSystem;
    const int channel = state.SelectedChannel;
    // Checked before the question, so nothing is asked for a paste that will be refused.
    const ImportResult result = ImportChannel(before, channel, listed);
    if (!result.Applied()) {
        workspace_.Ui().dialogs.ShowImportProblems(result.problems);
        return;
    }
    // The replace question is asked only when the target channel is in use.
    if (!before.Channel(channel).IsEmpty() &&
        workspace_.AskWarning(Message{MessageId::ReplaceChannelQuestion}, MessageButtons::YesNo) !=
            Answer::Yes)
        return;
    // A user index of -1 puts the selection on the channel itself.
    const UndoSelection at{channel, -1};
    workspace_.ShowConfiguration(result.system, at);
    workspace_.RecordChange(
        "Paste Channel " + WorkspaceContent::ChannelName(result.system.Channel(channel)), before,
        at);
}

void TextRowPaste::PasteUsers(const std::vector<ListedRow>& users) {
    const MainWindowState& state = workspace_.State();
    const RepeaterSystem before = state.CurrentSystem;
    const int channel = state.SelectedChannel;
    const RepeaterChannel& held = before.Channel(channel);
    const int count = static_cast<int>(users.size());

    // A slot selected: it and the slots after it. The channel selected: its free slots.
    std::vector<int> targets;
    if (state.HasUser()) {
        // With 24 slots, three users pasted from slot index 22 would need indexes up to 24, so
        // they are refused before anything is checked.
        if (state.SelectedUser + count > RepeaterUser::kSlotCount) {
            workspace_.AskWarning(UsersDoNotFit(count, state.SelectedUser), MessageButtons::Ok);
            return;
        }
        // From a selected slot, consecutive slots are filled, whether they are in use or not.
        for (int i = 0; i < count; ++i) targets.push_back(state.SelectedUser + i);
    } else {
        for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot)
            if (held.User(slot).IsEmpty()) targets.push_back(slot);
        if (static_cast<int>(targets.size()) < count) {
            // The NoFreeSlot wording is used when there is no free slot at all or only one user is
            // pasted; otherwise the message gives both counts.
            workspace_.AskWarning(targets.empty() || count == 1
                                      ? Message{MessageId::NoFreeSlot, {}}
                                      : TooFewFreeSlots(count, static_cast<int>(targets.size())),
                                  MessageButtons::Ok);
            return;
        }
        // Keeps the lowest free slots, one per pasted line, in slot order.
        targets.resize(users.size());
    }

    // The channel as it is, its users in use kept, the pasted lines taking their slots.
    ListedChannel listed;
    // The channel's own fields are rebuilt as a listing line, so ImportChannel receives the whole
    // channel and not only the pasted users.
    listed.row = RowOf(held, ChannelColumnTitles().size());
    std::vector<const ListedRow*> pasted(RepeaterUser::kSlotCount, nullptr);
    for (std::size_t i = 0; i < users.size(); ++i)
        pasted[static_cast<std::size_t>(targets[i])] = &users[i];
    std::vector<int> replaced;
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot) {
        const ListedRow* row = pasted[static_cast<std::size_t>(slot)];
        if (row != nullptr) {
            ListedRow moved = *row;
            // The first cell is overwritten with the target slot, so a line copied from any slot
            // lands where it is pasted.
            moved.cells.front() = RepeaterUser::SlotText(slot);
            listed.users.push_back(std::move(moved));
            // Only slots that were in use count as replaced, for the question below.
            if (!held.User(slot).IsEmpty()) replaced.push_back(slot);
        } else if (!held.User(slot).IsEmpty()) {
            // Users in use that are not pasted over are listed from their records, so the import
            // keeps them. Empty slots are left out.
            listed.users.push_back(RowOf(held.User(slot), UserColumnTitles().size()));
        }
    }
    const ImportResult result = ImportChannel(before, channel, listed);
    if (!result.Applied()) {
        workspace_.Ui().dialogs.ShowImportProblems(result.problems);
        return;
    }
    // Pasting only into free slots asks nothing. A single replaced user gets the plain question,
    // and several get their slots named.
    if (!replaced.empty()) {
        const Message question = count == 1 ? Message{MessageId::ReplaceUserQuestion, {}}
                                            : ReplaceUsersQuestion(replaced);
        if (workspace_.AskWarning(question, MessageButtons::YesNo) != Answer::Yes) return;
    }
    // After the paste the selection goes to the first slot pasted into.
    const UndoSelection at{channel, targets.front()};
    workspace_.ShowConfiguration(result.system, at);
    workspace_.RecordChange(
        count == 1
            ? "Paste User " + WorkspaceContent::UserId(result.system.User(channel, targets.front()))
            : "Paste " + std::to_string(count) + " Users",
        before, at);
}

}  // namespace kvr
