// The folder of backups: file names, collisions within one second, and the
// list newest first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>

#include "TempDir.h"
#include "files/FileError.h"
#include "image/ImageCodec.h"
#include "link/history/BackupFolder.h"
#include "model/RepeaterSystem.h"

namespace kvrtest {
namespace {

// Builds the bytes of a repeater image from a system reset to its defaults with only the model
// field set. The tests keep these bytes and compare the kept file against them.
kvr::RepeaterImage ImageOf(const std::string& model) {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, model);
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    return image;
}

// 2026-12-15 12:00:00 plus `seconds`, in the local time zone of the test.
std::time_t At(int seconds) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 15;
    local.tm_hour = 12;
    // mktime normalises the fields, so any seconds offset lands on the right wall-clock second.
    // The tests only pass 0 to 30.
    local.tm_sec = seconds;
    // A value of -1 lets mktime decide whether daylight saving applies. The local time part of the
    // built names is then always 120000 for At(0), whatever the season.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST(BackupFolder, KeepsEachBackupUnderModelAndTimeInAFolderItCreates) {
    TempDir dir;
    // Neither "data" nor "backups" exists yet, so the first Keep must create both levels.
    const kvr::BackupFolder folder(dir / "data" / "backups");
    const auto a1 = ImageOf("KVR-A1");
    const std::string first = folder.Keep(a1, "KVR-A1", At(0));
    // This call uses the same model and the same second as the first, so the plain name is taken
    // and Keep adds "-2" before the extension instead of overwriting.
    const std::string again = folder.Keep(a1, "KVR-A1", At(0));
    const std::string other = folder.Keep(ImageOf("KVR-B0"), "KVR-B0", At(5));

    // A name is made of the model, the date and time to the second, and ".rpt". At(5) on the third
    // call gives the time part 120005.
    EXPECT_EQ(first, (dir / "data" / "backups" / "KVR-A1-20261215-120000.rpt").string());
    EXPECT_EQ(again, (dir / "data" / "backups" / "KVR-A1-20261215-120000-2.rpt").string());
    // The display name of the model, as the repeater's owner knows it.
    EXPECT_EQ(other, (dir / "data" / "backups" / "KVR-B1-20261215-120005.rpt").string());
    // The kept file holds exactly the image bytes, with nothing before or after them.
    EXPECT_EQ(ReadWholeFile(first), std::string(a1.begin(), a1.end()));
}

TEST(BackupFolder, NeverReplacesAFileAndFailsWhenEveryNameOfTheSecondIsTaken) {
    TempDir dir;
    const kvr::BackupFolder folder(dir.Path());
    const auto a1 = ImageOf("KVR-A1");
    const std::string base = (dir / "KVR-A1-20261215-120000").string();
    // Taken names are passed over, whatever has them.
    WriteWholeFile(base + ".rpt", "mine");
    // A directory under a candidate name also counts as taken, so Keep passes over "-2" and
    // settles on "-3".
    std::filesystem::create_directory(base + "-2.rpt");
    EXPECT_EQ(folder.Keep(a1, "KVR-A1", At(0)), base + "-3.rpt");
    // The file that already held the plain name is left as it was.
    EXPECT_EQ(ReadWholeFile(base + ".rpt"), "mine");

    // Suffixes -4 to -999 are filled, so with the plain name, -2 and -3 every candidate Keep tries
    // is taken. The message below shows that -999 is the last one.
    for (int n = 4; n <= 999; ++n) WriteWholeFile(base + "-" + std::to_string(n) + ".rpt", "mine");
    std::string message;
    try {
        folder.Keep(a1, "KVR-A1", At(0));
    } catch (const kvr::FileError& error) {
        message = error.what();
    }
    // The message names the folder and the first and last candidate names tried.
    EXPECT_EQ(message, "Cannot keep the backup in '" + dir.Path().string() +
                           "': every name from 'KVR-A1-20261215-120000.rpt' to "
                           "'KVR-A1-20261215-120000-999.rpt' is taken.");
    EXPECT_EQ(ReadWholeFile(base + "-999.rpt"), "mine");
    // The count is the plain file, the -2 folder, the -3 backup and 996 files from -4 to -999, so
    // 1 + 1 + 1 + 996 = 999. The failing call therefore left nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              999)
        << "no file came";
}

#if !defined(_WIN32)
TEST(BackupFolder, AFolderThatIsASymbolicLinkToNothingIsNamedAsSuch) {
    TempDir dir;
    // Both links point at the same target, which never exists.
    std::filesystem::create_symlink(dir / "gone", dir / "backups");
    std::filesystem::create_symlink(dir / "gone", dir / "data");
    struct Case {
        std::filesystem::path folder;
        std::string message;
    };
    // In the first case the folder itself is the dangling link. In the second, an ancestor two
    // levels up is, so the message says the folder cannot be made and names that ancestor.
    const Case cases[] = {
        {dir / "backups", "The backup folder '" + (dir / "backups").string() +
                              "' is a symbolic link to '" + (dir / "gone").string() +
                              "', which does not exist."},
        {dir / "data" / "kvrprog" / "backups",
         "The backup folder '" + (dir / "data" / "kvrprog" / "backups").string() +
             "' cannot be made: '" + (dir / "data").string() + "' is a symbolic link to '" +
             (dir / "gone").string() + "', which does not exist."},
    };
    for (const Case& c : cases) {
        std::string message;
        try {
            // The error comes from Keep, which must create the folder, not from the constructor.
            kvr::BackupFolder(c.folder).Keep(ImageOf("KVR-A1"), "KVR-A1", At(0));
        } catch (const kvr::FileError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.message);
    }
    // Trying to create the folder never created the link's missing target.
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
}
#endif

TEST(BackupFolder, ListsBackupsNewestFirstAndLeavesOtherFilesOut) {
    TempDir dir;
    const kvr::BackupFolder folder(dir.Path());
    // The backups are kept out of time order (0, 30, 10). The order List gives must therefore come
    // from the times in the names, not from the order of writing.
    folder.Keep(ImageOf("KVR-A1"), "KVR-A1", At(0));
    folder.Keep(ImageOf("KVR-B0"), "KVR-B0", At(30));
    folder.Keep(ImageOf("KVR-A2"), "KVR-A2", At(10));
    WriteWholeFile(dir / "notes.txt", "x");
    // Each planted entry is left out for the reason beside it. Being a regular file or having the
    // size of an image is not enough on its own.
    WriteWholeFile(dir / "site.rpt", std::string(12544, '\0'));             // no time
    WriteWholeFile(dir / "KVR-A1-20261215-120020.rpt", "too short");        // not an image
    std::filesystem::create_directory(dir / "KVR-A1-20261215-120040.rpt");  // a folder

    const auto entries = folder.List();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].model, "KVR-B1");
    // The time is shown with dashes and colons, rebuilt from the name's date and time parts.
    EXPECT_EQ(entries[0].when, "2026-12-15 12:00:30");
    EXPECT_EQ(entries[1].model, "KVR-A2");
    EXPECT_EQ(entries[2].model, "KVR-A1");
    EXPECT_EQ(entries[2].path, (dir / "KVR-A1-20261215-120000.rpt").string());
}

TEST(BackupFolder, AMissingFolderListsNothing) {
    TempDir dir;
    // A missing folder is an empty list for List, whereas Keep creates the folder.
    EXPECT_TRUE(kvr::BackupFolder(dir / "none").List().empty());
}

TEST(BackupFolder, AModelNameBecomesASafeFileNamePart) {
    EXPECT_EQ(kvr::BackupFolder::FileNamePart("KVR-A1"), "KVR-A1");
    // The characters '.', '/' and ' ' each become '_', so the six characters of "../x y" give six
    // characters back.
    EXPECT_EQ(kvr::BackupFolder::FileNamePart("../x y"), "___x_y");
    // An empty model gets a fixed word, so a name never starts with the date.
    EXPECT_EQ(kvr::BackupFolder::FileNamePart(""), "repeater");
}

}  // namespace
}  // namespace kvrtest
