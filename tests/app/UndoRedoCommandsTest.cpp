// Edit > Undo and Redo through the controller: every kind of change is one
// step, named in the menu, and undoing back to the file's state leaves the
// document unchanged.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ControllerRig.h"
#include "app/ClipboardContent.h"
#include "model/ExportBuilder.h"

namespace {

using kvr::Answer;
using kvr::Command;
using kvr::UserField;
using kvrtest::ControllerRig;

// The sample loaded as the file "club.rpt".
class UndoRig : public ControllerRig {
  public:
    // The file name is set before the sample loads, so Save below writes club.rpt without a save
    // choice and the loaded sample is the state Undo returns to.
    UndoRig() {
        MutableState().FileName = (folder / "club.rpt").string();
        Load(kvrtest::SampleSystem());
    }

    // The menu texts the controller set for Undo and Redo, read back from the stub UI.
    std::string UndoText() const { return ui.commandText.at(Command::Undo); }
    std::string RedoText() const { return ui.commandText.at(Command::Redo); }
};

// Joins the gtest fixture with the rig, so TEST_F bodies call rig members such as PickUserRow and
// controller directly.
class UndoRedoTest : public ::testing::Test, public UndoRig {};

// One change as the operator makes it, from the loaded sample.
struct Change {
    const char* step;  // the name Undo and Redo give it
    std::function<void(UndoRig&)> make;
    int channel;  // the node selected again by Undo and Redo: -1 the system node
    // The user row selected again, -1 when the step selects a channel or the system node.
    int slot;
};

// Each step's name comes from the record it changes: an edited channel by its new name, a deleted
// channel or a reset airtime by the name it had, and a paste by the copied record's name.
std::vector<Change> EveryKindOfChange() {
    return {
        {"Edit Channel RELAY",
         [](UndoRig& t) {
             t.SelectChannelNode(0);
             // The callback drives the dialog while it is open: Opened first, then the field
             // changes, and Finish as OK.
             t.ui.onChannelEditor = [](kvr::ChannelEditor& editor) {
                 editor.Opened();
                 editor.SetField(kvr::ChannelField::Name, "RELAY");
                 editor.Finish();
             };
             t.controller.Run(kvr::PopupItem::EditChannel);
         },
         0, -1},
        {"New Channel NEW",
         [](UndoRig& t) {
             t.SelectChannelNode(1);
             t.ui.onChannelEditor = [](kvr::ChannelEditor& editor) {
                 editor.Opened();
                 editor.SetField(kvr::ChannelField::Name, "NEW");
                 editor.SetField(kvr::ChannelField::RxFreq, "445.000000");
                 editor.SetField(kvr::ChannelField::TxFreq, "440.000000");
                 editor.Finish();
             };
             t.controller.Run(kvr::PopupItem::NewChannel);
         },
         1, -1},
        {"Delete Channel LINK",
         [](UndoRig& t) {
             t.SelectChannelNode(2);
             // The queued Yes answers the confirmation asked before the delete.
             t.ui.answers = {Answer::Yes};
             t.controller.Run(kvr::PopupItem::DeleteChannel);
         },
         2, -1},
        {"Reset Airtime LOCAL",
         [](UndoRig& t) {
             t.SelectChannelNode(0);
             t.ui.answers = {Answer::Yes};
             t.controller.Run(kvr::PopupItem::ResetChannelAirtime);
         },
         0, -1},
        {"New User BOB",
         [](UndoRig& t) {
             t.PickUserRow(0, 4);
             t.ui.onUserEditor = [](kvr::UserEditor& editor) {
                 editor.SetUserId("BOB");
                 editor.SetRxTone(0);
                 editor.Finish();
             };
             t.controller.Run(kvr::PopupItem::NewUser);
         },
         0, 4},
        {"Edit User CAROL",
         [](UndoRig& t) {
             t.PickUserRow(0, 1);
             t.ui.onUserEditor = [](kvr::UserEditor& editor) {
                 editor.SetUserId("CAROL");
                 editor.Finish();
             };
             t.controller.Run(kvr::PopupItem::EditUser);
         },
         0, 1},
        {"Delete User ALICE",
         [](UndoRig& t) {
             t.PickUserRow(0, 1);
             t.ui.answers = {Answer::Yes};
             t.controller.Run(kvr::PopupItem::DeleteUser);
         },
         0, 1},
        {"Edit System",
         [](UndoRig& t) {
             t.ui.onSystemEditor = kvrtest::ChooseSystem("KVR-A1", "secret");
             t.controller.Run(kvr::PopupItem::EditSystem);
         },
         -1, -1},
        {"Paste Channel LOCAL",
         [](UndoRig& t) {
             t.SelectChannelNode(0);
             t.controller.Run(kvr::Command::Copy);
             // The copy of channel 0 is pasted over channel 5, and the step takes the copied
             // channel's name.
             t.SelectChannelNode(5);
             t.controller.Run(kvr::Command::Paste);
         },
         5, -1},
        {"Paste User SYSOP",
         [](UndoRig& t) {
             t.PickUserRow(0, 0);
             t.controller.Run(kvr::Command::Copy);
             t.PickUserRow(0, 9);
             t.controller.Run(kvr::Command::Paste);
         },
         0, 9},
        {"Import CSV",
         [](UndoRig& t) {
             // A CSV export of the loaded configuration with one user changed, queued for the open
             // dialog, so Import CSV makes exactly that change as one step.
             kvr::RepeaterSystem edited = t.State().CurrentSystem;
             edited.SetUser(0, 1, kvrtest::CtcssUser(1, "ZED"));
             const std::string path = (t.folder / "edited.csv").string();
             kvrtest::WriteWholeFile(path, kvr::BuildExport(edited, true));
             t.ui.openChoices.push_back(path);
             t.controller.Run(kvr::Command::ImportCsv);
         },
         -1, -1},
    };
}

TEST_F(UndoRedoTest, EveryKindOfChangeIsOneStepBackToTheUnchangedFile) {
    for (const Change& change : EveryKindOfChange()) {
        UndoRig rig;
        SCOPED_TRACE(change.step);
        const kvr::RepeaterSystem before = rig.State().CurrentSystem;
        // A freshly loaded file has no step: Undo is off and its text carries no name.
        EXPECT_FALSE(rig.ui.Enabled(Command::Undo));
        EXPECT_EQ(rig.UndoText(), "Undo");

        change.make(rig);
        const kvr::RepeaterSystem after = rig.State().CurrentSystem;
        ASSERT_NE(after, before) << "the change was made";
        EXPECT_TRUE(rig.State().DataChanged);
        EXPECT_TRUE(rig.ui.Enabled(Command::Undo));
        EXPECT_FALSE(rig.ui.Enabled(Command::Redo));
        EXPECT_EQ(rig.UndoText(), std::string("Undo ") + change.step);

        // Undo: the file's configuration, unchanged, its views rebuilt from it.
        // (Showing a channel's users may tidy its decode fields, which the
        // image does not tell apart: compare what Save would write.)
        rig.SelectChannelNode(15);
        rig.controller.Run(kvr::Command::Undo);
        EXPECT_EQ(kvrtest::ImageOf(rig.State().CurrentSystem), kvrtest::ImageOf(before));
        EXPECT_FALSE(rig.State().DataChanged);
        // Undo back to the loaded state counts as unchanged, so MayClose asks no question.
        EXPECT_TRUE(rig.controller.MayClose()) << "closing asks nothing";
        EXPECT_EQ(rig.State().SelectedChannel, change.channel);
        EXPECT_EQ(rig.State().SelectedUser, change.slot);
        EXPECT_EQ(rig.views.tree.Root()->text, "KVR-A1");
        // The channel list is rebuilt with all 16 rows, also after New or Delete Channel.
        EXPECT_EQ(rig.views.channelList.RowCount(), 16);
        EXPECT_FALSE(rig.ui.Enabled(Command::Undo));
        EXPECT_TRUE(rig.ui.Enabled(Command::Redo));
        EXPECT_EQ(rig.RedoText(), std::string("Redo ") + change.step);

        // Redo: the change again, as unsaved as it was.
        rig.SelectChannelNode(15);
        rig.controller.Run(kvr::Command::Redo);
        EXPECT_EQ(kvrtest::ImageOf(rig.State().CurrentSystem), kvrtest::ImageOf(after));
        EXPECT_TRUE(rig.State().DataChanged);
        EXPECT_EQ(rig.State().SelectedChannel, change.channel);
        EXPECT_EQ(rig.State().SelectedUser, change.slot);
        EXPECT_EQ(rig.UndoText(), std::string("Undo ") + change.step);
        EXPECT_EQ(rig.RedoText(), "Redo");
    }
}

TEST_F(UndoRedoTest, SavingMovesTheUnchangedStateAndANewChangeDropsTheRedoSteps) {
    // Deletes ALICE in slot 1, then SYSOP in slot 0, and saves, so the saved state has both users
    // deleted.
    PickUserRow(0, 1);
    ui.answers = {Answer::Yes};
    controller.Run(kvr::PopupItem::DeleteUser);
    PickUserRow(0, 0);
    ui.answers = {Answer::Yes};
    controller.Run(kvr::PopupItem::DeleteUser);
    controller.Run(kvr::Command::Save);
    EXPECT_FALSE(State().DataChanged);

    // One undo brings SYSOP back, leaving ALICE's deletion as the next step to undo.
    controller.Run(kvr::Command::Undo);
    EXPECT_TRUE(State().DataChanged) << "the saved file has both users deleted";
    EXPECT_EQ(UndoText(), "Undo Delete User ALICE");
    controller.Run(kvr::Command::Redo);
    EXPECT_FALSE(State().DataChanged) << "back at the saved state";

    // Two undos reach the loaded state; the saved one now sits two redo steps ahead.
    controller.Run(kvr::Command::Undo);
    controller.Run(kvr::Command::Undo);
    // ALICE comes back as stored, her user ID padded with spaces to eight characters.
    EXPECT_EQ(State().CurrentSystem.User(0, 1).Field(UserField::UserId), "ALICE   ");
    // A new change after undoing forgets the undone steps, the saved one among them.
    SelectChannelNode(2);
    ui.answers = {Answer::Yes};
    // Deleting channel 2 records a new step, which drops both redo steps and the saved state among
    // them.
    controller.Run(kvr::PopupItem::DeleteChannel);
    EXPECT_FALSE(ui.Enabled(Command::Redo));
    EXPECT_EQ(RedoText(), "Redo");
    controller.Run(kvr::Command::Undo);
    // Undoing the deletion returns to the loaded state, which differs from the saved file.
    EXPECT_TRUE(State().DataChanged) << "the saved state can no longer be reached";
}

TEST_F(UndoRedoTest, OpenNewReadAndSaveAsStartANewHistory) {
    const auto deleteLink = [](UndoRig& t) {
        t.SelectChannelNode(2);
        t.ui.answers = {Answer::Yes};
        t.controller.Run(kvr::PopupItem::DeleteChannel);
    };
    struct Case {
        const char* name;
        std::function<void(UndoRig&)> start;
    };
    const Case cases[] = {
        {"open",
         [](UndoRig& t) {
             // The queued No answers the question the controller asks first while the deletion is
             // unsaved.
             t.ui.answers = {Answer::No};
             t.ui.openChoices.push_back(t.WriteRpt("other.rpt", kvrtest::SampleSystem()));
             t.controller.Run(kvr::Command::Open);
         }},
        {"new",
         [](UndoRig& t) {
             t.ui.answers = {Answer::No};
             t.ui.onSystemEditor = kvrtest::ChooseSystem("KVR-B0");
             t.controller.Run(kvr::Command::New);
         }},
        {"read",
         [](UndoRig& t) {
             // The simulated repeater holds the sample's image; the callback starts the read in
             // the stub window and runs it until it closes.
             t.windows.repeater = kvr::RepeaterSimulator(kvrtest::ImageOf(kvrtest::SampleSystem()));
             t.ui.answers = {Answer::No};
             t.ui.onProgrammingWindow = [](kvr::ProgrammingWindow& window) {
                 auto& stub = static_cast<kvrtest::StubProgrammingWindow&>(window);
                 stub.logic.StartClicked();
                 stub.RunUntilClosed();
             };
             t.controller.Run(kvr::Command::Read);
         }},
        {"save as",
         [](UndoRig& t) {
             // Save As keeps the deleted channel but writes it as the new file, so it too starts a
             // history with nothing to undo.
             t.ui.saveChoices.push_back((t.folder / "copy.rpt").string());
             t.controller.Run(kvr::Command::SaveAs);
         }},
    };
    for (const Case& c : cases) {
        UndoRig rig;
        SCOPED_TRACE(c.name);
        // Each case starts from one recorded step, so Undo is on before the new history begins.
        deleteLink(rig);
        ASSERT_TRUE(rig.ui.Enabled(Command::Undo));
        c.start(rig);
        EXPECT_FALSE(rig.ui.Enabled(Command::Undo));
        EXPECT_FALSE(rig.ui.Enabled(Command::Redo));
        EXPECT_EQ(rig.UndoText(), "Undo");
        // Each way in leaves a state that counts as saved, so DataChanged is false.
        EXPECT_FALSE(rig.State().DataChanged);
        const kvr::RepeaterSystem started = rig.State().CurrentSystem;
        // Undo with an empty history leaves the configuration as it was.
        rig.controller.Run(kvr::Command::Undo);
        EXPECT_EQ(rig.State().CurrentSystem, started) << "nothing to undo";
    }
}

TEST_F(UndoRedoTest, AnEditorClosedWithOkButNoChangeIsNoStep) {
    SelectChannelNode(0);
    ui.onChannelEditor = [](kvr::ChannelEditor& editor) {
        // Opened then Finish with no field set is OK on an unchanged channel.
        editor.Opened();
        editor.Finish();
    };
    controller.Run(kvr::PopupItem::EditChannel);
    // An unchanged OK records no step and leaves the document marked unchanged.
    EXPECT_FALSE(State().DataChanged);
    EXPECT_FALSE(ui.Enabled(Command::Undo));
}

TEST_F(UndoRedoTest, WithoutADocumentUndoIsOffAndIgnored) {
    // A rig with nothing loaded has no document, so Undo and Redo are off.
    ControllerRig empty;
    EXPECT_FALSE(empty.ui.Enabled(Command::Undo));
    EXPECT_FALSE(empty.ui.Enabled(Command::Redo));
    // Running the commands anyway shows no message and marks nothing changed.
    empty.controller.Run(kvr::Command::Undo);
    empty.controller.Run(kvr::Command::Redo);
    EXPECT_TRUE(empty.ui.messages.empty());
    EXPECT_FALSE(empty.State().DataChanged);
}

}  // namespace
