// Repeater > History...: the sites and their entries, comparing two entries or
// an entry with the document, opening an entry and programming it again.

#include <gtest/gtest.h>

#include <fstream>

#include "ControllerRig.h"
#include "app/HistoryCommands.h"
#include "app/MessageCatalogue.h"
#include "link/history/SiteHistory.h"

namespace {

using kvrtest::ControllerRig;
using kvrtest::StubProgrammingWindow;

// Builds a programming-window script. A non-empty site is typed in first, while an empty one keeps
// the site the window offers. Then Start is pressed and the stub runs until the window closes, so
// the whole transfer happens inside ShowProgrammingWindow.
std::function<void(kvr::ProgrammingWindow&)> StartAt(const std::string& site) {
    return [site](kvr::ProgrammingWindow& window) {
        // The rig's programming windows are stubs, so the downcast reaches the stub's logic and
        // its run loop.
        auto& stub = static_cast<StubProgrammingWindow&>(window);
        if (!site.empty()) stub.logic.SetSite(site);
        stub.logic.StartClicked();
        stub.RunUntilClosed();
    };
}

class HistoryCommandsTest : public ::testing::Test, public ControllerRig {
  protected:
    // A copy of the sample with only channel 0's name changed, so two such systems differ in that
    // one field.
    kvr::RepeaterSystem Renamed(const std::string& name) {
        kvr::RepeaterSystem system = kvrtest::SampleSystem();
        kvr::RepeaterChannel channel = system.Channel(0);
        channel.SetField(kvr::ChannelField::Name, name);
        system.SetChannel(0, channel);
        return system;
    }
    // Hilltop read (holding OLD), then programmed with NEW.
    void TwoTransfersAtHilltop() {
        // The read stores the repeater's OLD image under Hilltop, and the program then writes NEW,
        // leaving two Hilltop entries. The messages are cleared so that later checks see only what
        // the history command says.
        windows.repeater = kvr::RepeaterSimulator(kvrtest::ImageOf(Renamed("OLD")));
        ui.onProgrammingWindow = StartAt("Hilltop");
        controller.Run(kvr::Command::Read);
        Load(Renamed("NEW"));
        ui.onProgrammingWindow = StartAt("Hilltop");
        controller.Run(kvr::Command::Program);
        ui.messages.clear();
    }
};

TEST_F(HistoryCommandsTest, NothingKeptYetIsSaidInsteadOfAnEmptyWindow) {
    // With no entries kept, the controller shows a message and never opens the history window.
    controller.Run(kvr::Command::History);
    EXPECT_EQ(ui.DialogCount("history"), 0);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{kvr::MessageText(kvr::Message{kvr::MessageId::NoHistory})});
}

TEST_F(HistoryCommandsTest, ListsTheSitesEntriesAndComparesTwoOfThem) {
    TwoTransfersAtHilltop();
    ui.onHistory = [this](kvr::HistoryCommands& commands) {
        EXPECT_EQ(commands.Sites(), std::vector<std::string>{"Hilltop"});
        const auto entries = commands.Entries("Hilltop");
        ASSERT_EQ(entries.size(), 2u);
        // Entries come newest first, so entries[0] is the program and entries[1] is the read.
        const auto row = kvr::HistoryCommands::EntryTexts(entries[0]);
        ASSERT_EQ(row.size(), kvr::HistoryCommands::EntryColumns().size());
        EXPECT_EQ(row[1], "program");
        EXPECT_EQ(row[2], "done");
        EXPECT_EQ(row[4], "KVR-A1");
        // The read is passed first and the program second, so the first difference reads OLD on
        // the A side and NEW on the B side.
        commands.CompareEntries(entries[1], entries[0]);
    };
    controller.Run(kvr::Command::History);
    ASSERT_EQ(ui.DialogCount("history"), 1);
    ASSERT_EQ(ui.comparisons.size(), 1u);
    const kvr::ComparisonReport& report = ui.comparisons[0];
    EXPECT_EQ(report.caption, "Compare History of Hilltop");
    EXPECT_NE(report.thisName.find("Hilltop"), std::string::npos);
    EXPECT_NE(report.thisName.find("read"), std::string::npos);
    EXPECT_NE(report.otherName.find("program"), std::string::npos);
    ASSERT_FALSE(report.differences.empty());
    EXPECT_EQ(report.differences[0].valueA, "OLD");
    EXPECT_EQ(report.differences[0].valueB, "NEW");
}

TEST_F(HistoryCommandsTest, AnEntryOpensAsANewDocumentOfItsSite) {
    TwoTransfersAtHilltop();
    // A file name is set so the test can see the opened entry drop it and become Untitled.
    MutableState().FileName = "C:\\new.rpt";
    ui.onHistory = [this](kvr::HistoryCommands& commands) {
        const auto entries = commands.Entries("Hilltop");
        commands.CompareWithDocument(entries[0]);  // what was programmed: the same
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"The configurations are the same."});
        EXPECT_TRUE(commands.OpenEntry(entries[1]));  // what was read
    };
    controller.Run(kvr::Command::History);
    EXPECT_EQ(kvrtest::NameOf(State().CurrentSystem, 0), "OLD");
    EXPECT_EQ(State().FileName, "");
    EXPECT_EQ(State().Site, "Hilltop");
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - Untitled");
    EXPECT_EQ(ui.status.site, "Site: Hilltop");
}

TEST_F(HistoryCommandsTest, AnEntryIsProgrammedAgainAsARestoreOfItsSite) {
    TwoTransfersAtHilltop();
    windows.safety = {true, true};
    std::string offeredSite;
    // Records the site the restore window offers, then starts with the site left as offered.
    ui.onProgrammingWindow = [&offeredSite](kvr::ProgrammingWindow& window) {
        offeredSite = window.Logic().Site();
        StartAt("")(window);
    };
    ui.onHistory = [](kvr::HistoryCommands& commands) {
        commands.ProgramEntry(commands.Entries("Hilltop")[1]);  // back to OLD
    };
    controller.Run(kvr::Command::History);
    EXPECT_EQ(ui.dialogs.back().caption, kvr::HistoryCommands::kProgramCaption);
    EXPECT_EQ(offeredSite, "Hilltop");
    EXPECT_EQ(windows.repeater.Image(), kvrtest::ImageOf(Renamed("OLD")));
    // Each write's start is completed by its entry, which stands for it.
    const auto entries = kvr::ListedEntries(windows.history.Entries("Hilltop").entries);
    // The two earlier transfers plus the restore make three entries, and the restore's entry is
    // listed first.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].action, kvr::HistoryAction::Restore);
}

TEST_F(HistoryCommandsTest, ADamagedEntryIsLeftOutWithAWarning) {
    TwoTransfersAtHilltop();
    // A file in the entries folder that cannot be read as an entry. Listing must skip it and warn
    // once, naming the file.
    std::ofstream(windows.history.Path() / "entries" / "1-bad.entry") << "garbage";
    ui.onHistory = [](kvr::HistoryCommands& commands) {
        EXPECT_EQ(commands.Entries("Hilltop").size(), 2u);
    };
    controller.Run(kvr::Command::History);
    EXPECT_EQ(ui.DialogCount("history"), 1);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_NE(ui.MessageTexts()[0].find("1-bad.entry"), std::string::npos);
}

}  // namespace
