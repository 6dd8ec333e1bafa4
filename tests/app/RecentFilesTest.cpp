// File > Open Recent: the last eight files opened or saved, newest first; a
// file that is gone is taken off when chosen; the list outlives the program.

#include <gtest/gtest.h>

#include <filesystem>

#include "ControllerRig.h"
#include "app/RecentFiles.h"

namespace {

using kvr::RecentFiles;
using Paths = std::vector<std::string>;

// Add puts a path first and drops its older copy, while a kept list passed to the constructor
// stays in its order. In the last case the blank and the second "x" go, leaving x, y and 1 to 7,
// which is nine paths, cut to the first eight.
TEST(RecentFiles, NewestFirstEachOnceAtMostEight) {
    const struct {
        const char* what;
        Paths kept;
        Paths added;
        Paths expected;
    } cases[] = {
        {"empty", {}, {"a"}, {"a"}},
        {"newest first", {}, {"a", "b", "c"}, {"c", "b", "a"}},
        {"a repeat moves to the front", {}, {"a", "b", "a"}, {"a", "b"}},
        {"the ninth pushes the oldest off",
         {},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         {"9", "8", "7", "6", "5", "4", "3", "2"}},
        {"a kept list in its order", {"x", "y"}, {}, {"x", "y"}},
        {"a kept list without blanks, repeats or more than eight",
         {"x", "", "y", "x", "1", "2", "3", "4", "5", "6", "7"},
         {},
         {"x", "y", "1", "2", "3", "4", "5", "6"}},
    };
    for (const auto& c : cases) {
        RecentFiles recent(c.kept);
        for (const std::string& path : c.added) recent.Add(path);
        EXPECT_EQ(recent.Paths(), c.expected) << c.what;
    }
}

// Joins the controller rig to a gtest fixture, so each test gets a fresh rig.
class RecentFilesCommands : public ::testing::Test, public kvrtest::ControllerRig {};

TEST_F(RecentFilesCommands, OpenAndSaveAddAGoneFileIsDroppedAndClearEmpties) {
    const std::string first = WriteRpt("first.rpt", kvrtest::SampleSystem());
    const std::string second = WriteRpt("second.rpt", kvrtest::SampleSystem());
    ui.openChoices.push_back(first);
    controller.Run(kvr::Command::Open);
    ui.openChoices.push_back(second);
    controller.Run(kvr::Command::Open);
    // Both Open commands added their files, newest first, and the list shown equals the one kept
    // for the next run.
    EXPECT_EQ(ui.recentShown, Paths({second, first}));
    EXPECT_EQ(ui.recentKept, ui.recentShown);

    const std::string saved = (folder / "saved.rpt").string();
    ui.saveChoices.push_back(saved);
    controller.Run(kvr::Command::SaveAs);
    EXPECT_EQ(ui.recentShown, Paths({saved, second, first}));

    // The second entry opens its file.
    controller.OpenRecentFile(1);
    EXPECT_EQ(State().FileName, second);
    EXPECT_EQ(ui.recentShown, Paths({second, saved, first}));

    // A file that is gone is taken off the list, saying so; the document stays.
    std::filesystem::remove(first);
    // Index 2 is now first, whose file was removed: it leaves the list with a message, and the
    // open document stays second.
    controller.OpenRecentFile(2);
    EXPECT_EQ(State().FileName, second);
    EXPECT_EQ(ui.recentShown, Paths({second, saved}));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text,
              "'" + first + "' is no longer there, so it was taken off the list of recent files.");

    // Clearing empties both the shown menu and the kept list.
    controller.ClearRecentFiles();
    EXPECT_TRUE(ui.recentShown.empty());
    EXPECT_TRUE(ui.recentKept.empty());
}

}  // namespace
