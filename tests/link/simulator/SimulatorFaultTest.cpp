// The faults the simulated repeater injects: what each does to a reply, which
// replies it hits and how its count runs down.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "HostFrames.h"
#include "link/simulator/RepeaterSimulator.h"
#include "link/simulator/SimulatorFaults.h"

namespace {

using kvr::RepeaterImage;
using kvr::RepeaterSimulator;
using kvr::SimExchange;
using kvr::SimReply;
using kvr::SimReplyKind;
using namespace simtest;

RepeaterSimulator WithRules(const std::vector<std::string>& rules,
                            const RepeaterImage& image = PatternImage()) {
    // ParseFaultRule throws std::invalid_argument on text it rejects, so a mistyped rule fails the
    // test before the simulator is built.
    std::vector<kvr::SimFaultRule> parsed;
    for (const std::string& rule : rules) parsed.push_back(kvr::ParseFaultRule(rule));
    return RepeaterSimulator(image, parsed);
}

// The reply to one frame that completes one exchange.
std::optional<SimReply> ReplyTo(RepeaterSimulator& sim, const Bytes& frame,
                                std::chrono::milliseconds now = {}) {
    // This returns the last exchange's reply, which is nullopt when the simulator stays silent and
    // also when no exchange completed.
    const std::vector<SimExchange> exchanges = sim.Receive(frame, now);
    EXPECT_EQ(exchanges.size(), 1u);
    return exchanges.empty() ? std::nullopt : exchanges.back().reply;
}

std::optional<Bytes> BytesOf(const std::optional<SimReply>& reply) {
    // Only the bytes are kept and the delay and piece settings are dropped, so a slowed or split
    // reply compares equal to an untouched one.
    if (!reply) return std::nullopt;
    return reply->bytes;
}

using Change = std::function<std::optional<Bytes>(Bytes)>;

// Each Change maps the correct reply bytes to what a faulted reply should hold, with nullopt
// meaning no reply at all.
const Change kDrop = [](Bytes) { return std::optional<Bytes>(); };
Change Replace(std::uint8_t byte) {
    return [byte](Bytes) { return std::optional<Bytes>(Bytes{byte}); };
}
// This doubles the first byte only, as used on one-byte acknowledgements.
const Change kTwice = [](Bytes b) { return std::optional<Bytes>(Bytes{b[0], b[0]}); };
const Change kSumPlusOne = [](Bytes b) {
    b.back() = static_cast<std::uint8_t>(b.back() + 1);
    return std::optional<Bytes>(b);
};
// Every data byte is 0xFF, followed by 0x00 as the plain sum of such a block, so the all-ff fault
// still carries a matching checksum.
const Change kAllFF = [](Bytes) {
    Bytes b(kvr::kBlockSize, 0xFF);
    b.push_back(0x00);
    return std::optional<Bytes>(b);
};
// Zero bytes are appended after the checksum.
Change Longer(std::size_t extra) {
    return [extra](Bytes b) {
        b.insert(b.end(), extra, 0x00);
        return std::optional<Bytes>(b);
    };
}

// Three reads of block 4, each an address frame and a block request after one
// mode command. Every reply of the rule's kind is changed exactly on the rounds
// marked; every other reply is untouched.
TEST(SimulatorFaults, EachFaultChangesTheRepliesItHitsAndCountsDown) {
    struct Case {
        const char* rule;
        SimReplyKind kind;
        std::vector<bool> hits;  // per reply of `kind`, in order
        Change change;
    };
    // count=2 faults the first two replies of the kind, every=2 every second one, and
    // skip=1,count=1 only the second. Without on=, double-ack hits the mode ack, the first
    // acknowledgement of a round, and with count=1 nothing after it.
    const Case cases[] = {
        {"no-reply,on=mode-ack,count=2", SimReplyKind::ModeAck, {true, true, false, false}, kDrop},
        {"no-reply,on=block-reply,every=2",
         SimReplyKind::BlockReply,
         {false, true, false, true},
         kDrop},
        {"no-reply,on=address-ack,skip=1,count=1",
         SimReplyKind::AddressAck,
         {false, true, false, false},
         kDrop},
        {"wrong-ack,on=mode-ack,count=1", SimReplyKind::ModeAck, {true, false}, Replace(0xAA)},
        {"wrong-ack,on=address-ack,count=1",
         SimReplyKind::AddressAck,
         {true, false, false},
         Replace(0x55)},
        {"wrong-ack,on=address-ack,byte=0x00,count=2",
         SimReplyKind::AddressAck,
         {true, true, false},
         Replace(0x00)},
        {"double-ack,on=address-ack,every=2,count=1",
         SimReplyKind::AddressAck,
         {false, true, false, false},
         kTwice},
        {"double-ack,count=1", SimReplyKind::ModeAck, {true, false}, kTwice},
        {"bad-checksum,count=2", SimReplyKind::BlockReply, {true, true, false}, kSumPlusOne},
        {"all-ff,count=1", SimReplyKind::BlockReply, {true, false, false}, kAllFF},
        {"overlong,count=1", SimReplyKind::BlockReply, {true, false}, Longer(1)},
        {"overlong,extra=3,every=2",
         SimReplyKind::BlockReply,
         {false, true, false, true},
         Longer(3)},
    };
    const RepeaterImage image = PatternImage();
    for (const Case& c : cases) {
        RepeaterSimulator sim = WithRules({c.rule}, image);
        // nth counts only replies of the case's kind; replies of other kinds are checked against
        // their correct bytes.
        std::size_t nth = 0;
        const auto expect = [&](SimReplyKind kind, const Bytes& frame, const Bytes& right) {
            const std::optional<Bytes> got = BytesOf(ReplyTo(sim, frame));
            if (kind != c.kind) {
                EXPECT_EQ(got, right) << c.rule << ": an untouched " << kvr::ReplyKindName(kind);
                return;
            }
            // Past the end of hits, a reply counts as untouched.
            const bool hit = nth < c.hits.size() && c.hits[nth];
            EXPECT_EQ(got, hit ? c.change(right) : right) << c.rule << ": reply " << nth + 1;
            ++nth;
        };
        // Each round is a mode command, an address of block 4 and a block request, repeated until
        // every listed hit has been checked.
        while (nth < c.hits.size()) {
            expect(SimReplyKind::ModeAck, kReadMode, {0x55});
            expect(SimReplyKind::AddressAck, Address(4), {0xAA});
            // A dropped address ack leaves no address to serve a request.
            if (c.kind == SimReplyKind::AddressAck && c.change(Bytes{0xAA}) != Bytes{0xAA} &&
                c.hits[nth - 1]) {
                // Every address-ack change alters the 0xAA, so the request is skipped whenever the
                // ack just checked was hit. c.hits[nth - 1] refers to that ack because expect has
                // already advanced nth.
                continue;
            }
            expect(SimReplyKind::BlockReply, kRequest, BlockReply(image, 4));
        }
    }
}

TEST(SimulatorFaults, SplitAndSlowShapeTheDeliveryAndCountDown) {
    using std::chrono::milliseconds;
    RepeaterSimulator sim = WithRules(
        {"split,on=block-reply,pieces=4,gap=20,count=1", "slow,on=mode-ack,ms=2500,count=1"});
    // The slow rule delays the first mode ack by 2500 ms without changing its bytes, and count=1
    // leaves the second mode ack undelayed.
    const std::optional<SimReply> slowAck = ReplyTo(sim, kReadMode, milliseconds(0));
    ASSERT_TRUE(slowAck);
    EXPECT_EQ(slowAck->bytes, Bytes{0x55});
    EXPECT_EQ(slowAck->delay, milliseconds(2500));
    EXPECT_EQ(ReplyTo(sim, kReadMode, milliseconds(3000))->delay, milliseconds(0));

    ReplyTo(sim, Address(1), milliseconds(3100));
    // The split rule sets the delivery to four pieces 20 ms apart, while the bytes stay the whole
    // block reply.
    const std::optional<SimReply> split = ReplyTo(sim, kRequest, milliseconds(3200));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->bytes, BlockReply(PatternImage(), 1)) << "split keeps the bytes";
    EXPECT_EQ(split->pieces, 4);
    EXPECT_EQ(split->pieceGap, milliseconds(20));
    ReplyTo(sim, Address(1), milliseconds(3300));
    // With the split's single count used up, the next block reply goes out in one piece.
    EXPECT_EQ(ReplyTo(sim, kRequest, milliseconds(3400))->pieces, 1);
}

// A time scale shortens the repeater's delays and its patience with a frame
// that stops half-way alike; the replies' bytes stay as they are.
TEST(SimulatorFaults, ATimeScaleShortensEveryWait) {
    using std::chrono::milliseconds;
    const struct {
        double scale;
        milliseconds delay;
        milliseconds gap;
        bool halfFrameKept;  // when its rest comes 25 ms later
    } cases[] = {
        {1.0, milliseconds(2500), milliseconds(3), true},
        {0.1, milliseconds(250), milliseconds(1), false},
    };
    for (const auto& c : cases) {
        // The scale applies alike to the rules' delays and gaps and to the simulator's own
        // patience with an unfinished frame.
        RepeaterSimulator sim(PatternImage(),
                              {kvr::ParseFaultRule("slow,on=mode-ack,ms=2500,count=1"),
                               kvr::ParseFaultRule("split,on=block-reply,gap=3")},
                              c.scale);
        const std::optional<SimReply> ack = ReplyTo(sim, kReadMode, milliseconds(0));
        ASSERT_TRUE(ack);
        EXPECT_EQ(ack->bytes, Bytes{0x55});
        // 2500 ms at a scale of 0.1 gives 250 ms.
        EXPECT_EQ(ack->delay, c.delay) << c.scale;

        const Bytes address = Address(1);
        // Address(1) is sent as its first byte, with the rest 25 ms later. At full scale the two
        // parts are joined into an acknowledged address; at a tenth they are not.
        sim.Receive(Bytes(address.begin(), address.begin() + 1), milliseconds(3000));
        const std::vector<SimExchange> rest =
            sim.Receive(Bytes(address.begin() + 1, address.end()), milliseconds(3025));
        const bool kept = !rest.empty() && rest.back().frame == kvr::HostFrameKind::Address &&
                          rest.back().reply.has_value();
        EXPECT_EQ(kept, c.halfFrameKept) << c.scale;

        // The whole address is sent again so the request below has an address at either scale.
        ReplyTo(sim, address, milliseconds(3100));
        const std::optional<SimReply> split = ReplyTo(sim, kRequest, milliseconds(3200));
        ASSERT_TRUE(split);
        EXPECT_EQ(split->bytes, BlockReply(PatternImage(), 1));
        // The 3 ms piece gap comes out as 1 ms at a scale of 0.1.
        EXPECT_EQ(split->pieceGap, c.gap) << c.scale;
    }
}

TEST(SimulatorFaults, RulesOnTheSameReplyAllApply) {
    // All three rules match the first block reply. The expected sum is one above the all-0xFF sum,
    // so the all-ff effect is applied before bad-checksum even though it is listed second. The
    // split with no pieces setting delivers in three pieces.
    RepeaterSimulator sim = WithRules({"bad-checksum,count=1", "all-ff,count=1", "split"});
    ReplyTo(sim, kReadMode);
    ReplyTo(sim, Address(0));
    const std::optional<SimReply> reply = ReplyTo(sim, kRequest);
    ASSERT_TRUE(reply);
    Bytes expected(kvr::kBlockSize, 0xFF);
    expected.push_back(0x01);  // the all-0xFF sum, then one too high
    EXPECT_EQ(reply->bytes, expected);
    EXPECT_EQ(reply->pieces, 3);
}

// A program transfer as a retrying host runs it: the first reply of the rule's
// kind is faulted, the host sends the address again, and the image still lands.
TEST(SimulatorFaults, AHostRetryingAfterAFaultStillProgramsTheImage) {
    // Each rule fires once, on the first reply of its kind in the transfer.
    const char* rules[] = {
        "no-reply,on=address-ack,count=1",   "wrong-ack,on=address-ack,count=1",
        "double-ack,on=address-ack,count=1", "slow,on=address-ack,ms=100,count=1",
        "no-reply,on=block-ack,count=1",     "wrong-ack,on=block-ack,count=1",
        "no-reply,on=mode-ack,count=1",
    };
    const RepeaterImage programmed = ImageWithChannels({1});
    for (const char* rule : rules) {
        // The store starts empty, so only a completed program can make the image equal programmed.
        RepeaterSimulator sim = WithRules({rule}, RepeaterImage{});
        // The host's frames 150 ms apart: after any delayed reply, within every pause.
        std::chrono::milliseconds clock{0};
        // This shadows the file's ReplyTo so that each frame advances the clock by 150 ms;
        // ::ReplyTo reaches the outer function.
        const auto ReplyTo = [&](RepeaterSimulator& s, const Bytes& frame) {
            clock += std::chrono::milliseconds(150);
            return ::ReplyTo(s, frame, clock);
        };
        // The cap of 10 on faults ends the retry loops if a rule keeps firing, instead of looping
        // forever.
        int faults = 0;
        // In each pass, a missing or wrong mode ack makes the host resend the mode command until
        // 0x55 comes back.
        for (const Bytes& mode : {kProgramRx, kProgramTx}) {
            while (faults < 10 && BytesOf(ReplyTo(sim, mode)) != Bytes{0x55}) ++faults;
            for (const std::size_t block : ProgrammedBlocks(programmed)) {
                while (faults < 10) {
                    // A missing or wrong address ack means the block is not sent, and the address
                    // is tried again.
                    if (BytesOf(ReplyTo(sim, Address(block))) != Bytes{0xAA}) {
                        ++faults;
                        continue;
                    }
                    // Only an 0xAA for the block moves on to the next block. Any other answer
                    // counts a fault and starts again from the address.
                    if (BytesOf(ReplyTo(sim, BlockFrame(programmed, block))) == Bytes{0xAA}) break;
                    ++faults;
                }
            }
            ReplyTo(sim, kEnd);
        }
        // A count=1 rule costs exactly one retry. slow changes no bytes, and BytesOf ignores its
        // 100 ms delay, so it costs none.
        EXPECT_EQ(faults, std::string(rule).find("slow") == 0 ? 0 : 1) << rule;
        EXPECT_EQ(sim.Image(), programmed) << rule;
    }
}

// A late address ack: the host times out and sends the address again, then takes
// the late ack for the answer and sends the block, which must land whole.
TEST(SimulatorFaults, ABlockAfterALateAckIsStillStored) {
    using std::chrono::milliseconds;
    const RepeaterImage programmed = ImageWithChannels({});
    // Only the first address ack is delayed, by 2500 ms.
    RepeaterSimulator sim = WithRules({"slow,on=address-ack,ms=2500,count=1"}, RepeaterImage{});
    sim.Receive(kProgramRx, milliseconds(0));
    const std::vector<SimExchange> late = sim.Receive(Address(0), milliseconds(10));
    ASSERT_TRUE(late.back().reply);
    EXPECT_EQ(late.back().reply->delay, milliseconds(2500));
    // The address is resent at 2010 ms, before the late ack goes out at 2510 ms. It completes an
    // exchange but gets no reply.
    const std::vector<SimExchange> resent = sim.Receive(Address(0), milliseconds(2010));
    ASSERT_EQ(resent.size(), 1u);
    EXPECT_FALSE(resent[0].reply) << "not heard while the late ack waits";
    // At 2520 ms, after the late ack, the block frame is taken as data for the pending address and
    // acknowledged.
    const std::vector<SimExchange> block =
        sim.Receive(BlockFrame(programmed, 0), milliseconds(2520));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(block.back().reply);
    EXPECT_EQ(block.back().reply->bytes, Bytes{0xAA});
    // Ending the first pass and running the transmit pass completes the program so the stored
    // image can be compared.
    for (const Bytes& frame : {kEnd, kProgramTx, Address(0), BlockFrame(programmed, 0), kEnd}) {
        sim.Receive(frame, milliseconds(3000));
    }
    EXPECT_EQ(sim.Image(), programmed);
}

TEST(SimulatorFaultRules, ParseNamesKindsAndSettings) {
    // A rule with no settings gets skip 0, every 1 and no count limit, plus a default kinds mask.
    const kvr::SimFaultRule defaults = kvr::ParseFaultRule("no-reply");
    EXPECT_EQ(defaults.fault, kvr::SimFault::NoReply);
    EXPECT_EQ(defaults.kinds, 0xFu);
    EXPECT_EQ(defaults.skip, 0);
    EXPECT_EQ(defaults.every, 1);
    EXPECT_EQ(defaults.count, kvr::kNoLimit);

    // Without on=, wrong-ack covers the three acknowledgements, while overlong covers block
    // replies only.
    EXPECT_EQ(kvr::ParseFaultRule("wrong-ack").kinds, kvr::KindBit(SimReplyKind::ModeAck) |
                                                          kvr::KindBit(SimReplyKind::AddressAck) |
                                                          kvr::KindBit(SimReplyKind::BlockAck));
    EXPECT_EQ(kvr::ParseFaultRule("overlong").kinds, kvr::KindBit(SimReplyKind::BlockReply));

    // Kinds are joined with '+' and each numeric setting fills its own field. Later lines show
    // byte also taking a hex value.
    const kvr::SimFaultRule rule =
        kvr::ParseFaultRule("split,on=mode-ack+block-reply,skip=2,every=3,count=4,pieces=5,gap=7");
    EXPECT_EQ(rule.kinds,
              kvr::KindBit(SimReplyKind::ModeAck) | kvr::KindBit(SimReplyKind::BlockReply));
    EXPECT_EQ(rule.skip, 2);
    EXPECT_EQ(rule.every, 3);
    EXPECT_EQ(rule.count, 4);
    EXPECT_EQ(rule.pieces, 5);
    EXPECT_EQ(rule.gapMs, 7);
    EXPECT_EQ(kvr::ParseFaultRule("wrong-ack,byte=0x1f").wrongByte, 0x1F);
    EXPECT_EQ(kvr::ParseFaultRule("slow,ms=2500").delayMs, 2500);
    EXPECT_EQ(kvr::ParseFaultRule("overlong,extra=9").extraBytes, 9);
}

TEST(SimulatorFaultRules, RejectWhatCannotBeMeant) {
    // These texts are all rejected. They cover empty text, an unknown fault, a trailing comma, a
    // setting with no value, and a zero, negative or non-numeric count. They also cover every=0,
    // empty or unknown kinds, a dangling '+' and unknown settings. The rest are kinds a fault
    // refuses, settings of another fault, a one-piece split, a byte above 255, extra=0, and a skip
    // too large in decimal or hex.
    const char* invalid[] = {
        "",
        "bogus",
        "no-reply,",
        "no-reply,count",
        "no-reply,count=0",
        "no-reply,count=abc",
        "no-reply,count=-1",
        "no-reply,every=0",
        "no-reply,on=",
        "no-reply,on=nothing",
        "no-reply,on=mode-ack+",
        "no-reply,colour=red",
        "bad-checksum,on=mode-ack",
        "all-ff,on=any",
        "wrong-ack,on=block-reply",
        "double-ack,on=any",
        "slow,pieces=2",
        "split,pieces=1",
        "split,ms=5",
        "wrong-ack,byte=256",
        "overlong,extra=0",
        "no-reply,skip=99999999999",
        "no-reply,skip=0xFFFFFFFFF",
    };
    for (const char* text : invalid) {
        EXPECT_THROW(kvr::ParseFaultRule(text), std::invalid_argument) << "'" << text << "'";
    }
}

}  // namespace
