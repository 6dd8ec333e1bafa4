// Open failures, cancel and window close in every phase, and an engine that
// stays inert once its outcome is set.

#include <gtest/gtest.h>

#include "LinkRig.h"
#include "link/transfer/LinkTexts.h"

namespace kvrtest {
namespace {

using kvr::LinkOutcome;
using kvr::LinkState;
namespace Text = kvr::LinkText;

// When the port cannot be opened, the reason goes to the observer and no frames go out. The link
// stays Idle with outcome Open, so a later Start can still run the whole transfer.
TEST(RepeaterLinkEnding, PortThatCannotBeOpenedLeavesTheTransferStartable) {
    LinkRig rig;
    rig.port.openFailure = "no such device";
    rig.StartRead();
    ASSERT_EQ(rig.observer.unavailable, std::vector<std::string>{"no such device"});
    EXPECT_EQ(rig.link.State(), LinkState::Idle);
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Open);
    EXPECT_EQ(rig.observer.running, 0);
    EXPECT_TRUE(rig.port.frames.empty());
    EXPECT_EQ(rig.observer.Texts().back(), Text::kOpening);

    rig.port.openFailure.clear();
    // Start(4) opens port 5, one above the argument.
    rig.link.Start(4);
    EXPECT_EQ(rig.port.portNumber, 5);
    rig.repeater.Run(rig.link);
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
}

// Places a test can stop the engine in: the four awaited replies, the two pauses, or never
// starting.
enum class Phase {
    BeforeStart,
    AwaitModeAck,
    AwaitAddressAck,
    AwaitBlockAck,
    AwaitBlock,
    PauseBetweenPasses,
    FinalPause
};
// CancelThenClose calls Cancel and then Close.
enum class Ending { Cancel, WindowClose, CancelThenClose };

struct EndingCase {
    const char* name;
    Phase phase;
    Ending ending;
};
// gtest prints the case by its name rather than by its fields.
void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class RepeaterLinkEndingIn : public ::testing::TestWithParam<EndingCase> {};

// Runs the rig until it waits in `phase`, its last frame unanswered.
bool RunTo(LinkRig& rig, Phase phase) {
    // Nothing is started, so the engine is left untouched.
    if (phase == Phase::BeforeStart) return true;
    // Only a read waits for a block reply and ends with a final pause. The other phases are
    // reached while programming channel 0, which covers blocks 0 to 3 in each pass.
    if (phase == Phase::AwaitBlock || phase == Phase::FinalPause)
        rig.StartRead();
    else
        rig.StartProgram(ImageWithChannels({0}));
    // The default stop condition, a running pause timer, serves both PauseBetweenPasses and
    // FinalPause.
    std::function<bool()> reached = [&rig] { return rig.pauseTimer.running; };
    // Requiring block index 2 places the wait mid-pass rather than on the header block.
    const auto awaiting = [&rig](LinkState state) {
        return [&rig, state] { return rig.link.State() == state && rig.link.BlockIndex() == 2; };
    };
    if (phase == Phase::AwaitModeAck)
        reached = [&rig] { return rig.link.State() == LinkState::AwaitModeAck; };
    if (phase == Phase::AwaitAddressAck) reached = awaiting(LinkState::AwaitAddressAck);
    if (phase == Phase::AwaitBlockAck) reached = awaiting(LinkState::AwaitBlockAck);
    if (phase == Phase::AwaitBlock) reached = awaiting(LinkState::AwaitBlock);
    // Returning reached() lets callers assert that the phase was really hit, rather than the run
    // ending some other way.
    rig.repeater.Run(rig.link, reached);
    return reached();
}

// For each phase and ending, the outcome becomes Cancelled and both timers stop. The texts and
// port closes depend on whether the repeater had replied, and nothing afterwards sends a frame or
// reports a result.
TEST_P(RepeaterLinkEndingIn, EndsTheTransferForGood) {
    const EndingCase& c = GetParam();
    LinkRig rig;
    ASSERT_TRUE(RunTo(rig, c.phase));
    const bool started = c.phase != Phase::BeforeStart;
    // No reply has arrived before Start or while the first mode command is unanswered; every later
    // phase has had one.
    const bool replied = rig.link.ReplyReceived();
    EXPECT_EQ(replied, started && c.phase != Phase::AwaitModeAck);

    // Cleared so that only the texts produced by the ending are compared.
    rig.observer.statuses.clear();
    const std::size_t framesBefore = rig.port.frames.size();
    // WindowClose skips Cancel and Cancel skips Close, so CancelThenClose runs both.
    if (c.ending != Ending::WindowClose) rig.link.Cancel();
    if (c.ending != Ending::Cancel) rig.link.Close();

    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Cancelled);
    EXPECT_FALSE(rig.replyTimer.running);
    EXPECT_FALSE(rig.pauseTimer.running);

    std::vector<std::string> expected;
    // Cancel reports a reboot and closes the port only if the repeater had replied; otherwise it
    // reports plain cancellation.
    if (c.ending != Ending::WindowClose) {
        expected.push_back(replied ? Text::kCancelledRebooting : Text::kCancelled);
        if (replied) expected.push_back(Text::kClosing);
    }
    // Close still has a port to close if the transfer started, unless a cancel after a reply
    // already closed it.
    const bool openAfterCancel = started && !(c.ending != Ending::WindowClose && replied);
    if (c.ending != Ending::Cancel && openAfterCancel) {
        expected.push_back(Text::kClosingResetting);
        expected.push_back(Text::kClosing);
    }
    EXPECT_EQ(rig.observer.Texts(), expected);
    // The port is closed once whenever the transfer started, except after a bare Cancel before any
    // reply. The settings file exists exactly when the port was closed.
    const bool portClosed = started && (replied || c.ending != Ending::Cancel);
    EXPECT_EQ(rig.port.closes, portClosed ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(rig.settings.FilePath()), portClosed);

    // Whatever still arrives or expires does nothing: a pause that was already
    // due, a late reply time-out, the reply itself.
    rig.pauseTimer.FireLate();
    rig.replyTimer.FireLate();
    rig.port.Deliver({0x55});
    rig.port.Deliver({0xAA});
    // Start is included to show that a cancelled engine cannot be run again.
    rig.link.Start(2);
    EXPECT_EQ(rig.port.frames.size(), framesBefore);
    EXPECT_EQ(rig.observer.successes, 0);
    EXPECT_TRUE(rig.observer.failures.empty());
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Cancelled);
}

// Builds 21 cases, seven phases by three endings, named like CancelInAwaitBlock.
std::vector<EndingCase> AllEndingCases() {
    const std::pair<const char*, Phase> phases[] = {
        {"BeforeStart", Phase::BeforeStart},
        {"AwaitModeAck", Phase::AwaitModeAck},
        {"AwaitAddressAck", Phase::AwaitAddressAck},
        {"AwaitBlockAck", Phase::AwaitBlockAck},
        {"AwaitBlock", Phase::AwaitBlock},
        {"PauseBetweenPasses", Phase::PauseBetweenPasses},
        {"FinalPause", Phase::FinalPause}};
    const std::pair<const char*, Ending> endings[] = {{"Cancel", Ending::Cancel},
                                                      {"WindowClose", Ending::WindowClose},
                                                      {"CancelThenClose", Ending::CancelThenClose}};
    // The names are static because each case keeps only a c_str pointer into them. Reserving 64
    // slots for 21 names stops the vector from reallocating and moving the strings those pointers
    // refer to.
    static std::vector<std::string> names;
    names.reserve(64);
    std::vector<EndingCase> cases;
    for (const auto& [phaseName, phase] : phases)
        for (const auto& [endingName, ending] : endings) {
            names.push_back(std::string(endingName) + "In" + phaseName);
            cases.push_back({names.back().c_str(), phase, ending});
        }
    return cases;
}

// The name generator uses each case's name as the test name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, RepeaterLinkEndingIn, ::testing::ValuesIn(AllEndingCases()),
                         [](const auto& param) { return std::string(param.param.name); });

struct LossCase {
    const char* name;
    Phase phase;
    bool partlyProgrammed;  // blocks of the new configuration went out before the loss
};
void PrintTo(const LossCase& c, std::ostream* out) {
    *out << c.name;
}

class RepeaterLinkConnectionLostIn : public ::testing::TestWithParam<LossCase> {};

// Losing the port fails the transfer at once with the loss reason, closes the port once and stops
// both timers. Any later loss or expiry is ignored.
TEST_P(RepeaterLinkConnectionLostIn, EndsTheTransferAtOnceWithTheReason) {
    const LossCase& c = GetParam();
    LinkRig rig;
    ASSERT_TRUE(RunTo(rig, c.phase));
    const std::size_t framesBefore = rig.port.frames.size();

    rig.port.Lose("Input/output error");

    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Failure);
    // The failure text is kConnectionLost followed by the port's reason and a full stop.
    std::string expected = std::string(Text::kConnectionLost) + "Input/output error.";
    // A program lost after blocks went out adds the partly-programmed note after a space.
    if (c.partlyProgrammed) expected += std::string(" ") + Text::kPartlyProgrammed;
    EXPECT_EQ(rig.observer.failures, std::vector<std::string>{expected});
    EXPECT_EQ(rig.port.closes, 1);
    EXPECT_FALSE(rig.link.PortOpen());
    EXPECT_FALSE(rig.replyTimer.running);
    EXPECT_FALSE(rig.pauseTimer.running);
    // Nothing more goes out, and a second loss or a late expiry changes nothing.
    rig.port.Lose("again");
    rig.pauseTimer.FireLate();
    rig.replyTimer.FireLate();
    EXPECT_EQ(rig.port.frames.size(), framesBefore);
    EXPECT_EQ(rig.observer.failures.size(), 1u);
}

// A read never reports partial programming, and neither does a program lost while its first mode
// command is unanswered.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeaterLinkConnectionLostIn,
    ::testing::Values(LossCase{"ReadAwaitingABlock", Phase::AwaitBlock, false},
                      LossCase{"ReadInItsFinalPause", Phase::FinalPause, false},
                      LossCase{"ProgramBeforeAnyBlock", Phase::AwaitModeAck, false},
                      LossCase{"ProgramAwaitingAnAddressAck", Phase::AwaitAddressAck, true},
                      LossCase{"ProgramAwaitingABlockAck", Phase::AwaitBlockAck, true},
                      LossCase{"ProgramBetweenPasses", Phase::PauseBetweenPasses, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Once the transfer has succeeded, a later loss leaves the outcome unchanged and reports no
// failure.
TEST(RepeaterLinkEnding, ConnectionLostAfterSuccessChangesNothing) {
    LinkRig rig;
    rig.StartRead();
    rig.repeater.Run(rig.link);
    ASSERT_EQ(rig.link.Outcome(), LinkOutcome::Success);
    rig.port.Lose("gone");
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
    EXPECT_TRUE(rig.observer.failures.empty());
}

// Three reply expiries on the first mode command fail the read. The port must still be open just
// before the last expiry and closed after it, and later events change nothing.
TEST(RepeaterLinkEnding, FailureClosesThePortBeforeReportingAndThenIgnoresEverything) {
    LinkRig rig;
    bool portOpenAtFailure = true;
    rig.StartRead();
    for (int i = 0; i < 3; ++i) {
        // Captured just before the third expiry, the one that ends the transfer.
        if (i == 2) portOpenAtFailure = rig.port.isOpen;
        rig.replyTimer.Fire();
    }
    ASSERT_EQ(rig.observer.failures.size(), 1u);
    EXPECT_TRUE(portOpenAtFailure);
    EXPECT_FALSE(rig.port.isOpen);
    const auto texts = rig.observer.Texts();
    // The failure texts end with kErrorResetting then kClosing, and the settings file is written.
    EXPECT_EQ(texts[texts.size() - 2], Text::kErrorResetting);
    EXPECT_EQ(texts.back(), Text::kClosing);
    EXPECT_EQ(ReadWholeFile(rig.settings.FilePath()), "2 ");

    // A late expiry, a delivery, Cancel and Close after the failure send nothing and close nothing
    // again.
    const std::size_t frames = rig.port.frames.size();
    rig.replyTimer.FireLate();
    rig.port.Deliver({0x55});
    rig.link.Cancel();
    rig.link.Close();
    EXPECT_EQ(rig.port.frames.size(), frames);
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Failure);
    EXPECT_EQ(rig.port.closes, 1);
}

// When the port has already gone, the failure neither closes it again nor reports kErrorResetting,
// but it is still reported once.
TEST(RepeaterLinkEnding, FailureAfterThePortVanishedDoesNotCloseItAgain) {
    LinkRig rig;
    rig.StartRead();
    // The adapter was unplugged: the port reports the disconnect.
    rig.link.SetPortOpen(false);
    for (int i = 0; i < 3; ++i) rig.replyTimer.Fire();
    EXPECT_EQ(rig.port.closes, 0);
    EXPECT_FALSE(rig.observer.Saw(Text::kErrorResetting));
    EXPECT_EQ(rig.observer.failures.size(), 1u);
}

// After success, late expiries, an overlong delivery, Cancel and Close leave the outcome, the
// frames and the success count unchanged.
TEST(RepeaterLinkEnding, ExpiriesAfterSuccessDoNothing) {
    LinkRig rig;
    rig.StartRead();
    rig.repeater.Run(rig.link);
    ASSERT_EQ(rig.link.Outcome(), LinkOutcome::Success);
    const std::size_t frames = rig.port.frames.size();
    rig.replyTimer.FireLate();
    rig.pauseTimer.FireLate();
    rig.port.Deliver(Bytes(300, 0xAA));
    rig.link.Cancel();
    rig.link.Close();
    EXPECT_EQ(rig.port.frames.size(), frames);
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
    EXPECT_EQ(rig.observer.successes, 1);
}

// While the pause between program passes runs, a delivery neither sends anything nor stops the
// pause. Only the pause firing sends the second pass's mode command {0x35, 0x0A}.
TEST(RepeaterLinkEnding, DeliveryDuringThePauseIsIgnored) {
    LinkRig rig;
    rig.StartProgram(ImageWithChannels({}));
    rig.repeater.Run(rig.link, [&rig] { return rig.pauseTimer.running; });
    ASSERT_TRUE(rig.pauseTimer.running);
    const std::size_t frames = rig.port.frames.size();
    rig.port.Deliver({0x55});
    EXPECT_EQ(rig.port.frames.size(), frames);
    EXPECT_TRUE(rig.pauseTimer.running);
    rig.pauseTimer.Fire();
    EXPECT_EQ(rig.port.frames.back(), (Bytes{0x35, 0x0A}));
}

}  // namespace
}  // namespace kvrtest
