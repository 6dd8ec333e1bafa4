// Edit > Copy and Paste through the controller: both clipboard forms, the
// question before replacing, the editors' refusals, and copies between two
// programs with configurations of different models.

#include <gtest/gtest.h>

#include <algorithm>

#include "ControllerRig.h"
#include "app/ClipboardCommands.h"
#include "app/ClipboardContent.h"
#include "app/MessageCatalogue.h"
#include "image/RepeaterImage.h"

namespace {

using kvr::Answer;
using kvr::ClipboardCommands;
using kvr::UserField;
using kvrtest::ControllerRig;

// Each rig starts with the sample system loaded, so each loop case below works on a fresh
// controller.
class ClipboardRig : public ControllerRig {
  public:
    ClipboardRig() { Load(kvrtest::SampleSystem()); }
};

class ClipboardTest : public ::testing::Test, public ClipboardRig {};

// Copy from the menu and from the popup must both put the exact form and the plain text on the
// clipboard, neither with a beep.
TEST_F(ClipboardTest, CopyPutsBothFormsOnTheClipboard) {
    SelectChannelNode(0);
    controller.Run(kvr::Command::Copy);
    ASSERT_TRUE(ui.clipboardExact);
    EXPECT_EQ(*ui.clipboardExact, kvr::ExactFormOfChannel(State().CurrentSystem, 0));
    EXPECT_EQ(ui.clipboardText, kvr::PlainTextOfChannel(State().CurrentSystem, 0));

    PickUserRow(0, 1);
    controller.Run(kvr::PopupItem::Copy);
    EXPECT_EQ(*ui.clipboardExact, kvr::ExactFormOfUser(State().CurrentSystem, 0, 1));
    EXPECT_EQ(ui.clipboardText, kvr::PlainTextOfUser(State().CurrentSystem, 0, 1));
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(ClipboardTest, NothingToCopyOrPasteBeepsAndChangesNothing) {
    struct Case {
        const char* name;
        void (*select)(ClipboardRig&);
        bool copy;  // Copy, else Paste of a copied channel
    };
    // Channel 1 and slot 7 of channel 0 are empty in the sample system; the clipboard is preloaded
    // with channel 2's copy, so paste cases have something to paste and copy cases can show it
    // stays untouched.
    const Case cases[] = {
        {"copy an empty channel", [](ClipboardRig& t) { t.SelectChannelNode(1); }, true},
        {"copy an empty slot", [](ClipboardRig& t) { t.PickUserRow(0, 7); }, true},
        {"copy the system node",
         [](ClipboardRig& t) { t.controller.TreeSelectionChanged(kvr::NodeAddress::Repeater()); },
         true},
        {"paste a channel onto a slot", [](ClipboardRig& t) { t.PickUserRow(0, 7); }, false},
        {"paste a channel onto the system node",
         [](ClipboardRig& t) { t.controller.TreeSelectionChanged(kvr::NodeAddress::Repeater()); },
         false},
    };
    for (const Case& c : cases) {
        ClipboardRig rig;
        rig.ui.clipboardExact = kvr::ExactFormOfChannel(rig.State().CurrentSystem, 2);
        const std::string clipboard = *rig.ui.clipboardExact;
        const kvr::RepeaterSystem before = rig.State().CurrentSystem;
        c.select(rig);
        if (c.copy) {
            rig.controller.Run(kvr::Command::Copy);
        } else {
            rig.controller.Run(kvr::Command::Paste);
        }
        // Each refusal is one beep with no message, leaving the clipboard, the image and the
        // changed flag as they were.
        EXPECT_EQ(rig.ui.beeps, 1) << c.name;
        EXPECT_EQ(*rig.ui.clipboardExact, clipboard) << c.name;
        EXPECT_EQ(kvrtest::ImageOf(rig.State().CurrentSystem), kvrtest::ImageOf(before)) << c.name;
        EXPECT_FALSE(rig.State().DataChanged) << c.name;
        EXPECT_TRUE(rig.ui.messages.empty()) << c.name;
    }

    // Something else on the clipboard, or nothing: no paste.
    for (const std::optional<std::string>& other :
         {std::optional<std::string>(), std::optional<std::string>("not a copy")}) {
        ui.clipboardExact = other;
        SelectChannelNode(1);
        controller.Run(kvr::Command::Paste);
    }
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_TRUE(State().CurrentSystem.Channel(1).IsEmpty());
}

TEST_F(ClipboardTest, ACopyThatCannotBeReadIsRefusedWithTheReason) {
    const std::string channel = kvr::ExactFormOfChannel(State().CurrentSystem, 2);
    const auto with = [&channel](std::size_t at, char value) {
        std::string bytes = channel;
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // Each case alters the copy of channel 2 (empty, foreign text, one byte changed, or all but
    // its first 12 bytes zeroed) and expects the named warning.
    const Case cases[] = {
        {"no bytes", "", "The clipboard holds nothing to paste."},
        {"bytes of another program", "not a copy",
         "The clipboard does not hold a channel or user copied here."},
        {"another version", with(7, 2),
         "The clipboard holds a copy from another version of this program."},
        {"no known model", with(10, 10), "The copied channel names no known model."},
        {"an empty channel", channel.substr(0, 12) + std::string(768, '\0'),
         "The copied channel is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClipboardRig rig;
        rig.ui.clipboardExact = c.bytes;
        rig.SelectChannelNode(1);
        const kvr::RepeaterSystem before = rig.State().CurrentSystem;
        rig.controller.Run(kvr::Command::Paste);
        // A single warning, preceded by one beep, and nothing pasted.
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.messages[0].kind, kvr::MessageKind::Warning);
        EXPECT_EQ(rig.ui.messages[0].text, c.message);
        EXPECT_EQ(rig.ui.messages[0].beepsBefore, 1);
        EXPECT_EQ(rig.State().CurrentSystem, before);
        EXPECT_FALSE(rig.State().DataChanged);
    }
}

TEST_F(ClipboardTest, AChannelWhoseUsersTheEditorRefusesIsRefusedBeforeAnyQuestion) {
    // A copy of channel 2 whose 24 user records are all 0xFF bytes.
    std::string copy = kvr::ExactFormOfChannel(State().CurrentSystem, 2);
    // The user records start kUserAreaOffset bytes after the same 12 leading bytes the previous
    // test keeps; all 24 records are then filled with 0xFF.
    const std::size_t users = 12 + kvr::kUserAreaOffset;
    std::fill_n(copy.begin() + static_cast<std::ptrdiff_t>(users),
                kvr::RepeaterUser::kSlotCount * kvr::kUserRecordSize, '\xFF');
    // Channel 0 would bring the replace question and channel 9 would not; either way the refusal
    // must come first and alone.
    for (const int target : {0, 9}) {  // in use, then empty
        SCOPED_TRACE(target);
        ClipboardRig rig;
        rig.ui.clipboardExact = copy;
        rig.SelectChannelNode(target);
        const kvr::RepeaterSystem before = rig.State().CurrentSystem;
        rig.controller.Run(kvr::Command::Paste);
        ASSERT_EQ(rig.ui.messages.size(), 1u) << "no question first";
        EXPECT_EQ(rig.ui.messages[0].text,
                  "User slot 00: The character 0xFF cannot be typed into User ID.");
        EXPECT_EQ(rig.ui.messages[0].buttons, kvr::MessageButtons::Ok);
        EXPECT_EQ(rig.State().CurrentSystem, before);
        EXPECT_FALSE(rig.State().DataChanged);
        // Undo stays disabled because no change was recorded.
        EXPECT_FALSE(rig.ui.Enabled(kvr::Command::Undo));
    }
}

TEST_F(ClipboardTest, PasteOntoAPlaceInUseAsksFirst) {
    SelectChannelNode(2);
    controller.Run(kvr::Command::Copy);

    SelectChannelNode(0);
    // Answering No keeps channel 0 as "LOCAL" and unchanged; the question came after one beep.
    ui.answers = {Answer::No};
    controller.Run(kvr::Command::Paste);
    EXPECT_EQ(kvrtest::NameOf(State().CurrentSystem, 0), "LOCAL");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              kvr::MessageText(kvr::Message{kvr::MessageId::ReplaceChannelQuestion}));
    EXPECT_EQ(ui.messages[0].beepsBefore, 1);
    EXPECT_FALSE(State().DataChanged);

    ui.answers = {Answer::Yes};
    controller.Run(kvr::Command::Paste);
    EXPECT_EQ(kvrtest::NameOf(State().CurrentSystem, 0), "LINK");
    // Channel 2's copy has an empty slot 1, so replacing the channel clears channel 0's user
    // there.
    EXPECT_TRUE(State().CurrentSystem.User(0, 1).IsEmpty()) << "the copy's slots come with it";
    EXPECT_EQ(views.tree.ChannelNode(0)->text, "LINK");
    EXPECT_EQ(State().SelectedChannel, 0);
    EXPECT_TRUE(State().DataChanged);

    // Onto an empty channel: no question.
    ui.messages.clear();
    // Channel 9 is empty, so the popup's Paste replaces it without asking.
    SelectChannelNode(9);
    controller.Run(kvr::PopupItem::Paste);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(kvrtest::NameOf(State().CurrentSystem, 9), "LINK");
}

// Slot 1 of channel 0 holds "ALICE"; pasting onto slot 6 fills that slot and selects it.
TEST_F(ClipboardTest, UserPastesOntoTheSlotOrTheChannelsFirstFreeSlot) {
    PickUserRow(0, 1);
    controller.Run(kvr::Command::Copy);

    PickUserRow(0, 6);
    controller.Run(kvr::Command::Paste);
    EXPECT_EQ(State().CurrentSystem.User(0, 6).Field(UserField::UserId), "ALICE");
    EXPECT_EQ(State().SelectedUser, 6);

    // The channel itself selected: its first free slot.
    SelectChannelNode(2);
    // With channel 2 selected the user goes to slot 0, its first free slot.
    controller.Run(kvr::Command::Paste);
    EXPECT_EQ(State().CurrentSystem.User(2, 0).Field(UserField::UserId), "ALICE");
    EXPECT_EQ(State().SelectedChannel, 2);
    EXPECT_EQ(State().SelectedUser, 0);

    // A user needs a channel in use.
    SelectChannelNode(4);
    // Channel 4 is not in use, so the paste only beeps.
    controller.Run(kvr::Command::Paste);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(State().CurrentSystem.Channel(4).IsEmpty());
}

TEST_F(ClipboardTest, TheEditorsRulesRefuseAPasteWithTheirMessage) {
    // A second user on a channel that decodes DCS.
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    // Channel 3 decodes DCS with one user, so the editor refuses a second user pasted into slot 1.
    kvr::RepeaterChannel dcs = kvrtest::ChannelInUse(3, "DCS");
    dcs.SetUser(0, kvrtest::DcsUser(0, "ONLY", "023"));
    dcs.SetField(kvr::ChannelField::DcsDecode, "YES");
    system.SetChannel(3, dcs);
    Load(system);

    PickUserRow(0, 1);
    controller.Run(kvr::Command::Copy);
    PickUserRow(3, 1);
    controller.Run(kvr::Command::Paste);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, kvr::MessageKind::Warning);
    EXPECT_EQ(ui.messages[0].text, "DCS Decode only allows 1 user.");
    EXPECT_TRUE(State().CurrentSystem.User(3, 1).IsEmpty());
    EXPECT_FALSE(State().DataChanged);
}

// Channel 0 copied from the KVR-A1 sample is pasted into rigs of each model: KVR-A1 takes it, the
// others refuse its frequencies with their own range.
TEST_F(ClipboardTest, ACopyFromAnotherProgramIsCheckedAgainstThisModel) {
    struct Case {
        const char* model;    // of the program pasted into
        std::string refusal;  // empty: pasted
    };
    const Case cases[] = {
        {"KVR-A1", ""},
        {"KVR-A2", "The Rx and Tx frequencies must be between 450 and 520 MHz."},
        {"KVR-B0", "The Rx and Tx frequencies must be between 136 and 174 MHz."},
    };
    SelectChannelNode(0);
    controller.Run(kvr::Command::Copy);
    ASSERT_TRUE(ui.clipboardExact);
    for (const Case& c : cases) {
        // A separate rig per model keeps messages and changed flags apart; only the clipboard
        // bytes are shared.
        ControllerRig other;
        other.Load(kvrtest::SystemOf(c.model));
        other.ui.clipboardExact = ui.clipboardExact;
        other.SelectChannelNode(7);
        other.controller.Run(kvr::Command::Paste);

        const kvr::RepeaterChannel& pasted = other.State().CurrentSystem.Channel(7);
        const std::string refusal = other.ui.messages.empty() ? "" : other.ui.messages.back().text;
        EXPECT_EQ(refusal, c.refusal) << c.model;
        // A refusal leaves channel 7 empty and the system unchanged; a paste fills it and marks
        // the data changed.
        EXPECT_EQ(pasted.IsEmpty(), !c.refusal.empty()) << c.model;
        EXPECT_EQ(other.State().DataChanged, c.refusal.empty()) << c.model;
    }
}

}  // namespace
