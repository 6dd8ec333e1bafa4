// A document remembers the site it was read from or last programmed to: the
// programming window starts with it, the status bar shows it, and the site's
// history keeps each transfer.

#include <gtest/gtest.h>

#include "ControllerRig.h"
#include "link/history/SiteHistory.h"

namespace {

using kvrtest::ControllerRig;
using kvrtest::StubProgrammingWindow;

// The operator types `site` into the Site box and presses Start.
std::function<void(kvr::ProgrammingWindow&)> StartAt(const std::string& site,
                                                     std::vector<std::string>* offered) {
    return [site, offered](kvr::ProgrammingWindow& window) {
        auto& stub = static_cast<StubProgrammingWindow&>(window);
        if (offered) offered->push_back(stub.logic.Site());
        stub.logic.SetSite(site);
        stub.logic.StartClicked();
        stub.RunUntilClosed();
    };
}

class SiteCommandsTest : public ::testing::Test, public ControllerRig {};

TEST_F(SiteCommandsTest, TheDocumentRemembersItsSiteThroughReadAndProgram) {
    windows.repeater = kvr::RepeaterSimulator(kvrtest::ImageOf(kvrtest::SampleSystem()));
    std::vector<std::string> offered;
    ui.onProgrammingWindow = StartAt("Hilltop", &offered);
    controller.Run(kvr::Command::Read);
    EXPECT_EQ(State().Site, "Hilltop");
    EXPECT_EQ(ui.status.site, "Site: Hilltop");

    // Program starts with the document's site; the operator may name another.
    windows.safety = {true, true};
    ui.onProgrammingWindow = StartAt("Harbour 2", &offered);
    controller.Run(kvr::Command::Program);
    EXPECT_EQ(offered, (std::vector<std::string>{"", "Hilltop"}));
    EXPECT_EQ(State().Site, "Harbour 2");
    EXPECT_EQ(ui.status.site, "Site: Harbour 2");

    // The program's start is completed by its entry, which stands for it.
    const auto entries = kvr::ListedEntries(windows.history.Entries().entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].site, "Harbour 2");
    EXPECT_EQ(entries[0].action, kvr::HistoryAction::Program);
    EXPECT_EQ(entries[1].site, "Hilltop");
    EXPECT_EQ(entries[1].action, kvr::HistoryAction::Read);

    // Another document has no site until it meets one.
    ui.openChoices.push_back(WriteRpt("other.rpt", kvrtest::SampleSystem()));
    controller.Run(kvr::Command::Open);
    EXPECT_EQ(State().Site, "");
    EXPECT_EQ(ui.status.site, "");
}

TEST_F(SiteCommandsTest, AReopenedDocumentIsProgrammedWhereItsConfigurationWasLastProgrammed) {
    kvr::RepeaterSystem cove = kvrtest::SampleSystem();
    kvr::RepeaterChannel channel = cove.Channel(2);
    channel.SetField(kvr::ChannelField::Name, "COVE");
    cove.SetChannel(2, channel);
    const std::string file = WriteRpt("cove.rpt", cove);
    windows.safety = {true, true};
    std::vector<std::string> offered;
    for (const char* site : {"Cove", "Cove"}) {
        ui.openChoices.push_back(file);
        controller.Run(kvr::Command::Open);
        EXPECT_EQ(State().Site, "");
        ui.onProgrammingWindow = StartAt(site, &offered);
        controller.Run(kvr::Command::Program);
    }
    // The first time the history knew nothing of it; the second, the file
    // reopened, Cove's history does.
    EXPECT_EQ(offered, (std::vector<std::string>{"", "Cove"}));
}

TEST_F(SiteCommandsTest, CancelOnTheChangedQuestionIsToldOnceAsInformation) {
    windows.repeater = kvr::RepeaterSimulator(kvrtest::ImageOf(kvrtest::SampleSystem()));
    windows.safety = {true, true};
    ui.onProgrammingWindow = StartAt("Hilltop", nullptr);
    controller.Run(kvr::Command::Read);
    kvr::RepeaterSystem changed = kvrtest::SampleSystem();
    changed.SetChannel(5, kvrtest::ChannelInUse(5, "NEW"));
    windows.repeater = kvr::RepeaterSimulator(kvrtest::ImageOf(changed));
    ui.messages.clear();

    std::vector<std::string> errors, information;
    ui.onProgrammingWindow = [&](kvr::ProgrammingWindow& window) {
        StartAt("Hilltop", nullptr)(window);  // and Cancel on the question
        auto& stub = static_cast<StubProgrammingWindow&>(window);
        errors = stub.view.errorBoxes;
        information = stub.view.informationBoxes;
    };
    controller.Run(kvr::Command::Program);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(information.size(), 1u);
    EXPECT_EQ(information[0].rfind("Nothing was written. The repeater at Hilltop was changed", 0),
              0u)
        << information[0];
    // The window said it: the main window adds nothing.
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(windows.repeater.Image(), kvrtest::ImageOf(changed));
}

}  // namespace
