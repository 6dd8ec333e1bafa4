// The catalogue of the main window's messages: a row for every message, each
// placeholder filled by its argument, and the words the window shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/ImportCommands.h"
#include "app/MessageCatalogue.h"
#include "app/TextRowPaste.h"

namespace {

using kvr::Message;
using kvr::MessageId;
using kvr::MessageText;

// The highest %N of `text`; 0 without any.
int HighestPlaceholder(const std::string& text) {
    // Scans for each '%' followed by a digit 1 to 9 and keeps the largest digit; for "a %2 b %1"
    // the result is 2. Only one digit is read, so "%12" counts as 1, and "%0" or a lone "%" counts
    // as nothing.
    int highest = 0;
    // The bound i + 1 < size keeps text[i + 1] inside the string, so a '%' as the last character
    // is never read past the end; an empty or one-character text returns 0.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            highest = std::max(highest, text[i + 1] - '0');
    }
    return highest;
}

// Walks every id from 0 to kMessageIdCount - 1 by casting the index, so the ids are taken to run
// without gaps from zero.
TEST(MessageCatalogue, EveryMessageHasItsOwnRowWithEachPlaceholderFilled) {
    std::set<std::string> rows;
    for (int i = 0; i < kvr::kMessageIdCount; ++i) {
        const auto id = static_cast<MessageId>(i);
        SCOPED_TRACE(i);
        const char* row = kvr::MessageTemplate(id);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(std::string(row), "");
        // insert sets .second to false when the set already holds the same words, which flags two
        // messages sharing one row.
        EXPECT_TRUE(rows.insert(row).second) << "the same words as another message: " << row;

        const int placeholders = HighestPlaceholder(row);
        Message message{id, {}};
        // Each argument is distinct text such as "<1>" and "<2>", so the find below can tell which
        // one is missing; a template that skips %2 but uses %3 still gets "<2>" and fails that
        // check.
        for (int n = 1; n <= placeholders; ++n)
            message.args.push_back("<" + std::to_string(n) + ">");
        const std::string text = MessageText(message);
        // Zero means no %1 to %9 is left unreplaced in the result.
        EXPECT_EQ(HighestPlaceholder(text), 0) << text;
        for (const std::string& arg : message.args)
            EXPECT_NE(text.find(arg), std::string::npos) << arg << " left out of " << text;
    }
}

TEST(MessageCatalogue, MessagesReadAsTheWindowShowsThem) {
    struct Case {
        const char* what;
        Message message;
        std::string text;
    };
    // The cases pin the exact words, trailing space and \r\n included. The helpers' numbers come
    // through in order: UsersDoNotFit(3, 22) gives slots 22 to 24, and slot numbers are written
    // with two digits, so 3 becomes 03. PassedText and an argument holding %1%2 show that
    // substitution never expands placeholders in text that did not come from a template.
    const std::vector<Case> cases = {
        {"no argument",
         {MessageId::DeleteChannelQuestion, {}},
         "Are you sure you want to delete this channel?"},
        {"the line break of the unsaved-changes question",
         {MessageId::UnsavedChangesQuestion, {}},
         "You have unsaved changes that will be lost.\r\nDo you want to save your work?"},
        {"the editor's trailing space",
         {MessageId::DcsOneUser, {}},
         "DCS Decode only allows 1 user. "},
        {"a path",
         {MessageId::FileSaved, {"/home/op/club.rpt"}},
         "File saved as /home/op/club.rpt"},
        {"a path in quotes",
         {MessageId::RecentFileGone, {"C:\\Repeaters\\club.rpt"}},
         "'C:\\Repeaters\\club.rpt' is no longer there, so it was taken off the list of recent "
         "files."},
        {"four arguments in order", kvr::TextRowPaste::UsersDoNotFit(3, 22),
         "The 3 copied users need slots 22 to 24, but the channel's last slot is 23."},
        {"one free slot", kvr::TextRowPaste::TooFewFreeSlots(3, 1),
         "This channel has 1 free user slot for the 3 copied users."},
        {"several free slots", kvr::TextRowPaste::TooFewFreeSlots(5, 2),
         "This channel has 2 free user slots for the 5 copied users."},
        {"one slot replaced", kvr::TextRowPaste::ReplaceUsersQuestion({3}),
         "Are you sure you want to replace the user in slot 03 with a copied one?"},
        {"two slots replaced", kvr::TextRowPaste::ReplaceUsersQuestion({0, 1}),
         "Are you sure you want to replace the users in slots 00 and 01 with the copied ones?"},
        {"three slots replaced", kvr::TextRowPaste::ReplaceUsersQuestion({0, 1, 12}),
         "Are you sure you want to replace the users in slots 00, 01 and 12 with the copied "
         "ones?"},
        {"one channel emptied", kvr::ImportCommands::EmptiesChannelsQuestion(1),
         "The listing holds fewer channels than this configuration has in use: importing it "
         "empties 1 channel. Do you want to import it?"},
        {"channels emptied", kvr::ImportCommands::EmptiesChannelsQuestion(3),
         "The listing holds fewer channels than this configuration has in use: importing it "
         "empties 3 channels. Do you want to import it?"},
        {"a program's report in sentences",
         kvr::JoinedSentences({{MessageId::ProgramDone, {}},
                               {MessageId::VerifiedNote, {}},
                               {MessageId::BackupKept, {"/backups/a.rpt"}}}),
         "The data has been successfully written to the repeater. The configuration was verified "
         "by reading it back. The configuration the repeater held before is kept in "
         "'/backups/a.rpt'."},
        {"a text made below the commands, as it is",
         kvr::PassedText("cannot open 'x%1.rpt': 100% full"), "cannot open 'x%1.rpt': 100% full"},
        {"an argument's own placeholder is no placeholder",
         {MessageId::ImportDroppedQuestion, {"%1%2.csv"}},
         "Import the CSV listing '%1%2.csv' into this configuration?"},
    };
    // c.what names the failing case, since the loop runs them all in one test.
    for (const Case& c : cases) EXPECT_EQ(MessageText(c.message), c.text) << c.what;
}

}  // namespace
