// A program transfer with a backup before and a verify after it: three
// ordinary conversations on one port, seen as one job.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>

#include "ConfigurationImages.h"
#include "LinkRig.h"
#include "TempDir.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"
#include "link/history/BackupFolder.h"
#include "link/transfer/LinkTexts.h"
#include "link/transfer/TransferJob.h"

namespace kvrtest {
namespace {

using kvr::LinkOutcome;
using kvr::ProgramSafety;
namespace Text = kvr::LinkText;

// Stands in for the job's host: it records each model question and answers with writeOtherModel,
// keeps backups in memory or in a real BackupFolder, and can throw from KeepBackup or stop the job
// just before its write, so each test steers one decision.
class FakeHost : public kvr::TransferJobHost {
  public:
    bool ConfirmOtherModel(const std::string& question) override {
        questions.push_back(question);
        return writeOtherModel;
    }
    std::string KeepBackup(const kvr::RepeaterImage& image, const std::string& model) override {
        // A non-empty failure makes the backup throw FileError, as a full disk would, before
        // anything is kept.
        if (!failure.empty()) throw kvr::FileError(failure);
        if (folder != nullptr) return folder->Keep(image, model, keptAt);
        backups.push_back(image);
        models.push_back(model);
        // Without a folder, every backup reports this one fixed path, which the tests look for in
        // BackupPath and in failure texts.
        return "/backups/KVR-A1-20261215-120000.rpt";
    }

    std::optional<kvr::JobStop> BeforeWrite() override {
        ++writesAsked;
        // Taking the mode commands sent so far shows which conversations had already run when the
        // host was asked; modesSent may be unset, and then an empty string is stored.
        modesBeforeWrite = modesSent ? modesSent() : "";
        return stopBeforeWrite;
    }

    bool writeOtherModel = false;
    int writesAsked = 0;
    std::optional<kvr::JobStop> stopBeforeWrite;
    std::function<std::string()> modesSent;
    std::string modesBeforeWrite;  // the mode commands sent when the write was asked for
    std::string failure;           // non-empty: the backup cannot be kept
    // When set, backups go there as at `keptAt`.
    const kvr::BackupFolder* folder = nullptr;
    std::time_t keptAt = 0;
    std::vector<std::string> questions;
    std::vector<kvr::RepeaterImage> backups;
    std::vector<std::string> models;
};

struct JobRig {
    StubPort port;
    StubTimer replyTimer;
    StubTimer pauseTimer;
    RecordingObserver observer;
    FakeHost host;
    // Members initialise in declaration order, so the port, timers, observer and host exist before
    // the job and the repeater bind to them.
    kvr::TransferJob job{port, replyTimer, pauseTimer, observer, nullptr, &host};
    ScriptedRepeater repeater{port, replyTimer, pauseTimer};

    void Program(const kvr::RepeaterImage& image, ProgramSafety safety) {
        job.SetImage(image);
        job.SetMode(kvr::LinkMode::Program);
        job.SetSafety(safety);
        job.Start(0);
        // The whole job plays out inside this call, every conversation of it, because the tests
        // check its outcome right after.
        repeater.Run(job.Link());
    }
    // The mode commands sent, in order: "7" reads, "6" and "5" program.
    std::string ModeCommands() const {
        std::string modes;
        // Only two-byte frames ending in 0x0A count as mode commands; their first byte is kept as
        // a character, so a backup, two program passes and a verify read "7657".
        for (const Bytes& frame : port.frames)
            if (frame.size() == 2 && frame[1] == 0x0A) modes += static_cast<char>(frame[0]);
        return modes;
    }
};

// Safety {true, true} asks for both the backup and the verify; each of the three conversations
// opens and closes the port on its own, hence three closes.
TEST(TransferJob, BacksUpProgramsAndVerifiesInThreeOrdinaryConversations) {
    JobRig rig;
    const auto before = ConfigurationImage("KVR-A1", {0, 5}, "OLD");
    const auto image = ConfigurationImage("KVR-A1", {1, 2}, "NEW");
    rig.repeater.memory = before;
    rig.Program(image, {true, true});

    EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Success);
    EXPECT_EQ(rig.observer.successes, 1);
    EXPECT_EQ(rig.observer.running, 1);
    EXPECT_EQ(rig.ModeCommands(), "7657") << "read, two program passes, read";
    ASSERT_EQ(rig.host.backups.size(), 1u);
    // The backup holds what the repeater held before the write, not the new image.
    EXPECT_TRUE(rig.host.backups[0] == before);
    EXPECT_EQ(rig.job.BackupPath(), "/backups/KVR-A1-20261215-120000.rpt");
    EXPECT_TRUE(rig.job.Verified());
    EXPECT_TRUE(rig.host.questions.empty());
    // -1 means no written block differs between the image and the repeater's memory after the job.
    EXPECT_EQ(kvr::TransferJob::FirstDifferingBlock(image, rig.repeater.memory), -1);
    EXPECT_EQ(rig.port.closes, 3) << "the port closes after each conversation";

    // One progress from 0 to 100 over the whole job.
    ASSERT_FALSE(rig.observer.progress.empty());
    // Progress must only rise across all three conversations, never restarting at zero for each
    // one.
    EXPECT_TRUE(std::is_sorted(rig.observer.progress.begin(), rig.observer.progress.end()));
    EXPECT_EQ(rig.observer.progress.back(), 100);
    // The reads say what they are for; the end says "Done.".
    const auto texts = rig.observer.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), Text::kBackingUp), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), Text::kVerifying), texts.end());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(Text::kDone)), 1);
    EXPECT_EQ(texts.back(), Text::kDone);
    // The backing-up text must come before the program mode is set, which shows the backup read
    // precedes the write.
    EXPECT_LT(std::find(texts.begin(), texts.end(), Text::kBackingUp),
              std::find(texts.begin(), texts.end(), Text::kSettingProgramMode));
}

TEST(TransferJob, WithoutSafetyStepsItIsThePlainProgramTransfer) {
    JobRig rig;
    rig.Program(ConfigurationImage("KVR-A1", {1}), {false, false});
    EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Success);
    // With both safety steps off, only the two program passes go out, with no read before or after
    // them.
    EXPECT_EQ(rig.ModeCommands(), "65");
    EXPECT_TRUE(rig.host.backups.empty());
    EXPECT_FALSE(rig.job.Verified());
}

struct ModelCase {
    const char* name;
    bool writeAnyway;
};
void PrintTo(const ModelCase& c, std::ostream* out) {
    *out << c.name;
}

class TransferJobOtherModel : public ::testing::TestWithParam<ModelCase> {};

// The question must name both the model the repeater reports and the image's model; refusing fails
// the job after the read alone, with no block written and no backup kept, while accepting carries
// on through backup, write and verify.
TEST_P(TransferJobOtherModel, AsksBeforeWritingAndWritesNothingWhenRefused) {
    const ModelCase& c = GetParam();
    JobRig rig;
    // With no channel in use a KVR-B0's header is all zeros: a blank repeater.
    rig.repeater.memory = ConfigurationImage("KVR-B0", {0});
    rig.host.writeOtherModel = c.writeAnyway;
    rig.Program(ConfigurationImage("KVR-A1", {3}), {true, true});

    ASSERT_EQ(rig.host.questions.size(), 1u);
    EXPECT_NE(rig.host.questions[0].find("KVR-B1"), std::string::npos) << rig.host.questions[0];
    EXPECT_NE(rig.host.questions[0].find("KVR-A1"), std::string::npos) << rig.host.questions[0];
    if (c.writeAnyway) {
        EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Success);
        EXPECT_EQ(rig.ModeCommands(), "7657");
        return;
    }
    EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Failure);
    EXPECT_TRUE(rig.repeater.blocksWritten.empty());
    EXPECT_EQ(rig.ModeCommands(), "7");
    ASSERT_EQ(rig.observer.failures.size(), 1u);
    // rfind with position 0 can only match at the start, so this checks that the failure text
    // begins with the phrase.
    EXPECT_EQ(rig.observer.failures[0].rfind("Nothing was written", 0), 0u);
    EXPECT_TRUE(rig.host.backups.empty()) << "no backup of a repeater that is left alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, TransferJobOtherModel,
                         ::testing::Values(ModelCase{"Refused", false},
                                           ModelCase{"WrittenAnyway", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Each case records the modes sent at the moment BeforeWrite is called: with a backup only the
// read "7" has gone out, without one nothing has, and a stop ends the job there before any program
// command.
TEST(TransferJob, TheHostIsAskedOnceRightBeforeTheWritesFirstFrame) {
    const struct {
        const char* what;
        ProgramSafety safety;
        std::optional<kvr::JobStop> stop;
        const char* modes;
    } cases[] = {
        {"after the backup", {true, true}, std::nullopt, "7657"},
        {"without a backup", {false, false}, std::nullopt, "65"},
        {"stopped: a failure", {true, true}, kvr::JobStop{"No history.", false}, "7"},
        {"stopped: the operator's cancel", {false, true}, kvr::JobStop{"Not now.", true}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JobRig rig;
        rig.repeater.memory = ConfigurationImage("KVR-A1", {0});
        rig.host.stopBeforeWrite = c.stop;
        rig.host.modesSent = [&rig] { return rig.ModeCommands(); };
        rig.Program(ConfigurationImage("KVR-A1", {1}), c.safety);
        EXPECT_EQ(rig.host.writesAsked, 1);
        EXPECT_EQ(rig.ModeCommands(), c.modes);
        EXPECT_EQ(rig.host.modesBeforeWrite, c.safety.backup ? "7" : "");
        // WriteBegan is true exactly when the host did not stop the job.
        EXPECT_EQ(rig.job.WriteBegan(), !c.stop);
        if (!c.stop) {
            EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Success);
            continue;
        }
        EXPECT_TRUE(rig.repeater.blocksWritten.empty());
        EXPECT_EQ(rig.job.Reason(), c.stop->message);
        // A stop chosen by the operator ends as Cancelled and any other stop as Failure; in both
        // cases the stop's message becomes the job's reason.
        EXPECT_EQ(rig.job.Outcome(),
                  c.stop->chosen ? LinkOutcome::Cancelled : LinkOutcome::Failure);
        // An observer that tells no cancel apart hears of it as a failure.
        EXPECT_EQ(rig.observer.failures, std::vector<std::string>{c.stop->message});
        // Every stop path must leave the port closed.
        EXPECT_EQ(rig.port.isOpen, false);
    }
}

TEST(TransferJob, ABackupThatCannotBeKeptStopsBeforeWriting) {
    JobRig rig;
    rig.repeater.memory = ConfigurationImage("KVR-A1", {});
    // Safety {true, false} means a backup but no verify; the thrown FileError's text has to reach
    // the one failure the observer hears.
    rig.host.failure = "Cannot write 'x': No space left on device.";
    rig.Program(ConfigurationImage("KVR-A1", {1}), {true, false});
    EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Failure);
    EXPECT_TRUE(rig.repeater.blocksWritten.empty());
    EXPECT_EQ(rig.ModeCommands(), "7") << "not even the program command went out";
    ASSERT_EQ(rig.observer.failures.size(), 1u);
    EXPECT_NE(rig.observer.failures[0].find("No space left on device"), std::string::npos);
}

// A repeater never programmed holds zeros, which decode as the model of index
// 0: it holds no configuration of any model, so nothing is asked.
TEST(TransferJob, ABlankRepeaterIsWrittenWithoutAModelQuestion) {
    JobRig rig;
    // Zeroed memory is what the job must treat as blank: it still keeps a backup and verifies, but
    // asks no question.
    rig.repeater.memory.fill(0);
    rig.Program(ConfigurationImage("KVR-A1", {1}), {true, true});
    EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Success);
    EXPECT_TRUE(rig.host.questions.empty());
    EXPECT_TRUE(rig.job.RepeaterWasBlank());
    EXPECT_EQ(rig.host.backups.size(), 1u);
    EXPECT_TRUE(rig.job.Verified());
}

TEST(TransferJob, ABackupFolderWithEveryNameTakenStopsBeforeWriting) {
    TempDir dir;
    const kvr::BackupFolder folder(dir.Path());
    JobRig rig;
    rig.host.folder = &folder;
    // The backup is kept as at this second, the same second the names below are taken for.
    rig.host.keptAt = std::time(nullptr);
    const auto held = ConfigurationImage("KVR-A1", {0});
    // Every name of that second is taken.
    std::string base = folder.Keep(held, "KVR-A1", rig.host.keptAt);
    base.resize(base.size() - 4);
    // Empty files under every suffix leave the folder no free name, so the job's own Keep must
    // fail.
    for (int n = 2; n <= 999; ++n) WriteWholeFile(base + "-" + std::to_string(n) + ".rpt", "");
    rig.repeater.memory = held;
    rig.Program(ConfigurationImage("KVR-A1", {1}), {true, true});
    EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Failure);
    EXPECT_EQ(rig.ModeCommands(), "7");
    // The failed backup stops the job after the read, so the repeater still holds exactly what it
    // held before.
    EXPECT_TRUE(rig.repeater.memory == held);
    ASSERT_EQ(rig.observer.failures.size(), 1u);
    EXPECT_NE(rig.observer.failures[0].find("is taken"), std::string::npos)
        << rig.observer.failures[0];
}

TEST(TransferJob, AVerifyThatFindsADifferenceNamesTheChannelAndTheBackup) {
    JobRig rig;
    rig.repeater.memory = ConfigurationImage("KVR-A1", {});
    // The repeater stores one block of channel 3 wrongly.
    rig.repeater.StoreBlockWrongly(8);
    rig.Program(ConfigurationImage("KVR-A1", {0, 2, 4}), {true, true});
    EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Failure);
    EXPECT_FALSE(rig.job.Verified());
    ASSERT_EQ(rig.observer.failures.size(), 1u);
    EXPECT_EQ(rig.observer.failures[0],
              "The configuration read back from the repeater differs from the one written, "
              "first in channel 3. The configuration the repeater held before is kept in "
              "'/backups/KVR-A1-20261215-120000.rpt'.");
}

TEST(TransferJob, AFailedProgramAfterTheBackupNamesTheBackup) {
    JobRig rig;
    rig.repeater.memory = ConfigurationImage("KVR-A1", {});
    // The hook answers the program command with no frames at all; returning nullopt lets every
    // other frame get the normal reply, so the backup read before it succeeds.
    rig.repeater.fault = [](const Bytes& frame) -> std::optional<std::vector<Bytes>> {
        if (frame == Bytes{0x36, 0x0A}) return std::vector<Bytes>{};  // silent to "program"
        return std::nullopt;
    };
    rig.Program(ConfigurationImage("KVR-A1", {1}), {true, true});
    EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Failure);
    ASSERT_EQ(rig.observer.failures.size(), 1u);
    // The failure starts with the no-response text and, because the backup was already kept, also
    // says where it is.
    EXPECT_EQ(rig.observer.failures[0].rfind(Text::kNoResponse, 0), 0u);
    EXPECT_NE(rig.observer.failures[0].find("kept in '/backups/"), std::string::npos);
}

TEST(TransferJob, APortThatWentAwayAfterTheBackupIsNamedInTheSystemsWords) {
    JobRig rig;
    rig.repeater.memory = ConfigurationImage("KVR-A1", {});
    // The backup's conversation opens the port; the program's open fails.
    rig.port.failFromOpen = 2;
    rig.port.openFailure =
        "The serial device 'COM7' does not exist. Check that the adapter is "
        "plugged in, or pick another port.";
    rig.Program(ConfigurationImage("KVR-A1", {1}), {true, true});
    EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Failure);
    ASSERT_EQ(rig.observer.failures.size(), 1u);
    // The system's own message must lead the failure text, and the generic port-unavailable text
    // must not appear in it at all.
    EXPECT_EQ(rig.observer.failures[0].rfind(rig.port.openFailure, 0), 0u)
        << rig.observer.failures[0];
    EXPECT_EQ(rig.observer.failures[0].find(Text::kPortUnavailable), std::string::npos)
        << rig.observer.failures[0];
    EXPECT_NE(rig.observer.failures[0].find("kept in '/backups/"), std::string::npos);
}

TEST(TransferJob, CancelDuringTheVerifyEndsTheJob) {
    JobRig rig;
    rig.job.SetImage(ConfigurationImage("KVR-A1", {1}));
    rig.job.SetMode(kvr::LinkMode::Program);
    rig.job.SetSafety({false, true});
    rig.job.Start(0);
    // The predicate stops Run as soon as the verify read is waiting for a block, so the cancel
    // lands in the middle of a conversation.
    rig.repeater.Run(rig.job.Link(), [&rig] {
        return rig.job.Phase() == kvr::TransferPhase::Verify &&
               rig.job.Link().State() == kvr::LinkState::AwaitBlock;
    });
    ASSERT_EQ(rig.job.Phase(), kvr::TransferPhase::Verify);
    rig.job.Cancel();
    EXPECT_EQ(rig.job.Outcome(), LinkOutcome::Cancelled);
    EXPECT_FALSE(rig.job.Link().PortOpen());
    // Running the repeater again after the cancel checks that a late reply cannot report a success
    // or failure on top of it.
    rig.repeater.Run(rig.job.Link());
    EXPECT_EQ(rig.observer.successes, 0);
    EXPECT_TRUE(rig.observer.failures.empty());
}

// Only the header and present channels are compared: the offsets count a 256-byte header plus 768
// bytes per channel record, so 256 + 768*2 + 700 lies in channel 3 and gives block 9, while
// channel 6, absent from the image, is not compared.
TEST(TransferJob, WrittenBlocksAreTheHeaderAndThePresentChannels) {
    const auto written = ConfigurationImage("KVR-A1", {2});
    struct Case {
        int spoiledByte;
        int expectedBlock;
    };
    const Case cases[] = {
        {5, 0},                    // the header
        {256 + 768 * 2 + 700, 9},  // channel 3's last block
        {256 + 768 * 5, -1},       // channel 6 is not written: not compared
    };
    for (const Case& c : cases) {
        auto readBack = written;
        // XOR with 0xFF flips all eight bits, so the spoiled byte always differs from the written
        // one.
        readBack[static_cast<std::size_t>(c.spoiledByte)] ^= 0xFF;
        EXPECT_EQ(kvr::TransferJob::FirstDifferingBlock(written, readBack), c.expectedBlock)
            << c.spoiledByte;
    }
    EXPECT_EQ(kvr::TransferJob::BlockOwner(0), "the system settings");
    EXPECT_EQ(kvr::TransferJob::BlockOwner(9), "channel 3");
}

}  // namespace
}  // namespace kvrtest
