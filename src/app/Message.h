#pragma once
// What the main window tells or asks the operator, as a value: which message
// and the words that fill it in (a path, a count, a slot). The words of each
// message live only in the catalogue (MessageCatalogue.h), so the commands
// never spell them out.

#include <string>
#include <utility>
#include <vector>

namespace kvr {

enum class MessageId {
    // Editing the configuration in the tree and lists.
    DeleteChannelQuestion,
    ResetAirtimeQuestion,
    DeleteUserQuestion,
    DcsOneUser,
    // Copy and Paste.
    ReplaceChannelQuestion,
    ReplaceUserQuestion,
    NoFreeSlot,
    NotListingRows,
    ClipboardTextTooLarge,        // %1 the text's size
    ReplaceUserInSlotQuestion,    // %1 the slot
    ReplaceUsersInSlotsQuestion,  // %1 the slots, as ListFurther and ListLast join them
    UsersDoNotFit,                // %1 users, from slot %2 to %3; %4 the last slot
    OneFreeSlotForUsers,          // %1 free slot (one), %2 users
    FreeSlotsForUsers,            // %1 free slots, %2 users
    // Import CSV and files dropped on the window.
    ListingHoldsNoChannel,
    ImportChangesNothing,
    ImportEmptiesChannelQuestion,   // %1 channel (one)
    ImportEmptiesChannelsQuestion,  // %1 channels
    DropOneFile,
    DroppedFileNotKnown,  // %1 the file's name
    DropNeedsConfiguration,
    ImportDroppedQuestion,  // %1 the file's name
    // Files: open, save, exports, print.
    UnsavedChangesQuestion,
    RecentFileGone,               // %1 the path
    FileSaved,                    // %1 the path
    ListingWouldReplaceDocument,  // %1 the path
    PdfWouldReplaceDocument,      // %1 the path
    NoPrinter,
    // Compare and History.
    ConfigurationsSame,
    NoHistory,
    EntryHoldsNoImage,
    // Read, Program and Restore Backup.
    ReadDone,
    ProgramDone,
    BackupWritten,        // %1 the backup's path
    HistoryEntryWritten,  // %1 the entry's name
    VerifiedNote,
    HeldNothing,
    BackupKept,        // %1 the backup's path
    ProgramCancelled,  // %1 what the repeater holds after the cancel
    NoBackups,
    // Pieces that join others: sentences one after another, the items of a list.
    SentenceJoin,  // %1 then %2
    ListFurther,   // %1 and one more item %2, not the last
    ListLast,      // %1 and the last item %2
    // A text made below the commands (an error, an editor's refusal, a
    // transfer's report), shown as it is.
    Passed,
};

// Passed stays last: the catalogue is checked to hold a row for every id.
inline constexpr int kMessageIdCount = static_cast<int>(MessageId::Passed) + 1;

struct Message {
    MessageId id;
    std::vector<std::string> args{};  // %1, %2, ... in order
};

// A text that arrives already made.
inline Message PassedText(std::string text) {
    return Message{MessageId::Passed, {std::move(text)}};
}

}  // namespace kvr
