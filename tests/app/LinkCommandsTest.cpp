#include <gtest/gtest.h>

#include "ControllerRig.h"

namespace {

using kvr::Answer;
using kvrtest::ControllerRig;
using kvrtest::StubProgrammingWindow;

// The operator presses Start and the transfer runs to its end.
void PressStart(kvr::ProgrammingWindow& window) {
    auto& stub = static_cast<StubProgrammingWindow&>(window);
    stub.logic.StartClicked();
    stub.RunUntilClosed();
}

void PressCancel(kvr::ProgrammingWindow& window) {
    window.Logic().CancelClicked();
}

class LinkTest : public ::testing::Test, public ControllerRig {};

TEST_F(LinkTest, ReadLoadsTheRepeatersConfigurationAsAnUntitledDocument) {
    windows.repeater = kvr::RepeaterSimulator(kvrtest::ImageOf(kvrtest::SampleSystem()));
    MutableState().FileName = "C:\\before.rpt";
    ui.onProgrammingWindow = PressStart;
    controller.ReadSpeedButtonClick();

    ASSERT_EQ(ui.DialogCount("programming"), 1);
    EXPECT_EQ(ui.dialogs[0].caption, "Read Data from Repeater");
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"The data has been successfully read from the repeater."});
    EXPECT_EQ(kvrtest::NameOf(State().CurrentSystem, 0), "LOCAL");
    EXPECT_EQ(views.tree.Root()->text, "KVR-A1");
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
    for (const Case c : {Case{"no answer", true, PressStart}, Case{"cancel", false, PressCancel}}) {
        ControllerRig rig;
        rig.Load(kvrtest::SampleSystem());
        rig.MutableState().FileName = "C:\\club.rpt";
        rig.windows.silent = c.silent;
        rig.ui.onProgrammingWindow = c.operate;
        const kvr::RepeaterSystem before = rig.State().CurrentSystem;
        const std::size_t captions = rig.ui.captions.size();
        rig.controller.ReadMenuItemClick();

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
    ui.answers = {Answer::Cancel};
    controller.ReadMenuItemClick();
    EXPECT_EQ(windows.created, 0);
    EXPECT_EQ(ui.DialogCount("programming"), 0);
}

TEST_F(LinkTest, ReadOfAProtectedConfigurationAsksForItsPassword) {
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    system.SetField(kvr::SystemField::Password, "abc");
    windows.repeater = kvr::RepeaterSimulator(kvrtest::ImageOf(system));
    ui.onProgrammingWindow = PressStart;
    controller.ReadMenuItemClick();  // the prompt is cancelled

    EXPECT_EQ(ui.DialogCount("password"), 1);
    EXPECT_EQ(views.tree.NodeCount(), 0u);
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - Untitled");
    EXPECT_EQ(ui.messages.size(), 1u) << "the success message came first";
}

TEST_F(LinkTest, ProgramWritesTheConfigurationAndLeavesTheDocument) {
    Load(kvrtest::SampleSystem());
    MutableState().FileName = "C:\\club.rpt";
    MutableState().DataChanged = true;
    const std::size_t captions = ui.captions.size();
    ui.onProgrammingWindow = PressStart;
    controller.ProgramSpeedButtonClick();

    EXPECT_EQ(ui.dialogs.back().caption, "Program Repeater");
    EXPECT_EQ(windows.repeater.CompletedPrograms(), 1);
    EXPECT_EQ(windows.repeater.Image(), kvrtest::ImageOf(State().CurrentSystem));
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"The data has been successfully written to the repeater."});
    EXPECT_TRUE(State().DataChanged);
    EXPECT_EQ(State().FileName, "C:\\club.rpt");
    EXPECT_EQ(ui.captions.size(), captions);
}

TEST_F(LinkTest, FailedOrCancelledProgramShowsNoMessage) {
    for (const bool silent : {true, false}) {
        ControllerRig rig;
        rig.Load(kvrtest::SampleSystem());
        rig.windows.silent = silent;
        rig.ui.onProgrammingWindow = silent ? PressStart : PressCancel;
        rig.controller.ProgramMenuItemClick();
        EXPECT_EQ(rig.ui.DialogCount("programming"), 1);
        EXPECT_TRUE(rig.ui.messages.empty());
        EXPECT_EQ(rig.windows.repeater.CompletedPrograms(), 0);
    }
}

TEST_F(LinkTest, ConfigurationThatCannotBeEncodedIsNotSent) {
    Load(kvrtest::SampleSystem());
    kvr::RepeaterChannel broken = State().CurrentSystem.Channel(2);
    broken.SetField(kvr::ChannelField::TxFreq, "4x1.0");
    MutableState().CurrentSystem.SetChannel(2, broken);
    controller.ProgramMenuItemClick();
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(windows.created, 0);
}

TEST_F(LinkTest, ProgramNeedsALoadedDocument) {
    controller.ProgramMenuItemClick();
    EXPECT_EQ(windows.created, 0);
}

}  // namespace
