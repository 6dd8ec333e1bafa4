/*
 * Holds the English text of every MessageId in a table indexed by the id's value, and fills a
 * message's placeholders from its arguments. A compile-time check makes sure the table has exactly
 * one row per id, in enum order, so MessageTemplate can index the array directly with no search.
 * MessageText walks the template once, copying characters and putting in arguments for %1 to %9.
 * JoinedSentences builds on it by folding a list of messages through the SentenceJoin row and
 * handing back a Passed message, which callers show like any other.
 */
#include "app/MessageCatalogue.h"

#include <cstddef>
#include <iterator>

#include "app/ConfigurationImport.h"
#include "link/transfer/LinkTexts.h"

namespace kvr {

namespace {

// The id sits beside its text so the order check can compare them. The text points at a string
// literal or at a constant from another header, so it stays valid for as long as the program runs.
struct MessageRow {
    MessageId id;
    const char* text;
};

// In the order of MessageId. Texts the command-line tool shows too keep their
// one spelling where that tool takes it from.
constexpr MessageRow kRows[] = {
    {MessageId::DeleteChannelQuestion, "Are you sure you want to delete this channel?"},
    {MessageId::ResetAirtimeQuestion,
     "Are you sure you want to reset the airtime for all users in this channel?"},
    {MessageId::DeleteUserQuestion, "Are you sure you want to delete this user?"},
    {MessageId::DcsOneUser, "DCS Decode only allows 1 user. "},
    {MessageId::ReplaceChannelQuestion,
     "Are you sure you want to replace this channel with the copied one?"},
    {MessageId::ReplaceUserQuestion,
     "Are you sure you want to replace this user with the copied one?"},
    {MessageId::NoFreeSlot, "This channel has no free user slot for the copied user."},
    {MessageId::NotListingRows,
     "The clipboard holds text that is not a channel or user line of a listing. Paste takes a "
     "channel or user copied in this program, or channel and user lines copied from a listing "
     "(comma- or tab-separated)."},
    {MessageId::ClipboardTextTooLarge,
     "The clipboard's text (%1) is too large for lines of a listing of a configuration. Paste "
     "takes up to 1 MiB of text, as Import does."},
    {MessageId::ReplaceUserInSlotQuestion,
     "Are you sure you want to replace the user in slot %1 with a copied one?"},
    {MessageId::ReplaceUsersInSlotsQuestion,
     "Are you sure you want to replace the users in slots %1 with the copied ones?"},
    {MessageId::UsersDoNotFit,
     "The %1 copied users need slots %2 to %3, but the channel's last slot is %4."},
    {MessageId::OneFreeSlotForUsers, "This channel has %1 free user slot for the %2 copied users."},
    {MessageId::FreeSlotsForUsers, "This channel has %1 free user slots for the %2 copied users."},
    {MessageId::ListingHoldsNoChannel, kNoChannelText},
    {MessageId::ImportChangesNothing,
     "The CSV file holds the configuration as it is: nothing was changed."},
    {MessageId::ImportEmptiesChannelQuestion,
     "The listing holds fewer channels than this configuration has in use: importing it empties "
     "%1 channel. Do you want to import it?"},
    {MessageId::ImportEmptiesChannelsQuestion,
     "The listing holds fewer channels than this configuration has in use: importing it empties "
     "%1 channels. Do you want to import it?"},
    {MessageId::DropOneFile,
     "Drop one file at a time: a repeater file (.rpt) to open, or a CSV listing (.csv) to "
     "import."},
    {MessageId::DroppedFileNotKnown,
     "'%1' is neither a repeater file (.rpt) nor a CSV listing (.csv), so it was not opened."},
    {MessageId::DropNeedsConfiguration,
     "Open or make a configuration first: a CSV listing is imported into one."},
    {MessageId::ImportDroppedQuestion, "Import the CSV listing '%1' into this configuration?"},
    {MessageId::UnsavedChangesQuestion,
     "You have unsaved changes that will be lost.\r\nDo you want to save your work?"},
    {MessageId::RecentFileGone,
     "'%1' is no longer there, so it was taken off the list of recent files."},
    {MessageId::FileSaved, "File saved as %1"},
    {MessageId::ListingWouldReplaceDocument,
     "'%1' is the configuration being exported; name another file for the listing."},
    {MessageId::PdfWouldReplaceDocument,
     "'%1' is the configuration being exported; name another file for the PDF."},
    {MessageId::NoPrinter,
     "No printer is available. File > Export as PDF writes the same pages to a PDF, which any "
     "PDF reader can print."},
    {MessageId::ConfigurationsSame, "The configurations are the same."},
    {MessageId::NoHistory,
     "No transfer with a named site has been kept yet: name the repeater's site in the "
     "programming window, and each Read and Program there is kept."},
    {MessageId::EntryHoldsNoImage,
     "This entry keeps no configuration: the transfer ended before one was read or written."},
    {MessageId::ReadDone, "The data has been successfully read from the repeater."},
    {MessageId::ProgramDone, "The data has been successfully written to the repeater."},
    {MessageId::BackupWritten, "The backup '%1' has been written to the repeater."},
    {MessageId::HistoryEntryWritten, "The configuration of %1 has been written to the repeater."},
    {MessageId::VerifiedNote, "The configuration was verified by reading it back."},
    {MessageId::HeldNothing, LinkText::kHeldNothing},
    {MessageId::BackupKept, "The configuration the repeater held before is kept in '%1'."},
    {MessageId::ProgramCancelled, "The program transfer was cancelled. %1"},
    {MessageId::NoBackups,
     "No backups have been kept yet: a Program keeps the configuration the repeater held before "
     "writing."},
    {MessageId::SentenceJoin, "%1 %2"},
    {MessageId::ListFurther, "%1, %2"},
    {MessageId::ListLast, "%1 and %2"},
    {MessageId::Passed, "%1"},
};

// True only when every row i carries the id whose value is i, and the table has exactly
// kMessageIdCount rows. An enum value added without a row, or a row out of place, moves an id off
// its index and stops the build at the static_assert below.
constexpr bool RowsFollowIds() {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (static_cast<std::size_t>(kRows[i].id) != i) return false;
    }
    return std::size(kRows) == static_cast<std::size_t>(kMessageIdCount);
}
static_assert(RowsFollowIds(), "one catalogue row per MessageId, in the enum's order");

}  // namespace

// A plain array index by the enum's value, valid for every MessageId because of the order check
// above.
const char* MessageTemplate(MessageId id) {
    return kRows[static_cast<std::size_t>(id)].text;
}

std::string MessageText(const Message& message) {
    const std::string pattern = MessageTemplate(message.id);
    std::string text;
    // The template's size is only a first guess; arguments longer than their placeholders grow the
    // string.
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the last character `next` is '\0', so a trailing '%' is copied as a literal and
        // nothing past the end is read.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Only a '%' followed by one digit from 1 to 9 is a placeholder. "%0", "%%" and "%a" are
        // copied as they stand, and "%10" reads as %1 followed by the character '0'.
        if (pattern[i] == '%' && next >= '1' && next <= '9') {
            const std::size_t arg = static_cast<std::size_t>(next - '1');
            // A placeholder with no argument is dropped: "File saved as %1" with no arguments
            // gives "File saved as ". The argument is appended without being scanned again, so a
            // "%2" inside it stays literal.
            if (arg < message.args.size()) text += message.args[arg];
            // Skips the digit just consumed, so it is not copied after the argument.
            ++i;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

// For sentences A, B and C the text becomes "A", then "A B" through the "%1 %2" row, then "A B C".
// An empty list gives an empty text. The right side builds the new text in full before it is
// assigned, so moving the old text into the arguments loses nothing.
Message JoinedSentences(const std::vector<Message>& sentences) {
    std::string text;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        text = i == 0 ? MessageText(sentences[i])
                      : MessageText(Message{MessageId::SentenceJoin,
                                            {std::move(text), MessageText(sentences[i])}});
    }
    // Because Passed's row is "%1", showing this message through MessageText again gives back the
    // joined text unchanged.
    return PassedText(std::move(text));
}

}  // namespace kvr
