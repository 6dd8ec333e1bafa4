/*
 * Checks how the program starts: the main window opens empty with the file commands off,
 * ClearWorkspace and About leave the state as each should, and RunApplication drives an
 * ApplicationShell through a fixed order of calls. RecordingShell writes each call it receives
 * into steps so that order can be compared. It can also throw from CreateMainWindow to show how an
 * escaping error is handled.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ControllerRig.h"
#include "app/ApplicationStartup.h"

namespace {

using kvr::Command;

TEST(Startup, MainWindowOpensEmpty) {
    kvrtest::ControllerRig rig;
    EXPECT_EQ(rig.ui.Caption(), "KVR Repeater Rodedudeve Ver 3.1");
    EXPECT_EQ(rig.views.tree.NodeCount(), 0u);
    EXPECT_TRUE(rig.views.channelList.columns.empty());
    EXPECT_TRUE(rig.views.userList.columns.empty());
    for (const Command c : {Command::Save, Command::SaveAs, Command::Program, Command::ExportAsText,
                            Command::ExportAsCsv}) {
        EXPECT_FALSE(rig.ui.Enabled(c));
    }
    for (const Command c :
         {Command::New, Command::Open, Command::Read, Command::Exit, Command::About}) {
        // count is 0 when the window was never told to enable or disable the command, which is a
        // stronger check than being enabled.
        EXPECT_EQ(rig.ui.commandEnabled.count(c), 0u) << "never disabled";
    }
    EXPECT_EQ(rig.State().SelectedChannel, -1);
    EXPECT_EQ(rig.State().SelectedUser, -1);
    EXPECT_FALSE(rig.State().DataChanged);
    EXPECT_EQ(rig.State().FileName, "");
    EXPECT_TRUE(rig.controller.MayClose());
    EXPECT_TRUE(rig.ui.messages.empty());
}

TEST(Startup, ClearWorkspaceForgetsFileAndChanges) {
    kvrtest::ControllerRig rig;
    rig.Load(kvrtest::SampleSystem());
    rig.MutableState().FileName = "x.rpt";
    rig.MutableState().DataChanged = true;
    rig.controller.GetWorkspace().ClearWorkspace();
    EXPECT_EQ(rig.State().FileName, "");
    EXPECT_FALSE(rig.State().DataChanged);
    EXPECT_TRUE(rig.State().CurrentSystem.HasNoChannels());
    EXPECT_EQ(rig.views.tree.NodeCount(), 0u);
    EXPECT_FALSE(rig.ui.Enabled(Command::Save));
}

TEST(Startup, AboutChangesNothingInAnyState) {
    kvrtest::ControllerRig rig;
    rig.controller.Run(kvr::Command::About);
    rig.Load(kvrtest::SampleSystem());
    rig.MutableState().DataChanged = true;
    const kvr::RepeaterSystem before = rig.State().CurrentSystem;
    rig.controller.Run(kvr::Command::About);
    // About was run once without a document and once with a changed one; each run opens the
    // dialog, and neither touches the system or the changed flag.
    EXPECT_EQ(rig.ui.DialogCount("about"), 2);
    EXPECT_EQ(rig.ui.dialogs.back().caption, "About KVR Repeater Rodedudeve");
    EXPECT_TRUE(rig.State().CurrentSystem == before);
    EXPECT_TRUE(rig.State().DataChanged);
}

class RecordingShell : public kvr::ApplicationShell {
  public:
    void SetApplicationTitle(const std::string& title) override {
        steps.push_back("title " + title);
    }
    void CreateMainWindow() override {
        steps.push_back("main window");
        // The step is recorded before the throw, so the list shows that the main window was tried.
        if (failMainWindow) throw std::runtime_error("no display");
    }
    void CreateDebugWindow(const kvr::DebugWindow& window) override {
        steps.push_back(std::string("debug window ") + window.kCaption);
    }
    void RunEventLoop() override { steps.push_back("event loop"); }
    void ReportError(const std::string& message) override { steps.push_back("error " + message); }

    std::vector<std::string> steps;
    bool failMainWindow = false;
};

TEST(Startup, RunsInOrderAndReportsAnEscapingError) {
    RecordingShell shell;
    EXPECT_EQ(kvr::RunApplication(shell), 0);
    EXPECT_EQ(shell.steps,
              (std::vector<std::string>{"title KVR Repeater Rodedudeve Ver 3.2", "main window",
                                        "debug window Debug Information", "event loop"}));

    RecordingShell failing;
    failing.failMainWindow = true;
    // RunApplication still returns 0 when CreateMainWindow throws, and the exception's text goes
    // to ReportError as the last recorded step.
    EXPECT_EQ(kvr::RunApplication(failing), 0);
    EXPECT_EQ(failing.steps.back(), "error no display");
}

}  // namespace
