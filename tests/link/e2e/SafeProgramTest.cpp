// kvrtool program keeps the repeater's configuration before writing, refuses
// a repeater of another model, and reads back what it wrote.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "ConfigurationImages.h"
#include "LinkToolFixture.h"
#include "image/ImageCodec.h"
#include "model/RepeaterSystem.h"

namespace kvrtest {
namespace {

// Both images share one model, so programming after over before passes the model check.
class SafeProgram : public LinkEndToEnd {
  protected:
    // This follows from SetUp setting XDG_DATA_HOME to dir/data.
    std::filesystem::path BackupFolder() const { return dir / "data" / "kvrprog" / "backups"; }
    std::vector<std::filesystem::path> Backups() const {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        // With the error_code overload, a missing folder gives an empty list instead of throwing.
        // That lets an empty list mean no backup was made.
        for (const auto& entry : std::filesystem::directory_iterator(BackupFolder(), error))
            files.push_back(entry.path());
        return files;
    }
    std::string RepeaterHolds() {
        const ToolRun read = Read("held.rpt");
        // EXPECT rather than ASSERT: the file is still returned, so a failed read shows up as a
        // failed comparison.
        EXPECT_EQ(read.status, 0) << read.err;
        return ReadWholeFile(dir / "held.rpt");
    }

    const kvr::RepeaterImage before = ConfigurationImage("KVR-A1", {0, 5}, "OLD");
    const kvr::RepeaterImage after = ConfigurationImage("KVR-A1", {1, 9}, "NEW");
};

TEST_F(SafeProgram, KeepsTheRepeatersConfigurationThenWritesAndVerifies) {
    StartSimulator(before);
    const ToolRun run = Program(after);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto backups = Backups();
    // One program makes exactly one backup.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadWholeFile(backups[0]), ImageBytes(before));
    // rfind with position 0 tests for a prefix: the file name begins with the model.
    EXPECT_EQ(backups[0].filename().string().rfind("KVR-A1-", 0), 0u) << backups[0];
    EXPECT_NE(run.err.find("Backing up..."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Verifying..."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("verified by reading it back"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(backups[0].string()), std::string::npos) << run.err;
    EXPECT_EQ(RepeaterHolds(), ImageBytes(after));

    // The backup restores the repeater to what it held.
    const ToolRun restore = RunTool(
        dir, {"program", "--port", simulator->Device(), "--no-backup", backups[0].string()});
    // --no-backup keeps the backup folder at its single file.
    ASSERT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(RepeaterHolds(), ImageBytes(before));
}

TEST_F(SafeProgram, TheBackupGoesWhereAskedAndNowhereWhenNotWanted) {
    StartSimulator(before);
    const std::string chosen = (dir / "mine.rpt").string();
    // The backup goes to the chosen path instead of the backup folder.
    ASSERT_EQ(Program(after, {"--backup", chosen}).status, 0);
    EXPECT_EQ(ReadWholeFile(chosen), ImageBytes(before));
    // With --no-backup, the backup folder is never made.
    ASSERT_EQ(Program(before, {"--no-backup", "--no-verify"}).status, 0);
    EXPECT_TRUE(Backups().empty());
    // --backup with --no-backup is a usage error with status 2, so port "x" is never opened.
    EXPECT_EQ(RunTool(dir, {"program", "--port", "x", "--backup", chosen, "--no-backup",
                            (dir / "program.rpt").string()})
                  .status,
              2);
}

// Refused before the port is opened: the repeater is neither read nor written.
TEST_F(SafeProgram, ABackupGoesOnlyIntoANewFileNamedBeforeTheTransfer) {
    StartSimulator(before);
    WriteWholeFile(dir / "mine.rpt", "mine");
    std::filesystem::create_directory(dir / "folder");
    // mkfifo returns 0 on success. The pipe is one of the refused backup targets below.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    const auto at = [this](const char* name) { return (dir / name).string(); };
    const struct {
        std::string backup;
        std::string refusal;
    } cases[] = {
        {at("program.rpt"),
         "'" + at("program.rpt") +
             "' is the configuration being programmed; name another file for the backup."},
        {at("mine.rpt"),
         "'" + at("mine.rpt") + "' exists; a backup never replaces a file: name a new one."},
        // Opening a pipe for writing would wait for a reader long after the backup read.
        {at("pipe"), "Cannot write '" + at("pipe") + "': it is a pipe, not a file."},
        {at("folder"), "Cannot write '" + at("folder") + "': it is a folder, not a file."},
        {"/dev/null", "Cannot write '/dev/null': it is a device, not a file."},
    };
    for (const auto& c : cases) {
        const ToolRun run = Program(after, {"--backup", c.backup, "--timeout", "5"});
        // A refusal exits with 1, apart from the 2 given for usage errors.
        EXPECT_EQ(run.status, 1) << c.backup;
        EXPECT_EQ(run.err, "kvrtool: " + c.refusal + "\n");
    }
    // After every refusal, no file was changed and the repeater still holds before.
    EXPECT_EQ(ReadWholeFile(dir / "mine.rpt"), "mine");
    EXPECT_EQ(ReadWholeFile(dir / "program.rpt"), ImageBytes(after));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    EXPECT_EQ(RepeaterHolds(), ImageBytes(before));
}

TEST_F(SafeProgram, ABackupFolderThatIsASymbolicLinkToNothingIsNamedAndNothingIsWritten) {
    StartSimulator(before);
    std::filesystem::create_directories(dir / "data" / "kvrprog");
    // "elsewhere" is resolved against the kvrprog folder, where nothing has that name, so the link
    // points to nothing.
    std::filesystem::create_symlink("elsewhere", BackupFolder());
    const ToolRun run = Program(after);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Nothing was written: the repeater's configuration could not be "
                           "backed up. The backup folder '" +
                           BackupFolder().string() +
                           "' is a symbolic link to 'elsewhere', which does not exist."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(RepeaterHolds(), ImageBytes(before));
}

// A relative XDG_DATA_HOME is ignored, as the XDG rules say: backups go to
// ~/.local/share, not below whatever folder the program was started in.
TEST_F(SafeProgram, ARelativeDataHomeIsIgnored) {
    StartSimulator(before);
    const char* home = std::getenv("HOME");
    // A HOME that was unset is put back as an empty string.
    const std::string previousHome = home != nullptr ? home : "";
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    setenv("HOME", (dir / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", "relative-data", 1);
    // With the test folder as working folder, a relative data home would appear as
    // dir/relative-data, which is checked below.
    std::filesystem::current_path(dir.Path());
    const ToolRun run = Program(after);
    // Working folder and HOME are put back before any ASSERT, which could leave the test early.
    std::filesystem::current_path(previousFolder);
    setenv("HOME", previousHome.c_str(), 1);

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "relative-data"));
    const std::filesystem::path kept = dir / "home" / ".local" / "share" / "kvrprog" / "backups";
    // The message names the kept folder, then a slash, then the backup's file name.
    EXPECT_NE(run.err.find("kept in '" + kept.string() + "/"), std::string::npos) << run.err;
    // Exactly one backup was made under the home folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(SafeProgram, ARepeaterOfAnotherModelIsNotWrittenUnlessForced) {
    const auto otherModel = ConfigurationImage("KVR-B0", {2}, "VHF");
    StartSimulator(otherModel);
    const ToolRun refused = Program(after);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("KVR-B1"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("KVR-A1"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--force-model"), std::string::npos) << refused.err;
    // The refusal came before any write.
    EXPECT_EQ(RepeaterHolds(), ImageBytes(otherModel)) << "nothing was written";

    // --force-model lets the same program through.
    const ToolRun forced = Program(after, {"--force-model"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(RepeaterHolds(), ImageBytes(after));
}

TEST_F(SafeProgram, ABlockStoredWronglyFailsTheVerifyAndNamesItsChannel) {
    // Channels 2 and 10 make seven blocks a pass; the eleventh block taken is
    // the fourth of the second pass, the last of channel 2.
    StartSimulator(before, {"--fault", "bad-store,skip=10,count=1"});
    // No options, so the program is backed up and then verified.
    const ToolRun run = Program(after);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("differs from the one written, first in channel 2."), std::string::npos)
        << run.err;
    // The backup was made before the write, and it is kept after the verify fails.
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(run.err.find("kept in '" + backups[0].string() + "'"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kvrtest
