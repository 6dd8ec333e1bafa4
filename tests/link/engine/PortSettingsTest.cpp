// The remembered port in KVR.cfg.

#include <gtest/gtest.h>

#include <optional>

#include "TempDir.h"
#include "link/serial/PortSettings.h"

namespace kvrtest {
namespace {

// Each case pairs the settings file's content, or no file at all, with the one index that both
// Read and PortIndex must give.
struct ReadCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    std::uint8_t index;
};

// Traced expectations: "123" gives 12 because the third digit is ignored, "-1" gives 255 because
// the index is a uint8_t, "x1" and "  " give 0, and a missing, empty or line-feed-first file gives
// the default 2.
TEST(PortSettings, ReadsTheLeadingNumberOfAtMostTwoCharacters) {
    const ReadCase cases[] = {
        {"missing file", std::nullopt, 2},
        {"empty file", std::string(""), 2},
        {"line feed first", std::string("\n5"), 2},
        {"one digit and space", std::string("7 "), 7},
        {"two digits", std::string("12"), 12},
        {"third digit ignored", std::string("123"), 12},
        {"stops at line feed", std::string("4\n9"), 4},
        {"not a number", std::string("x1"), 0},
        {"leading space", std::string(" 3"), 3},
        {"only spaces", std::string("  "), 0},
        {"minus one wraps", std::string("-1"), 255},
        {"plus sign", std::string("+6"), 6},
        {"out of list", std::string("99"), 99},
    };
    // Each case gets a fresh temporary folder, so one case's KVR.cfg never reaches the next.
    for (const auto& c : cases) {
        TempDir dir;
        if (c.file) WriteWholeFile(dir / "KVR.cfg", *c.file);
        kvr::PortSettings settings(dir.Path());
        EXPECT_EQ(settings.Read(), c.index) << c.name;
        // PortIndex must agree with Read's return value, so Read keeps the value it returns.
        EXPECT_EQ(settings.PortIndex(), c.index) << c.name;
    }
}

// "2 " remembers COM3 as much as a port chosen on another computer does; only
// the default for want of a file is not a choice the window must keep.
TEST(PortSettings, TellsWhetherTheIndexWasRememberedOrTheDefault) {
    // "2 " counts as remembered even though it equals the default, and "  " counts even though it
    // parses to 0; only the cases that fall back to the default do not.
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, false},     {std::string(""), false},  {std::string("\n5"), false},
        {std::string("2 "), true}, {std::string("7 "), true}, {std::string("  "), true},
    };
    for (const auto& [file, remembered] : cases) {
        TempDir dir;
        if (file) WriteWholeFile(dir / "KVR.cfg", *file);
        kvr::PortSettings settings(dir.Path());
        settings.Read();
        EXPECT_EQ(settings.Remembered(), remembered) << file.value_or("(no file)");
    }
    // A folder named KVR.cfg cannot be read as a file, and an empty path has no file at all;
    // neither may count as remembered.
    TempDir dir;
    std::filesystem::create_directory(dir / "KVR.cfg");
    kvr::PortSettings unreadable(dir.Path());
    unreadable.Read();
    EXPECT_FALSE(unreadable.Remembered());
    kvr::PortSettings none{std::filesystem::path()};
    none.Read();
    EXPECT_FALSE(none.Remembered());
}

// A folder stands where the file should be, so the read fails and Read gives 2, the index of COM3.
TEST(PortSettings, UnreadableFileFallsBackToCom3) {
    TempDir dir;
    std::filesystem::create_directory(dir / "KVR.cfg");
    kvr::PortSettings settings(dir.Path());
    EXPECT_EQ(settings.Read(), 2);
}

// The number fills two characters: 7 becomes "7 ", 11 stays "11" and 255 takes three. The longer
// old content must be replaced entirely, not overwritten at the front.
TEST(PortSettings, WritesTheNumberOverTwoSpaces) {
    const std::pair<std::uint8_t, const char*> cases[] = {
        {2, "2 "}, {7, "7 "}, {11, "11"}, {0, "0 "}, {255, "255"}};
    for (const auto& [index, text] : cases) {
        TempDir dir;
        WriteWholeFile(dir / "KVR.cfg", "old content that is longer");
        kvr::PortSettings settings(dir.Path());
        settings.SetPortIndex(index);
        settings.Write();
        EXPECT_EQ(ReadWholeFile(dir / "KVR.cfg"), text) << int{index};
    }
}

// Reading "7 " and writing it straight back gives the same two bytes.
TEST(PortSettings, ReadThenWriteKeepsTheFile) {
    TempDir dir;
    WriteWholeFile(dir / "KVR.cfg", "7 ");
    kvr::PortSettings settings(dir.Path());
    settings.Read();
    settings.Write();
    EXPECT_EQ(ReadWholeFile(dir / "KVR.cfg"), "7 ");
}

// The settings folder would have to be created under a plain file, which fails; Write must not
// throw and must leave that file as it was.
TEST(PortSettings, FailedWriteIsSilent) {
    TempDir dir;
    // A folder cannot be made inside a file.
    WriteWholeFile(dir / "plain-file", "x");
    kvr::PortSettings settings(dir / "plain-file" / "settings");
    settings.SetPortIndex(4);
    EXPECT_NO_THROW(settings.Write());
    EXPECT_EQ(ReadWholeFile(dir / "plain-file"), "x");
}

// Optional contents for the user's KVR.cfg and the fallback's KVR.cfg, plus the index Read must
// return.
struct FallbackCase {
    const char* name;
    std::optional<std::string> users;     // KVR.cfg in the user's folder
    std::optional<std::string> fallback;  // KVR.cfg in the fallback folder
    std::uint8_t index;
};

// An empty user file still wins over the fallback and gives the default 2; the fallback's 9 is
// read only when the user's file is absent.
TEST(PortSettings, ReadsTheFallbackFolderOnlyWhileTheUserHasNoFile) {
    const FallbackCase cases[] = {
        {"user's file present", std::string("5 "), std::string("9 "), 5},
        {"user's file empty", std::string(""), std::string("9 "), 2},
        {"only the fallback file", std::nullopt, std::string("9 "), 9},
        {"neither", std::nullopt, std::nullopt, 2},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::filesystem::create_directories(dir / "user");
        std::filesystem::create_directories(dir / "current");
        if (c.users) WriteWholeFile(dir / "user" / "KVR.cfg", *c.users);
        if (c.fallback) WriteWholeFile(dir / "current" / "KVR.cfg", *c.fallback);
        kvr::PortSettings settings(dir / "user", dir / "current");
        EXPECT_EQ(settings.Read(), c.index) << c.name;
    }
}

// Read takes 9 from the fallback, but Write creates the missing data/kvrprog folders and puts "4 "
// there, leaving the fallback's "9 " untouched.
TEST(PortSettings, WriteMakesTheUsersFolderAndLeavesTheFallbackAlone) {
    TempDir dir;
    std::filesystem::create_directories(dir / "current");
    WriteWholeFile(dir / "current" / "KVR.cfg", "9 ");
    const std::filesystem::path users = dir / "data" / "kvrprog";
    kvr::PortSettings settings(users, dir / "current");
    EXPECT_EQ(settings.Read(), 9);
    settings.SetPortIndex(4);
    settings.Write();
    EXPECT_EQ(ReadWholeFile(users / "KVR.cfg"), "4 ");
    EXPECT_EQ(ReadWholeFile(dir / "current" / "KVR.cfg"), "9 ");
    // From now on the user's own file is the one read.
    kvr::PortSettings again(users, dir / "current");
    EXPECT_EQ(again.Read(), 4);
}

}  // namespace
}  // namespace kvrtest
