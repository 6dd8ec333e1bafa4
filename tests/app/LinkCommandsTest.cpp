/*
 * Tests the controller's Read, Program and RestoreBackup commands through a ControllerRig that
 * supplies a stub UI, stub programming windows and a simulated repeater. Each test sets the
 * simulator's image, the safety options and a callback in ui.onProgrammingWindow that drives the
 * stub window by starting or cancelling. It then calls controller.Run and checks the dialogs,
 * message texts, document state, caption history, backup files and what the simulator holds. Loop
 * tests build a fresh rig for each case, so one case's transfers, backups and messages cannot
 * reach the next.
 */
#include <gtest/gtest.h>

#include "ControllerRig.h"
#include "app/MessageCatalogue.h"

namespace {

using kvr::Answer;
using kvrtest::ControllerRig;
using kvrtest::StubProgrammingWindow;

// The operator presses Start and the transfer runs to its end.
void PressStart(kvr::ProgrammingWindow& window) {
    // The cast holds only because the rig's windows create StubProgrammingWindow objects;
    // RunUntilClosed steps the simulated transfer until the window closes, so controller.Run
    // returns with the job finished.
    auto& stub = static_cast<StubProgrammingWindow&>(window);
    stub.logic.StartClicked();
    stub.RunUntilClosed();
}

void PressCancel(kvr::ProgrammingWindow& window) {
    // Cancel is pressed without Start, so no transfer runs and the window closes with nothing read
    // or written.
    window.Logic().CancelClicked();
}

// Mixing the rig into the fixture lets tests use windows, ui, controller and State() directly;
// loop tests still build their own ControllerRig per case.
class LinkTest : public ::testing::Test, public ControllerRig {};

TEST_F(LinkTest, ReadLoadsTheRepeatersConfigurationAsAnUntitledDocument) {
    windows.repeater = kvr::RepeaterSimulator(kvrtest::ImageOf(kvrtest::SampleSystem()));
    // A file name is set beforehand so the test can show that a successful Read drops it.
    MutableState().FileName = "C:\\before.rpt";
    ui.onProgrammingWindow = PressStart;
    controller.Run(kvr::Command::Read);

    ASSERT_EQ(ui.DialogCount("programming"), 1);
    EXPECT_EQ(ui.dialogs[0].caption, "Read Data from Repeater");
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"The data has been successfully read from the repeater."});
    EXPECT_EQ(kvrtest::NameOf(State().CurrentSystem, 0), "LOCAL");
    EXPECT_EQ(views.tree.Root()->text, "KVR-A1");
    // The read configuration replaces the document untitled, which the caption below also
    // reflects, while Save becomes enabled.
    EXPECT_EQ(State().FileName, "");
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - Untitled");
    EXPECT_TRUE(ui.Enabled(kvr::Command::Save));
}

TEST_F(LinkTest, FailedOrCancelledReadLeavesTheDocumentAlone) {
    struct Case {
        const char* name;
        bool silent;
        void (*operate)(kvr::ProgrammingWindow&);
    };
    // Two failure modes: in the first Start is pressed but the repeater is silent, in the second
    // the window is cancelled before any transfer.
    for (const Case c : {Case{"no answer", true, PressStart}, Case{"cancel", false, PressCancel}}) {
        ControllerRig rig;
        rig.Load(kvrtest::SampleSystem());
        rig.MutableState().FileName = "C:\\club.rpt";
        rig.windows.silent = c.silent;
        rig.ui.onProgrammingWindow = c.operate;
        const kvr::RepeaterSystem before = rig.State().CurrentSystem;
        // The caption count is recorded so the test can prove that no new caption was set.
        const std::size_t captions = rig.ui.captions.size();
        rig.controller.Run(kvr::Command::Read);

        EXPECT_EQ(rig.ui.DialogCount("programming"), 1) << c.name;
        EXPECT_TRUE(rig.ui.messages.empty()) << c.name;
        EXPECT_TRUE(rig.State().CurrentSystem == before) << c.name;
        EXPECT_EQ(rig.State().FileName, "C:\\club.rpt") << c.name;
        EXPECT_EQ(rig.ui.captions.size(), captions) << c.name;
    }
}

TEST_F(LinkTest, ReadStopsAtACancelledUnsavedChangesPrompt) {
    Load(kvrtest::SampleSystem());
    MutableState().DataChanged = true;
    // The unsaved-changes prompt is answered with Cancel, so Read must stop before any programming
    // window is created.
    ui.answers = {Answer::Cancel};
    controller.Run(kvr::Command::Read);
    EXPECT_EQ(windows.created, 0);
    EXPECT_EQ(ui.DialogCount("programming"), 0);
}

TEST_F(LinkTest, ReadOfAProtectedConfigurationAsksForItsPassword) {
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    system.SetField(kvr::SystemField::Password, "abc");
    windows.repeater = kvr::RepeaterSimulator(kvrtest::ImageOf(system));
    ui.onProgrammingWindow = PressStart;
    controller.Run(kvr::Command::Read);  // the prompt is cancelled

    EXPECT_EQ(ui.DialogCount("password"), 1);
    // The tree stays empty and the caption untitled because the protected data is not loaded once
    // its password prompt is cancelled.
    EXPECT_EQ(views.tree.NodeCount(), 0u);
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - Untitled");
    // The transfer itself succeeded, so its report is the only message even though the data is
    // then refused.
    EXPECT_EQ(ui.messages.size(), 1u) << "the success message came first";
}

TEST_F(LinkTest, ProgramWritesTheConfigurationAndLeavesTheDocument) {
    Load(kvrtest::SampleSystem());
    MutableState().FileName = "C:\\club.rpt";
    MutableState().DataChanged = true;
    const std::size_t captions = ui.captions.size();
    ui.onProgrammingWindow = PressStart;
    controller.Run(kvr::Command::Program);

    EXPECT_EQ(ui.dialogs.back().caption, "Program Repeater");
    // Exactly one program completed, and the repeater now holds the encoded document.
    EXPECT_EQ(windows.repeater.CompletedPrograms(), 1);
    EXPECT_EQ(windows.repeater.Image(), kvrtest::ImageOf(State().CurrentSystem));
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"The data has been successfully written to the repeater."});
    // Programming leaves the document as it was: still marked changed, same file name, and no
    // caption update.
    EXPECT_TRUE(State().DataChanged);
    EXPECT_EQ(State().FileName, "C:\\club.rpt");
    EXPECT_EQ(ui.captions.size(), captions);
}

TEST_F(LinkTest, FailedOrCancelledProgramShowsNoMessage) {
    for (const bool silent : {true, false}) {
        ControllerRig rig;
        rig.Load(kvrtest::SampleSystem());
        rig.windows.silent = silent;
        // A silent repeater is paired with Start and a responsive one with Cancel; neither may
        // complete a program or show a message.
        rig.ui.onProgrammingWindow = silent ? PressStart : PressCancel;
        rig.controller.Run(kvr::Command::Program);
        EXPECT_EQ(rig.ui.DialogCount("programming"), 1);
        EXPECT_TRUE(rig.ui.messages.empty());
        EXPECT_EQ(rig.windows.repeater.CompletedPrograms(), 0);
    }
}

// The repeater holds the sample configuration; the document renames its
// first channel and is programmed with backup and verify. Returns what the
// repeater held.
kvr::RepeaterImage ProgramARenamedChannel(ControllerRig& rig) {
    // The old image is kept so the caller can compare it with the backup file and with a later
    // restore.
    const kvr::RepeaterImage before = kvrtest::ImageOf(kvrtest::SampleSystem());
    rig.windows.repeater = kvr::RepeaterSimulator(before);
    // The safety pair turns on backup and verify; with only the first set, the other-model test
    // still expects a backup, so the first is the backup.
    rig.windows.safety = {true, true};
    kvr::RepeaterSystem next = kvrtest::SampleSystem();
    kvr::RepeaterChannel renamed = next.Channel(0);
    renamed.SetField(kvr::ChannelField::Name, "NEWNAME");
    next.SetChannel(0, renamed);
    // The loaded document differs from the repeater only in channel 0's name, so a successful
    // write is visible in the image.
    rig.Load(next);
    rig.ui.onProgrammingWindow = PressStart;
    rig.controller.Run(kvr::Command::Program);
    return before;
}

TEST_F(LinkTest, ProgramWithBackupAndVerifySaysWhereTheOldConfigurationIs) {
    const kvr::RepeaterImage before = ProgramARenamedChannel(*this);

    const auto kept = windows.backups.List();
    ASSERT_EQ(kept.size(), 1u);
    // The backup file holds exactly the bytes the repeater had before the write.
    EXPECT_EQ(kvrtest::ReadWholeFile(kept[0].path), std::string(before.begin(), before.end()));
    kvr::RepeaterSystem held;
    // Reset gives the system a defined starting state before DecodeImage fills it from the
    // repeater's image.
    held.Reset();
    kvr::DecodeImage(held, windows.repeater.Image());
    EXPECT_EQ(kvrtest::NameOf(held, 0), "NEWNAME");
    // The report joins three sentences: written, verified, and the path of the backup of the old
    // configuration.
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{
                  "The data has been successfully written to the repeater. The configuration was "
                  "verified by reading it back. The configuration the repeater held before is "
                  "kept in '" +
                  kept[0].path + "'."});
}

// A repeater never programmed holds zeros: it is written without a question
// about another model, and the report says it held nothing.
TEST_F(LinkTest, ProgramIntoABlankRepeaterAsksNothingAndSaysItHeldNothing) {
    windows.repeater = kvr::RepeaterSimulator(kvr::RepeaterImage{});
    windows.safety = {true, true};
    Load(kvrtest::SampleSystem());
    ui.onProgrammingWindow = PressStart;
    controller.Run(kvr::Command::Program);
    EXPECT_EQ(windows.repeater.Image(), kvrtest::ImageOf(State().CurrentSystem));
    // No backup path appears; the third sentence instead says the repeater held nothing.
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{
                  "The data has been successfully written to the repeater. The configuration was "
                  "verified by reading it back. The repeater held no configuration before."});
}

struct ProgramCancelCase {
    const char* name;
    kvr::TransferPhase phase;  // where the operator stops the job
    kvr::LinkState state;      // the link waits there for the repeater
    bool closeBox;             // the close box instead of Cancel
    // The expected message kind; a Warning is also expected to beep once before it is shown.
    kvr::MessageKind kind;
    const char* said;  // after "The program transfer was cancelled. "
    // Whether a backup file exists and its path closes the message.
    bool backupNamed;
};

// A plain TEST, so each case builds its own rig and its own backup store.
TEST(LinkCancel, ACancelledProgramSaysWhatTheRepeaterHoldsNow) {
    using kvr::LinkState;
    using kvr::MessageKind;
    using kvr::TransferPhase;
    // Cancelling during the backup writes nothing and keeps no backup; during the write a warning
    // asks for a new program, whether by Cancel or by the close box; during the verify the write
    // stands unverified.
    const ProgramCancelCase cases[] = {
        {"during the backup", TransferPhase::Backup, LinkState::AwaitBlock, false,
         MessageKind::Information, "Nothing was written.", false},
        {"during the write", TransferPhase::Program, LinkState::AwaitBlockAck, false,
         MessageKind::Warning,
         "The repeater may hold part of the new configuration: program it again.", true},
        {"by the close box during the write", TransferPhase::Program, LinkState::AwaitBlockAck,
         true, MessageKind::Warning,
         "The repeater may hold part of the new configuration: program it again.", true},
        {"during the verify", TransferPhase::Verify, LinkState::AwaitBlock, false,
         MessageKind::Information, "The configuration was written but not verified.", true},
    };
    for (const ProgramCancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerRig rig;
        const kvr::RepeaterImage held = kvrtest::ImageOf(kvrtest::SampleSystem());
        rig.windows.repeater = kvr::RepeaterSimulator(held);
        rig.windows.safety = {true, true};
        kvr::RepeaterSystem next = kvrtest::SampleSystem();
        // Channel 5 is changed so the new configuration differs from the image the repeater holds.
        next.SetChannel(5, kvrtest::ChannelInUse(5, "NEW"));
        rig.Load(next);
        // The callback captures c by reference, which stays valid because controller.Run returns
        // within the same loop iteration.
        rig.ui.onProgrammingWindow = [&c](kvr::ProgrammingWindow& window) {
            auto& stub = static_cast<StubProgrammingWindow&>(window);
            stub.logic.StartClicked();
            // RunUntil steps the transfer until the job is in the case's phase and the link is
            // waiting for the repeater in the given state, so the cancel lands mid-exchange.
            stub.RunUntil([&stub, &c] {
                return stub.logic.Job().Phase() == c.phase && stub.logic.Link().State() == c.state;
            });
            // A fatal assertion inside the lambda returns only from the lambda, so if the phase is
            // never reached nothing is cancelled and the checks below fail.
            ASSERT_EQ(stub.logic.Job().Phase(), c.phase);
            if (c.closeBox) {
                stub.logic.CloseBoxPressed();
            } else {
                stub.logic.CancelClicked();
            }
        };
        rig.controller.Run(kvr::Command::Program);

        const auto kept = rig.windows.backups.List();
        // A backup file exists only once the backup phase has finished, which is why the backup
        // case expects none.
        ASSERT_EQ(kept.size(), c.backupNamed ? 1u : 0u);
        std::string expected = std::string("The program transfer was cancelled. ") + c.said;
        if (c.backupNamed)
            expected +=
                " The configuration the repeater held before is kept in '" + kept[0].path + "'.";
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.messages[0].text, expected);
        EXPECT_EQ(rig.ui.messages[0].kind, c.kind);
        EXPECT_EQ(rig.ui.messages[0].beepsBefore, c.kind == MessageKind::Warning ? 1 : 0);
        // Only the backup case can promise an untouched repeater; later phases may already have
        // written blocks.
        if (c.phase == TransferPhase::Backup) {
            EXPECT_EQ(rig.windows.repeater.Image(), held) << "nothing was written";
        }
    }
}

TEST_F(LinkTest, RestoreBackupWritesTheChosenBackupAndLeavesTheDocument) {
    // Afterwards the repeater holds the renamed configuration and one backup file holds the old
    // one.
    const kvr::RepeaterImage old = ProgramARenamedChannel(*this);  // keeps the first backup
    ASSERT_NE(windows.repeater.Image(), old);
    const std::string first = windows.backups.List().at(0).path;
    // Messages are cleared so only the restore's report is counted.
    ui.messages.clear();

    // The queued choice answers the backup picker; the picker is shown one list holding the single
    // backup, tagged with its model.
    ui.backupChoices = {first};
    controller.Run(kvr::Command::RestoreBackup);
    ASSERT_EQ(ui.backupLists.size(), 1u);
    ASSERT_EQ(ui.backupLists[0].size(), 1u);
    EXPECT_EQ(ui.backupLists[0][0].model, "KVR-A1");
    EXPECT_EQ(ui.dialogs.back().caption, "Restore Backup");
    EXPECT_EQ(windows.repeater.Image(), old) << "the repeater holds the backup again";
    // Restoring itself keeps a backup of what the repeater held, so there are now two.
    EXPECT_EQ(windows.backups.List().size(), 2u) << "the restore kept a backup of its own";
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    // rfind with position 0 is a prefix test: only the start of the report is checked.
    EXPECT_EQ(ui.MessageTexts()[0].rfind("The backup '" + first + "' has been written", 0), 0u);
    EXPECT_EQ(kvrtest::NameOf(State().CurrentSystem, 0), "NEWNAME") << "the document stays";

    // Cancelling the choice writes nothing.
    ui.messages.clear();
    // No choice is queued this time, so the picker is cancelled and the repeater keeps the
    // restored image.
    controller.Run(kvr::Command::RestoreBackup);
    EXPECT_EQ(windows.repeater.Image(), old);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LinkTest, RestoreBackupWithNoBackupsSaysSo) {
    controller.Run(kvr::Command::RestoreBackup);
    // With no backups nothing opens; the only message is the catalogue text for NoBackups.
    EXPECT_EQ(windows.created, 0);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{kvr::MessageText(kvr::Message{kvr::MessageId::NoBackups})});
}

TEST_F(LinkTest, ProgramIntoAnotherModelAsksAndWritesNothingWhenRefused) {
    kvr::RepeaterSystem vhf = kvrtest::SampleSystem();
    vhf.SetField(kvr::SystemField::Model, "KVR-B0");
    const kvr::RepeaterImage held = kvrtest::ImageOf(vhf);
    for (const bool writeAnyway : {false, true}) {
        ControllerRig rig;
        rig.windows.repeater = kvr::RepeaterSimulator(held);
        // Backup is on and verify off, and writeOtherModel answers the question about writing over
        // another model.
        rig.windows.safety = {true, false};
        rig.windows.writeOtherModel = writeAnyway;
        rig.Load(kvrtest::SampleSystem());
        rig.ui.onProgrammingWindow = PressStart;
        rig.controller.Run(kvr::Command::Program);
        // A refused write completes no program and keeps no backup; an accepted one does both
        // once.
        EXPECT_EQ(rig.windows.repeater.CompletedPrograms(), writeAnyway ? 1 : 0);
        EXPECT_EQ(rig.windows.backups.List().size(), writeAnyway ? 1u : 0u);
    }
}

TEST_F(LinkTest, ConfigurationThatCannotBeEncodedIsNotSent) {
    Load(kvrtest::SampleSystem());
    kvr::RepeaterChannel broken = State().CurrentSystem.Channel(2);
    // A transmit frequency that is not a number makes encoding fail, so one error is shown and no
    // window is created.
    broken.SetField(kvr::ChannelField::TxFreq, "4x1.0");
    MutableState().CurrentSystem.SetChannel(2, broken);
    controller.Run(kvr::Command::Program);
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(windows.created, 0);
}

TEST_F(LinkTest, ProgramNeedsALoadedDocument) {
    // No document is loaded, so Program opens no window.
    controller.Run(kvr::Command::Program);
    EXPECT_EQ(windows.created, 0);
}

}  // namespace
