// Wrong, missing, partial and overlong replies, and how the engine retries.

#include <gtest/gtest.h>

#include <map>

#include "LinkRig.h"
#include "link/transfer/LinkTexts.h"

namespace kvrtest {
namespace {

using kvr::LinkMode;
using kvr::LinkOutcome;
namespace Text = kvr::LinkText;

// Matches every mode command, whichever of {0x37, 0x0A}, {0x36, 0x0A} or {0x35, 0x0A} it is.
bool IsModeCommand(const Bytes& f) {
    return f.size() == 2 && f[1] == 0x0A;
}
// Matches only the mode command that opens a program's second pass.
bool IsTxModeCommand(const Bytes& f) {
    return f == Bytes{0x35, 0x0A};
}
// Address frames are three bytes led by 0xBB.
bool IsAddress(const Bytes& f) {
    return f.size() == 3 && f[0] == 0xBB;
}
// Only program block frames are 257 bytes long: 256 data bytes and a checksum.
bool IsBlockFrame(const Bytes& f) {
    return f.size() == 257;
}
// The read's one-byte block request.
bool IsRequest(const Bytes& f) {
    return f == Bytes{0xAA};
}

// One fault case: which outgoing frames the repeater answers wrongly, the deliveries it gives
// instead, the retry text expected twice and the final failure text.
struct ExchangeFault {
    const char* name;
    LinkMode mode;
    bool (*frame)(const Bytes&);  // the frames answered wrongly
    std::vector<Bytes> answer;    // empty: silence until the time-out
    const char* retryText;
    const char* failure;
};
// Test names and failure output show the case's name, not its bytes.
void PrintTo(const ExchangeFault& c, std::ostream* out) {
    *out << c.name;
}

// Starts the case's transfer with the repeater answering its frames wrongly;
// a program transfer sends `image`.
void StartWithFault(LinkRig& rig, const ExchangeFault& c, const kvr::RepeaterImage& image) {
    // Returning nullopt lets the repeater answer normally, while returning deliveries replaces its
    // answer. The lambda holds c by reference, so the case must outlive the run, as GetParam's
    // reference does.
    rig.repeater.fault = [&c](const Bytes& frame) -> std::optional<std::vector<Bytes>> {
        if (c.frame(frame)) return c.answer;
        return std::nullopt;
    };
    if (c.mode == LinkMode::Read)
        rig.StartRead();
    else
        rig.StartProgram(image);
}

class RepeaterLinkExchangeFault : public ::testing::TestWithParam<ExchangeFault> {};

// Every matching frame is answered wrongly, so the first send and both resends fail and the third
// failure ends the transfer with the case's message. The channel-2 image lets a program get
// through its first pass to the second.
TEST_P(RepeaterLinkExchangeFault, ThirdConsecutiveFailureEndsTheTransfer) {
    const ExchangeFault& c = GetParam();
    LinkRig rig;
    StartWithFault(rig, c, ImageWithChannels({2}));
    rig.repeater.Run(rig.link);

    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Failure);
    ASSERT_EQ(rig.observer.failures.size(), 1u);
    EXPECT_EQ(rig.observer.failures[0], c.failure);
    int sent = 0;
    // Counts only the faulted frames. For NoReplyToSecondPassMode these are {0x35, 0x0A} frames,
    // sent after the first pass has succeeded.
    for (const Bytes& frame : rig.port.frames) sent += c.frame(frame) ? 1 : 0;
    EXPECT_EQ(sent, 3) << "the frame goes out once and is resent twice";
    int retries = 0;
    // One retry text is expected per resend, two in all.
    for (const auto& text : rig.observer.Texts()) retries += text == c.retryText ? 1 : 0;
    EXPECT_EQ(retries, 2);
    EXPECT_TRUE(rig.observer.Saw(Text::kErrorResetting));
    EXPECT_FALSE(rig.link.PortOpen());
    EXPECT_EQ(rig.port.closes, 1);
    EXPECT_EQ(rig.observer.successes, 0);
}

// A reply carrying two acknowledgements at once is refused, because an ack must arrive as one byte
// alone.
const Bytes kTwoAcks = {0xAA, 0xAA};
// Two copies of 0x55, the byte that answers a mode command; the by-hand test below delivers 0x55
// and then 0xAA to reach AwaitBlock.
const Bytes kTwoModeAcks = {0x55, 0x55};

// Silence after a mode command fails with kNoResponse on a first-pass command but with
// kNoProgrammingAck on the second pass's. A wrong or doubled reply fails with kNoCommandAck. For
// an address, a doubled ack gives kNoAddressAck and silence gives kNoAddressCommandAck.
INSTANTIATE_TEST_SUITE_P(Cases, RepeaterLinkExchangeFault,
                         ::testing::Values(ExchangeFault{"ModeAckWithExtraByte",
                                                         LinkMode::Read,
                                                         IsModeCommand,
                                                         {kTwoModeAcks},
                                                         Text::kRetryCommand,
                                                         Text::kNoCommandAck},
                                           ExchangeFault{"WrongModeAck",
                                                         LinkMode::Program,
                                                         IsModeCommand,
                                                         {{0xAA}},
                                                         Text::kRetryCommand,
                                                         Text::kNoCommandAck},
                                           ExchangeFault{"AddressAckWithExtraByte",
                                                         LinkMode::Read,
                                                         IsAddress,
                                                         {kTwoAcks},
                                                         Text::kRetryAddress,
                                                         Text::kNoAddressAck},
                                           ExchangeFault{"NoReplyToReadMode",
                                                         LinkMode::Read,
                                                         IsModeCommand,
                                                         {},
                                                         Text::kRetryCommand,
                                                         Text::kNoResponse},
                                           ExchangeFault{"NoReplyToProgramMode",
                                                         LinkMode::Program,
                                                         IsModeCommand,
                                                         {},
                                                         Text::kRetryCommand,
                                                         Text::kNoResponse},
                                           ExchangeFault{"NoReplyToSecondPassMode",
                                                         LinkMode::Program,
                                                         IsTxModeCommand,
                                                         {},
                                                         Text::kRetryCommand,
                                                         Text::kNoProgrammingAck},
                                           ExchangeFault{"NoReplyToAddress",
                                                         LinkMode::Read,
                                                         IsAddress,
                                                         {},
                                                         Text::kRetryAddress,
                                                         Text::kNoAddressCommandAck}),
                         [](const auto& param) { return std::string(param.param.name); });

// A failed block is tried again through a new address frame, whose
// acknowledgement clears the exchange's counter; the block's own count still
// ends the transfer on its third failed try.
class RepeaterLinkBlockFault : public ::testing::TestWithParam<ExchangeFault> {};

// A read of channel-0 memory and a program of an image without channels both fail on block 0, so
// no later address is ever sent.
TEST_P(RepeaterLinkBlockFault, ThirdFailedTryOfOneBlockEndsTheTransfer) {
    const ExchangeFault& c = GetParam();
    LinkRig rig;
    rig.repeater.memory = ImageWithChannels({0});
    StartWithFault(rig, c, ImageWithChannels({}));
    rig.repeater.Run(rig.link);

    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Failure);
    ASSERT_EQ(rig.observer.failures.size(), 1u);
    EXPECT_EQ(rig.observer.failures[0], c.failure);
    int sent = 0;
    for (const Bytes& frame : rig.port.frames) sent += c.frame(frame) ? 1 : 0;
    EXPECT_EQ(sent, 3) << "the block goes out once and is tried again twice";
    EXPECT_EQ(rig.AddressesSent(), (std::vector<int>{0, 0, 0}))
        << "each try starts with the address frame, as on the first";
    int retries = 0;
    for (const auto& text : rig.observer.Texts()) retries += text == c.retryText ? 1 : 0;
    EXPECT_EQ(retries, 2);
    EXPECT_FALSE(rig.link.PortOpen());
    EXPECT_EQ(rig.observer.successes, 0);
}

// A 256-byte block of 0xFF with a matching reply checksum. 256 × 0xFF = 0xFF00, whose low byte is
// 0x00, so its rejection rests on the content alone.
Bytes ErasedReply() {
    Bytes erased(256, 0xFF);
    erased.push_back(kvr::RepeaterLink::ReplyChecksum(erased.data()));
    return erased;
}

// A reply that stops after 32 bytes fails like silence, with kNoRequestResponse. A 257-byte reply
// with a wrong checksum, an erased block and a 300-byte reply all fail with kNoData. In
// BadChecksum the 256 ones sum to 0x100, low byte 0x00, against a checksum byte of 0x01.
INSTANTIATE_TEST_SUITE_P(Cases, RepeaterLinkBlockFault,
                         ::testing::Values(ExchangeFault{"BlockAckWithExtraByte",
                                                         LinkMode::Program,
                                                         IsBlockFrame,
                                                         {kTwoAcks},
                                                         Text::kRetryData,
                                                         Text::kNoDataAck},
                                           ExchangeFault{"WrongBlockAck",
                                                         LinkMode::Program,
                                                         IsBlockFrame,
                                                         {{0x15}},
                                                         Text::kRetryData,
                                                         Text::kNoDataAck},
                                           ExchangeFault{"NoReplyToBlock",
                                                         LinkMode::Program,
                                                         IsBlockFrame,
                                                         {},
                                                         Text::kRetryData,
                                                         Text::kNoDataResponse},
                                           ExchangeFault{"NoReplyToRequest",
                                                         LinkMode::Read,
                                                         IsRequest,
                                                         {},
                                                         Text::kRetryRequest,
                                                         Text::kNoRequestResponse},
                                           ExchangeFault{"ReplyStopsHalfWay",
                                                         LinkMode::Read,
                                                         IsRequest,
                                                         {Bytes(32, 0x01)},
                                                         Text::kRetryRequest,
                                                         Text::kNoRequestResponse},
                                           ExchangeFault{"BadChecksum",
                                                         LinkMode::Read,
                                                         IsRequest,
                                                         {Bytes(257, 0x01)},
                                                         Text::kRetryRequest,
                                                         Text::kNoData},
                                           ExchangeFault{"ErasedBlock",
                                                         LinkMode::Read,
                                                         IsRequest,
                                                         {ErasedReply()},
                                                         Text::kRetryRequest,
                                                         Text::kNoData},
                                           ExchangeFault{"OverlongReply",
                                                         LinkMode::Read,
                                                         IsRequest,
                                                         {Bytes(300, 0x01)},
                                                         Text::kRetryRequest,
                                                         Text::kNoData}),
                         [](const auto& param) { return std::string(param.param.name); });

// Three different failures of block 0 count toward the same limit: silence, a bad checksum and a
// 258-byte reply. The transfer ends with the message of the last one, kNoData.
TEST(RepeaterLinkFaults, BlockFailuresOfDifferentKindsAddUpAndEndWithTheLastOnesMessage) {
    LinkRig rig;
    rig.repeater.memory = ImageWithChannels({0});
    const std::vector<std::vector<Bytes>> answers = {{}, {Bytes(257, 0x01)}, {Bytes(258, 0x01)}};
    std::size_t requests = 0;
    rig.repeater.fault = [&](const Bytes& frame) -> std::optional<std::vector<Bytes>> {
        if (!IsRequest(frame)) return std::nullopt;
        // at() throws if a fourth request arrives, which fails the test.
        return answers.at(requests++);
    };
    rig.StartRead();
    rig.repeater.Run(rig.link);
    ASSERT_EQ(rig.observer.failures.size(), 1u);
    EXPECT_EQ(rig.observer.failures[0], Text::kNoData);
    EXPECT_EQ(requests, 3u);
}

// Each block fails twice before coming through. Reading all 49 blocks succeeds only if an accepted
// block resets the count, since otherwise block 1's first failure would be the third.
TEST(RepeaterLinkFaults, AnAcceptedBlockClearsTheBlockCount) {
    LinkRig rig;
    rig.repeater.memory = ImageWithChannels({0, 15});
    int failedInARow = 0;
    rig.repeater.fault = [&](const Bytes& frame) -> std::optional<std::vector<Bytes>> {
        if (!IsRequest(frame)) return std::nullopt;
        // Every block fails twice before it comes through.
        if (failedInARow < 2) {
            ++failedInARow;
            return std::vector<Bytes>{};
        }
        failedInARow = 0;
        return std::nullopt;
    };
    rig.StartRead();
    rig.repeater.Run(rig.link);
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
    EXPECT_EQ(rig.link.Image(), rig.repeater.memory);
    // The count is back to 0 after the last block.
    EXPECT_EQ(rig.link.BlockRetryCount(), 0);
}

// Silence after the read's first mode command restarts the reply timer with 2000 for the first
// send and both resends. The read then fails with a message starting with the no-response text.
TEST(RepeaterLinkFaults, NoReplyToTheFirstModeCommandResendsItTwiceAtTwoSecondIntervals) {
    LinkRig rig;
    rig.StartRead();
    for (int timeout = 0; timeout < 3; ++timeout) {
        ASSERT_TRUE(rig.replyTimer.running);
        EXPECT_EQ(rig.replyTimer.lastStart, 2000);
        rig.replyTimer.Fire();
    }
    EXPECT_EQ(rig.CountFrames({0x37, 0x0A}), 3);
    ASSERT_EQ(rig.observer.failures.size(), 1u);
    // rfind from position 0 returns 0 only when the failure text begins with this sentence.
    EXPECT_EQ(rig.observer.failures[0].rfind("The repeater failed to respond.", 0), 0u);
}

// Each mode command and address is answered with {0x00} twice before the real answer. The program
// still succeeds because each accepted reply resets the exchange counter, so no status shows more
// than two retries.
TEST(RepeaterLinkFaults, EveryExchangeMayFailTwiceBecauseAcceptedRepliesResetTheCounter) {
    LinkRig rig;
    int wrongInARow = 0;
    // wrongInARow is shared by all faulted frames and returns to 0 after each answer let through,
    // so each exchange fails exactly twice.
    rig.repeater.fault = [&wrongInARow](const Bytes& frame) -> std::optional<std::vector<Bytes>> {
        if (!IsModeCommand(frame) && !IsAddress(frame)) return std::nullopt;
        // Every mode command and address is answered wrongly twice, then rightly.
        if (wrongInARow < 2) {
            ++wrongInARow;
            return std::vector<Bytes>{{0x00}};
        }
        wrongInARow = 0;
        return std::nullopt;
    };
    // Channel 1's blocks 4 to 6 plus the header give both passes addresses to fault.
    rig.StartProgram(ImageWithChannels({1}));
    rig.repeater.Run(rig.link);
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
    int highest = 0;
    for (const auto& status : rig.observer.statuses) highest = std::max(highest, status.retryCount);
    EXPECT_EQ(highest, 2);
}

// The first reply to block 0 is an erased block with a valid checksum. The engine rejects it,
// resends address 0 and requests again, and the second, normal reply lets the read complete.
TEST(RepeaterLinkFaults, ErasedBlockIsRejectedAndRequestedAgain) {
    LinkRig rig;
    rig.repeater.memory = ImageWithChannels({0});
    int requests = 0;
    rig.repeater.fault = [&](const Bytes& frame) -> std::optional<std::vector<Bytes>> {
        // Only the first request is faulted; later ones get the repeater's normal reply.
        if (!IsRequest(frame) || ++requests > 1) return std::nullopt;
        Bytes erased(256, 0xFF);
        erased.push_back(kvr::RepeaterLink::ReplyChecksum(erased.data()));  // 0x00
        EXPECT_EQ(erased.back(), 0x00);
        return std::vector<Bytes>{erased};
    };
    rig.StartRead();
    rig.repeater.Run(rig.link);
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
    // Address 0 goes out twice, for the first try and the retry, before block 1's address.
    EXPECT_EQ(rig.AddressesSent()[0], 0);
    EXPECT_EQ(rig.AddressesSent()[1], 0);
    EXPECT_EQ(rig.AddressesSent()[2], 1);
    EXPECT_TRUE(rig.observer.Saw(Text::kRetryRequest));
    EXPECT_EQ(rig.link.Image(), rig.repeater.memory);
}

// One way of splitting a block reply into deliveries, and whether the test expects it accepted.
struct ReplyShape {
    const char* name;
    std::vector<std::size_t> pieces;  // delivery sizes; bytes past 257 are extra
    bool accepted;
};
void PrintTo(const ReplyShape& c, std::ostream* out) {
    *out << c.name;
}

class RepeaterLinkReplyShape : public ::testing::TestWithParam<ReplyShape> {};

// The first request's reply is the correct 257 bytes, padded with 0x33 to 2000 and cut into the
// case's pieces. Exactly 257 bytes in any split are accepted, while any surplus makes the engine
// request the block again through address 0.
TEST_P(RepeaterLinkReplyShape, BlockReplyIsGatheredOverDeliveries) {
    const ReplyShape& c = GetParam();
    LinkRig rig;
    rig.repeater.memory = ImageWithChannels({0});
    int requests = 0;
    rig.repeater.fault = [&](const Bytes& frame) -> std::optional<std::vector<Bytes>> {
        if (!IsRequest(frame) || ++requests > 1) return std::nullopt;
        Bytes whole = rig.repeater.BlockReply(rig.repeater.CurrentBlock());
        // The padding supplies the extra bytes for overlong shapes, so a case's pieces must total
        // no more than 2000.
        whole.resize(2000, 0x33);
        std::vector<Bytes> deliveries;
        std::size_t at = 0;
        for (std::size_t size : c.pieces) {
            deliveries.emplace_back(whole.begin() + static_cast<std::ptrdiff_t>(at),
                                    whole.begin() + static_cast<std::ptrdiff_t>(at + size));
            at += size;
        }
        return deliveries;
    };
    rig.StartRead();
    rig.repeater.Run(rig.link);
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
    EXPECT_EQ(rig.link.Image(), rig.repeater.memory);
    const auto addresses = rig.AddressesSent();
    EXPECT_EQ(addresses[1], c.accepted ? 1 : 0) << "a rejected block is requested again";
    EXPECT_EQ(rig.observer.Saw(Text::kRetryRequest), !c.accepted);
}

// OverlongInPieces totals 200 + 58 = 258, one byte past the reply, so surplus is caught across
// deliveries as well as within one.
INSTANTIATE_TEST_SUITE_P(Cases, RepeaterLinkReplyShape,
                         ::testing::Values(ReplyShape{"Whole", {257}, true},
                                           ReplyShape{"ThreePieces", {100, 100, 57}, true},
                                           ReplyShape{"ByteByByte",
                                                      std::vector<std::size_t>(257, 1), true},
                                           ReplyShape{"Overlong", {258}, false},
                                           ReplyShape{"OverlongInPieces", {200, 58}, false},
                                           ReplyShape{"FarTooLong", {2000}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// A reply whose one nonzero data byte is 1 and whose checksum byte is 0xFF is refused, because the
// reply is checked against the plain sum 0x01. The block is requested again and the read then
// succeeds.
TEST(RepeaterLinkFaults, WrongReplyChecksumIsRejected) {
    LinkRig rig;
    int requests = 0;
    rig.repeater.fault = [&](const Bytes& frame) -> std::optional<std::vector<Bytes>> {
        if (!IsRequest(frame) || ++requests > 1) return std::nullopt;
        // The negated sum is what the host sends, not what the repeater returns.
        Bytes reply(257, 0);
        reply[0] = 1;
        reply.back() = 0xFF;
        return std::vector<Bytes>{reply};
    };
    rig.StartRead();
    rig.repeater.Run(rig.link);
    // The second address is 0 again, the retry of the refused block.
    EXPECT_EQ(rig.AddressesSent()[1], 0);
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
}

// Drives the engine by hand: 0x55 answers the mode command and 0xAA the address, leaving the
// engine awaiting block 0.
TEST(RepeaterLinkFaults, EveryPartOfABlockReplyRestartsTheReplyTimer) {
    LinkRig rig;
    rig.StartRead();
    rig.port.Deliver({0x55});
    rig.port.Deliver({0xAA});
    ASSERT_EQ(rig.link.State(), kvr::LinkState::AwaitBlock);
    for (int piece = 0; piece < 2; ++piece) {
        // Cleared so that the check below proves this delivery restarted the timer.
        rig.replyTimer.running = false;
        // 100 and then 200 of the 257 bytes have arrived, so the engine keeps awaiting the rest of
        // the block.
        rig.port.Deliver(Bytes(100, 0x01));
        EXPECT_TRUE(rig.replyTimer.running) << "piece " << piece;
        EXPECT_EQ(rig.replyTimer.lastStart, 2000);
        EXPECT_EQ(rig.link.State(), kvr::LinkState::AwaitBlock);
    }
    // The rest never comes: the block is requested again through its address.
    const std::size_t framesBefore = rig.port.frames.size();
    // The expiry counts as a failed request: address 0 goes out again and the engine awaits its
    // ack.
    rig.replyTimer.Fire();
    EXPECT_TRUE(rig.observer.Saw(Text::kRetryRequest));
    ASSERT_GT(rig.port.frames.size(), framesBefore);
    EXPECT_EQ(rig.port.frames[framesBefore], (Bytes{0xBB, 0x00, 0x00}));
    EXPECT_EQ(rig.link.State(), kvr::LinkState::AwaitAddressAck);
}

// Before Start, a delivery only sets the reply flag; the link stays Idle and sends nothing.
TEST(RepeaterLinkFaults, DeliveryBeforeStartOnlyMarksAReply) {
    LinkRig rig;
    rig.link.SetMode(LinkMode::Read);
    rig.port.Deliver({0x55});
    EXPECT_TRUE(rig.link.ReplyReceived());
    EXPECT_EQ(rig.link.State(), kvr::LinkState::Idle);
    EXPECT_TRUE(rig.port.frames.empty());
}

}  // namespace
}  // namespace kvrtest
