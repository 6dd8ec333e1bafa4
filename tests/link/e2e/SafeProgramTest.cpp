// kvrtool program keeps the repeater's configuration before writing, refuses
// a repeater of another model, and reads back what it wrote.

#include <gtest/gtest.h>

#include <filesystem>

#include "ConfigurationImages.h"
#include "LinkToolFixture.h"
#include "image/ImageCodec.h"
#include "model/RepeaterSystem.h"

namespace kvrtest {
namespace {

class SafeProgram : public LinkEndToEnd {
  protected:
    std::filesystem::path BackupFolder() const { return dir / "data" / "kvrprog" / "backups"; }
    std::vector<std::filesystem::path> Backups() const {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(BackupFolder(), error))
            files.push_back(entry.path());
        return files;
    }
    std::string RepeaterHolds() {
        const ToolRun read = Read("held.rpt");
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
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadWholeFile(backups[0]), ImageBytes(before));
    EXPECT_EQ(backups[0].filename().string().rfind("KVR-A1-", 0), 0u) << backups[0];
    EXPECT_NE(run.err.find("Backing up..."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Verifying..."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("verified by reading it back"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(backups[0].string()), std::string::npos) << run.err;
    EXPECT_EQ(RepeaterHolds(), ImageBytes(after));

    // The backup restores the repeater to what it held.
    const ToolRun restore = RunTool(
        dir, {"program", "--port", simulator->Device(), "--no-backup", backups[0].string()});
    ASSERT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(RepeaterHolds(), ImageBytes(before));
}

TEST_F(SafeProgram, TheBackupGoesWhereAskedAndNowhereWhenNotWanted) {
    StartSimulator(before);
    const std::string chosen = (dir / "mine.rpt").string();
    ASSERT_EQ(Program(after, {"--backup", chosen}).status, 0);
    EXPECT_EQ(ReadWholeFile(chosen), ImageBytes(before));
    ASSERT_EQ(Program(before, {"--no-backup", "--no-verify"}).status, 0);
    EXPECT_TRUE(Backups().empty());
    EXPECT_EQ(RunTool(dir, {"program", "--port", "x", "--backup", chosen, "--no-backup",
                            (dir / "program.rpt").string()})
                  .status,
              2);
}

TEST_F(SafeProgram, ARepeaterOfAnotherModelIsNotWrittenUnlessForced) {
    const auto otherModel = ConfigurationImage("KVR-B0", {2}, "VHF");
    StartSimulator(otherModel);
    const ToolRun refused = Program(after);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("KVR-B1"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("KVR-A1"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--force-model"), std::string::npos) << refused.err;
    EXPECT_EQ(RepeaterHolds(), ImageBytes(otherModel)) << "nothing was written";

    const ToolRun forced = Program(after, {"--force-model"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(RepeaterHolds(), ImageBytes(after));
}

TEST_F(SafeProgram, ABlockStoredWronglyFailsTheVerifyAndNamesItsChannel) {
    // Channels 2 and 10 make seven blocks a pass; the eleventh block taken is
    // the fourth of the second pass, the last of channel 2.
    StartSimulator(before, {"--fault", "bad-store,skip=10,count=1"});
    const ToolRun run = Program(after);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("differs from the one written, first in channel 2."), std::string::npos)
        << run.err;
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(run.err.find("kept in '" + backups[0].string() + "'"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kvrtest
