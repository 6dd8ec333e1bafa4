// Edit > Paste of rows copied from a listing in a spreadsheet or a text editor:
// channel and user lines through the import's rules, onto the selection, all or
// nothing, as one undo step.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ControllerRig.h"
#include "app/ClipboardCommands.h"
#include "app/ClipboardContent.h"
#include "app/MessageCatalogue.h"
#include "app/TextRowPaste.h"
#include "app/TreeAndListPresenter.h"

namespace {

using kvr::Answer;
using kvr::ChannelField;
using kvr::ClipboardCommands;
using kvr::Message;
using kvr::MessageId;
using kvr::MessageText;
using kvr::RepeaterSystem;
using kvr::TextRowPaste;
using kvr::UserField;
using kvrtest::ControllerRig;

// Title line of a channel listing, with nine cells, which is the channel width that the refusal
// messages quote. A paste may start with it and it is skipped, but title lines alone are refused
// as no rows.
const std::string kChannelTitle =
    "Name,Rx (Mhz),Tx (Mhz),Spacing,Power,Broadcast ID,Morse,Interval (mins),Remote";
// Title line of a user listing, with fourteen cells. The tone or code cell and the invert cell
// appear twice, for receive and then for transmit.
const std::string kUserTitle =
    "Slot,User ID,Active,Rx Type,Tone/Code,Invert,Tx Type,Tone/Code,Invert,Courtesy,Tx HT,TT,"
    "Mins,Secs";
// A nine-cell channel line whose frequencies fall inside the band the model accepts. A VHF line
// built the same way is refused further down.
const std::string kChannelLine = "NEWCH,446.500000,441.500000,12.5 kHz,50,N0CALL,20,10,1234";
// The first cell is a slot number. When the paste includes a channel line it places the user (BOB
// in slot 0, CAROL in slot 5). Pasted onto a slot or onto a channel alone, the lines fill slots in
// order and the number is ignored.
const std::string kBobLine = "00,BOB,YES,CTCSS,100.0,N/A,CTCSS,100.0,N/A,500 Hz,250,NO,3,4";
const std::string kCarolLine = "05,CAROL,YES,CTCSS,123.0,N/A,CTCSS,123.0,N/A,500 Hz,250,NO,0,0";
// Its transmit type takes an empty code cell and is still accepted, as the three-user case shows.
const std::string kDaveLine = "07,DAVE,YES,CTCSS,100.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,0";

// The same line with tabs between its cells, as a spreadsheet copies it.
std::string Tabbed(std::string line) {
    // Swaps every comma, including any inside a cell. The lines used here hold no quoted commas.
    for (char& c : line)
        if (c == ',') c = '\t';
    return line;
}

// Ends every line with CRLF, the last one too. An empty entry makes the blank line that separates
// the channel block from the user block.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// User lines, repeated past the most text Paste reads.
std::string MoreThanAListing() {
    // Stops as soon as the size passes the limit, so the text is the limit plus at most one more
    // user line, made of nothing but well-formed rows.
    std::string text;
    while (text.size() <= kvr::kLargestListingBytes) text += kBobLine + "\r\n";
    return text;
}

// Compares the user id alone, so a check does not depend on the other fields of a pasted record.
std::string IdAt(const RepeaterSystem& system, int channel, int slot) {
    return kvr::WorkspaceContent::UserId(system.User(channel, slot));
}

// Each case builds a new rig, so that a paste or undo in one case cannot carry into the next.
class TextPasteRig : public ControllerRig {
  public:
    // SampleSystem: channel 0 "LOCAL" with SYSOP and ALICE in slots 0 and 1,
    // channel 2 "LINK" without users.
    TextPasteRig() { Load(kvrtest::SampleSystem()); }

    // A negative slot selects the channel node in the tree, so Paste targets the channel. Any
    // other value picks that row in the user list.
    void Select(int channel, int slot) {
        if (slot < 0) {
            SelectChannelNode(channel);
        } else {
            PickUserRow(channel, slot);
        }
    }
};

TEST(TextRowPaste, RowsFromAListingPasteOntoTheSelection) {
    struct Case {
        const char* what;
        std::string text;
        int channel, slot;  // the selection; slot -1: the channel itself
        std::deque<Answer> answers;
        std::string question;  // asked before replacing, "" when nothing is asked
        std::string step;      // the undo step, "" when nothing changes
        std::function<void(const RepeaterSystem&)> check;  // after an applied paste
    };
    // Each case is one paste onto the sample system. If a step is named, the case also checks that
    // one Undo restores the snapshot.
    const std::vector<Case> cases = {
        {"a channel line onto an empty channel",
         kChannelLine,
         5,
         -1,
         {},
         "",
         "Paste Channel NEWCH",
         [](const RepeaterSystem& s) {
             // Channel 5 is empty in the sample, so no question is asked. With no user lines its
             // slots stay empty.
             EXPECT_EQ(s.Channel(5).Field(ChannelField::Name), "NEWCH");
             EXPECT_EQ(s.Channel(5).Field(ChannelField::RxFreq), "446.500000");
             EXPECT_TRUE(s.User(5, 0).IsEmpty());
         }},
        {"a tab-separated channel line padded to the users' width",
         Tabbed(kChannelLine) + "\t\t\t\t\t\n",
         9,
         -1,
         {},
         "",
         "Paste Channel NEWCH",
         [](const RepeaterSystem& s) {
             // Nine cells and five trailing empty ones make fourteen, and the line is still read
             // as a channel, not as a user.
             EXPECT_EQ(s.Channel(9).Field(ChannelField::TxFreq), "441.500000");
         }},
        {"a channel with its title and user lines replacing one in use",
         Lines({kChannelTitle, kChannelLine, "", kUserTitle, kBobLine, kCarolLine}),
         0,
         -1,
         {Answer::Yes},
         MessageText(Message{MessageId::ReplaceChannelQuestion}),
         "Paste Channel NEWCH",
         [](const RepeaterSystem& s) {
             // Channel 0 is in use, so the replace question comes first. The whole channel is then
             // replaced, which is why ALICE's slot 1 ends up empty.
             EXPECT_EQ(IdAt(s, 0, 0), "BOB");
             EXPECT_EQ(IdAt(s, 0, 5), "CAROL");
             EXPECT_TRUE(s.User(0, 1).IsEmpty()) << "the slots the lines leave out are emptied";
         }},
        {"a channel with tab-separated user lines and no titles",
         Lines({Tabbed(kChannelLine), Tabbed(kBobLine), Tabbed(kCarolLine)}),
         2,
         -1,
         {Answer::Yes},
         MessageText(Message{MessageId::ReplaceChannelQuestion}),
         "Paste Channel NEWCH",
         [](const RepeaterSystem& s) {
             // Without titles, channel and user lines are told apart by their cell counts, nine
             // and fourteen.
             EXPECT_EQ(IdAt(s, 2, 0), "BOB");
             EXPECT_EQ(IdAt(s, 2, 5), "CAROL");
         }},
        {"replacing a channel declined",
         kChannelLine,
         0,
         -1,
         {Answer::No},
         MessageText(Message{MessageId::ReplaceChannelQuestion}),
         "",
         nullptr},
        {"user lines onto a slot and the slots after it",
         Lines({kUserTitle, kBobLine, kCarolLine}),
         0,
         3,
         {},
         "",
         "Paste 2 Users",
         [](const RepeaterSystem& s) {
             // Pasted at slot 3, the two lines take slots 3 and 4. Slots 3 and 4 were free, so
             // nothing is asked.
             EXPECT_EQ(IdAt(s, 0, 3), "BOB");
             EXPECT_EQ(IdAt(s, 0, 4), "CAROL");
             EXPECT_TRUE(s.User(0, 5).IsEmpty()) << "a line's own slot number does not count";
             EXPECT_EQ(IdAt(s, 0, 1), "ALICE");
         }},
        {"a user line onto a slot in use",
         Tabbed(kBobLine),
         0,
         1,
         {Answer::Yes},
         MessageText(Message{MessageId::ReplaceUserQuestion}),
         "Paste User BOB",
         [](const RepeaterSystem& s) {
             // Only the selected slot changes; SYSOP in slot 0 stays.
             EXPECT_EQ(IdAt(s, 0, 1), "BOB");
             EXPECT_EQ(IdAt(s, 0, 0), "SYSOP");
         }},
        {"user lines over users in use",
         Lines({kBobLine, kCarolLine, kDaveLine}),
         0,
         0,
         {Answer::Yes},
         MessageText(Message{MessageId::ReplaceUsersInSlotsQuestion, {"00 and 01"}}),
         "Paste 3 Users",
         [](const RepeaterSystem& s) {
             // The lines cover slots 0 to 2, but only slots 0 and 1 hold users, so only those two
             // are named in the question.
             EXPECT_EQ(IdAt(s, 0, 0), "BOB");
             EXPECT_EQ(IdAt(s, 0, 1), "CAROL");
             EXPECT_EQ(IdAt(s, 0, 2), "DAVE");
         }},
        {"user lines onto the channel fill its free slots",
         Lines({kBobLine, kCarolLine}),
         0,
         -1,
         {},
         "",
         "Paste 2 Users",
         [](const RepeaterSystem& s) {
             // With SYSOP and ALICE in slots 0 and 1, the lines take the lowest free slots, 2 and
             // 3, whatever their own slot numbers say.
             EXPECT_EQ(IdAt(s, 0, 0), "SYSOP");
             EXPECT_EQ(IdAt(s, 0, 2), "BOB");
             EXPECT_EQ(IdAt(s, 0, 3), "CAROL");
         }},
        {"the text form of a copied channel",
         kvr::PlainTextOfChannel(kvrtest::SampleSystem(), 0),
         6,
         -1,
         {},
         "",
         "Paste Channel LOCAL",
         [](const RepeaterSystem& s) {
             // The text the program writes for a copied channel reads back as the same name and
             // users.
             EXPECT_EQ(kvrtest::NameOf(s, 6), "LOCAL");
             EXPECT_EQ(IdAt(s, 6, 0), "SYSOP");
             EXPECT_EQ(IdAt(s, 6, 1), "ALICE");
         }},
        {"the text form of a copied user",
         kvr::PlainTextOfUser(kvrtest::SampleSystem(), 0, 1),
         2,
         4,
         {},
         "",
         "Paste User ALICE",
         [](const RepeaterSystem& s) { EXPECT_EQ(IdAt(s, 2, 4), "ALICE"); }},
        {"user lines onto a channel without users",
         kCarolLine,
         2,
         -1,
         {},
         "",
         "Paste User CAROL",
         [](const RepeaterSystem& s) { EXPECT_EQ(IdAt(s, 2, 0), "CAROL"); }},
    };
    // Every case starts from a fresh rig, with the clipboard text set before the selection.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextPasteRig rig;
        rig.ui.clipboardText = c.text;
        rig.Select(c.channel, c.slot);
        // Taken before the paste. A declined paste must match it, and so must an applied paste
        // once it is undone.
        const RepeaterSystem before = rig.State().CurrentSystem;
        // Each question takes the next scripted answer, so an empty deque afterwards means exactly
        // as many questions as were scripted.
        rig.ui.answers = c.answers;
        rig.controller.Run(kvr::Command::Paste);

        // An empty list of import problems means no line was refused.
        EXPECT_TRUE(rig.ui.importProblems.empty());
        EXPECT_TRUE(rig.ui.answers.empty()) << "every scripted question asked";
        if (c.question.empty()) {
            EXPECT_TRUE(rig.ui.messages.empty());
        } else {
            // The question is the only message; no warning comes with it.
            ASSERT_EQ(rig.ui.messages.size(), 1u);
            EXPECT_EQ(rig.ui.messages[0].text, c.question);
        }
        // If nothing changes, the check is never called, which is why the declined case can hold
        // nullptr.
        if (c.step.empty()) {
            EXPECT_EQ(rig.State().CurrentSystem, before);
            EXPECT_FALSE(rig.State().DataChanged);
            continue;
        }
        c.check(rig.State().CurrentSystem);
        EXPECT_TRUE(rig.State().DataChanged);
        // The selection stays on the target channel after the paste.
        EXPECT_EQ(rig.State().SelectedChannel, c.channel);
        // One step undoes the whole paste.
        EXPECT_EQ(rig.ui.commandText[kvr::Command::Undo], "Undo " + c.step);
        // A single Undo restores the snapshot and leaves nothing more to undo, which shows the
        // paste was one step.
        rig.controller.Run(kvr::Command::Undo);
        EXPECT_EQ(rig.State().CurrentSystem, before);
        EXPECT_FALSE(rig.ui.Enabled(kvr::Command::Undo));
    }
}

TEST(TextRowPaste, RefusedRowsAreListedAndNothingChanges) {
    struct Case {
        const char* what;
        std::string text;
        int channel, slot;
        std::vector<int> lines;   // the refused lines listed, each once
        std::string firstReason;  // the first one's reason, "" not checked
        std::string message;      // a warning instead of a list
    };
    // The Active cell holds a value the user editor refuses.
    const std::string badActive = "01,EVE,MAYBE,CTCSS,100.0,N/A,CTCSS,100.0,N/A,500 Hz,250,NO,0,0";
    const std::vector<Case> cases = {
        {"a channel outside the model's band and a user the editor refuses",
         Lines({kChannelTitle, "VHF,146.000000,146.000000,12.5 kHz,50,N0CALL,20,10,1234", "",
                kUserTitle, kBobLine, badActive}),
         5,
         -1,
         {2, 6},
         "The Rx and Tx frequencies must be between 400 and 470 MHz.",
         ""},
        {"a refused user among pasted users", Lines({kBobLine, badActive}), 0, 4, {2}, "", ""},
        {"a line of neither width",
         Lines({kChannelLine, "a,b,c"}),
         5,
         -1,
         {2},
         "A channel line has 9 columns and a user line 14; this one has 3.",
         ""},
        {"a second channel",
         Lines({kChannelLine, kBobLine, kChannelLine}),
         5,
         -1,
         {3},
         "Paste takes one channel at a time; this is a second channel line.",
         ""},
        {"a channel title with a user line under it",
         Lines({kChannelTitle, kBobLine}),
         5,
         -1,
         {2},
         "A channel line has 9 columns; this one has 14.",
         ""},
        {"a quote never closed",
         Lines({kChannelLine, "\"BOB,x"}),
         5,
         -1,
         {2},
         "Not readable: a quoted field is not closed.",
         ""},
        {"more user lines than slots left",
         Lines({kBobLine, kCarolLine, kDaveLine}),
         0,
         22,
         {},
         "",
         MessageText(Message{MessageId::UsersDoNotFit, {"3", "22", "24", "23"}})},
        {"more user lines than the channel's free slots",
         Lines(std::vector<std::string>(23, kBobLine)),
         0,
         -1,
         {},
         "",
         "This channel has 22 free user slots for the 23 copied users."},
        {"text that is no row",
         "Hello, world\r\n",
         0,
         -1,
         {},
         "",
         MessageText(Message{MessageId::NotListingRows})},
        {"title lines alone",
         Lines({kChannelTitle, kUserTitle}),
         0,
         -1,
         {},
         "",
         MessageText(Message{MessageId::NotListingRows})},
        {"more text than Import takes, refused unread with its size",
         MoreThanAListing(),
         0,
         4,
         {},
         "",
         "The clipboard's text (1.1 MiB) is too large for lines of a listing of a configuration. "
         "Paste takes up to 1 MiB of text, as Import does."},
        {"a large text of no rows at all",
         std::string(30 * 1024 * 1024, 'x'),
         5,
         -1,
         {},
         "",
         "The clipboard's text (30.0 MiB) is too large for lines of a listing of a configuration. "
         "Paste takes up to 1 MiB of text, as Import does."},
    };
    // Each refused paste must leave the system, the changed flag and Undo as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextPasteRig rig;
        rig.ui.clipboardText = c.text;
        rig.Select(c.channel, c.slot);
        const RepeaterSystem before = rig.State().CurrentSystem;
        rig.controller.Run(kvr::Command::Paste);

        if (c.message.empty()) {
            EXPECT_TRUE(rig.ui.messages.empty()) << "nothing asked";
            ASSERT_EQ(rig.ui.importProblems.size(), 1u);
            std::vector<int> lines;
            // One line can have several problems. Only consecutive repeats are collapsed, so a
            // line's problems must be adjacent for it to be listed once.
            for (const kvr::ImportProblem& problem : rig.ui.importProblems[0])
                if (lines.empty() || lines.back() != problem.line) lines.push_back(problem.line);
            EXPECT_EQ(lines, c.lines);
            if (!c.firstReason.empty()) {
                // Only the first problem's reason is compared, and only in the cases that name
                // one.
                EXPECT_EQ(rig.ui.importProblems[0].at(0).message, c.firstReason);
            }
        } else {
            // A warning replaces the list: a paste that does not fit, has no rows or is too large
            // shows no line list at all.
            EXPECT_TRUE(rig.ui.importProblems.empty());
            ASSERT_EQ(rig.ui.messages.size(), 1u);
            EXPECT_EQ(rig.ui.messages[0].text, c.message);
            EXPECT_EQ(rig.ui.messages[0].kind, kvr::MessageKind::Warning);
        }
        // All or nothing: one refused line keeps the good lines from being applied too.
        EXPECT_EQ(rig.State().CurrentSystem, before);
        EXPECT_FALSE(rig.State().DataChanged);
        EXPECT_FALSE(rig.ui.Enabled(kvr::Command::Undo));
    }
}

TEST(TextRowPaste, OurOwnCopyWinsOverTheText) {
    TextPasteRig rig;
    rig.SelectChannelNode(2);
    // Copy writes both the exact form and a text form of LINK.
    rig.controller.Run(kvr::Command::Copy);  // LINK in both forms
    // Only the text is replaced, so the exact form is still on the clipboard.
    rig.ui.clipboardText = kChannelLine;     // as if another program had changed the text alone
    rig.SelectChannelNode(7);
    rig.controller.Run(kvr::Command::Paste);
    // Channel 7 gets LINK from the exact form, not NEWCH from the text.
    EXPECT_EQ(kvrtest::NameOf(rig.State().CurrentSystem, 7), "LINK");
    EXPECT_TRUE(rig.ui.messages.empty());

    // Our form that cannot be read is refused with its reason, not read as text.
    rig.ui.clipboardExact = "not a copy";
    rig.SelectChannelNode(8);
    rig.controller.Run(kvr::Command::Paste);
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].text,
              "The clipboard does not hold a channel or user copied here.");
    // The refused paste leaves channel 8 empty.
    EXPECT_TRUE(rig.State().CurrentSystem.Channel(8).IsEmpty());
}

// Paste is offered only where the rows could go. A channel line fits only a channel, and user
// lines fit only a slot or a channel in use.
TEST(TextRowPaste, TheContextMenuOffersPasteWhereTheRowsFit) {
    struct Case {
        const char* what;
        std::string text;
        int channel, slot;
        bool offered;
    };
    const Case cases[] = {
        {"a channel onto a channel", kChannelLine, 1, -1, true},
        {"a channel onto a slot", kChannelLine, 0, 4, false},
        {"users onto a slot", kBobLine, 0, 4, true},
        {"users onto a channel in use", kBobLine, 0, -1, true},
        {"users onto an empty channel", kBobLine, 1, -1, false},
        {"no text", "", 0, -1, false},
        // Offered, so that Paste can say why it refuses.
        {"more text than Import takes", MoreThanAListing(), 1, -1, true},
    };
    for (const Case& c : cases) {
        TextPasteRig rig;
        rig.ui.clipboardText = c.text;
        rig.Select(c.channel, c.slot);
        // The menu origin follows the selection: the tree for a channel, the user list for a slot.
        rig.ui.origin = c.slot < 0 ? kvr::MenuOrigin::Tree : kvr::MenuOrigin::UserList;
        // Works out which popup items are enabled from the clipboard text and the selection,
        // without pasting anything.
        rig.controller.PrepareContextMenu();
        EXPECT_EQ(rig.ui.popupEnabled[kvr::PopupItem::Paste], c.offered) << c.what;
    }
}

}  // namespace
