// The simulated repeater driven with the byte sequences a host sends.

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "HostFrames.h"
#include "link/simulator/RepeaterSimulator.h"

namespace {

using kvr::HostFrameKind;
using kvr::RepeaterImage;
using kvr::RepeaterSimulator;
using kvr::SimExchange;
using namespace simtest;

// Everything the host would receive from these exchanges, in order.
Bytes ReplyBytes(const std::vector<SimExchange>& exchanges) {
    // Exchanges that have no reply add nothing. The result is therefore the host's whole received
    // byte stream, which can be compared across different ways of delivering the same input.
    Bytes all;
    for (const SimExchange& exchange : exchanges) {
        if (exchange.reply) {
            all.insert(all.end(), exchange.reply->bytes.begin(), exchange.reply->bytes.end());
        }
    }
    return all;
}

// Sends one frame that must complete exactly one exchange; its reply, if any.
std::optional<Bytes> Exchange(RepeaterSimulator& sim, const Bytes& frame) {
    // A frame that yields more or fewer than one exchange fails this check and returns nullopt. A
    // caller comparing against an expected reply then fails a second time, at its own line.
    const std::vector<SimExchange> exchanges = sim.Receive(frame);
    EXPECT_EQ(exchanges.size(), 1u);
    if (exchanges.size() != 1 || !exchanges[0].reply) return std::nullopt;
    return exchanges[0].reply->bytes;
}

// A whole read, checking every acknowledgement and block checksum on the way.
RepeaterImage ReadBack(RepeaterSimulator& sim) {
    // The image starts all zero. A block whose reply is missing or has the wrong length is
    // reported and skipped, so its bytes stay zero in the returned image.
    RepeaterImage image{};
    // The opening frame must complete one exchange, but its reply is not checked here.
    EXPECT_EQ(sim.Receive(kOpening).size(), 1u);
    EXPECT_EQ(Exchange(sim, kReadMode), Bytes{0x55});
    for (std::size_t block = 0; block < kvr::kBlockCount; ++block) {
        EXPECT_EQ(Exchange(sim, Address(block)), Bytes{0xAA}) << "block " << block;
        const std::optional<Bytes> reply = Exchange(sim, kRequest);
        // A good reply is the block's kBlockSize data bytes followed by one checksum byte. That
        // byte is checked against the plain sum of the data.
        if (!reply || reply->size() != kvr::kBlockSize + 1) {
            ADD_FAILURE() << "block " << block << " has no 257-byte reply";
            continue;
        }
        EXPECT_EQ(reply->back(), PlainSum(reply->data(), kvr::kBlockSize)) << "block " << block;
        std::copy_n(reply->begin(), kvr::kBlockSize, image.begin() + block * kvr::kBlockSize);
    }
    // The end command closes the read without any reply.
    EXPECT_EQ(Exchange(sim, kEnd), std::nullopt);
    return image;
}

TEST(SimulatorRead, ReturnsEveryBlockWithItsPlainSum) {
    // A patterned image makes each block's reply, built by BlockReply from the same image,
    // distinguishable from an empty store.
    const RepeaterImage image = PatternImage();
    RepeaterSimulator sim(image);
    // The opening frame is taken without an answer. The mode command is acknowledged with 0x55 and
    // each address with 0xAA.
    EXPECT_EQ(sim.Receive(kOpening)[0].reply, std::nullopt);
    EXPECT_EQ(Exchange(sim, kReadMode), Bytes{0x55});
    for (std::size_t block = 0; block < kvr::kBlockCount; ++block) {
        EXPECT_EQ(Exchange(sim, Address(block)), Bytes{0xAA});
        EXPECT_EQ(Exchange(sim, kRequest), BlockReply(image, block)) << "block " << block;
    }
}

TEST(SimulatorRead, StartsWithNoChannelsWhenGivenNoImage) {
    // With no image the store is all zero, and a full read returns exactly that.
    RepeaterSimulator sim;
    EXPECT_EQ(ReadBack(sim), RepeaterImage{});
}

TEST(SimulatorProgram, ReadBackEqualsTheProgrammedImage) {
    // The channel sets are none, 0 and 14, 15 alone, and 0 to 15. Each is programmed over a
    // patterned image, so the read-back shows the stored blocks were replaced.
    for (const std::vector<int>& channels :
         {std::vector<int>{}, std::vector<int>{0, 14}, std::vector<int>{15},
          std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}) {
        const RepeaterImage programmed = ImageWithChannels(channels);
        RepeaterSimulator sim(PatternImage());
        // The whole two-pass program conversation arrives as one delivery, and the simulator cuts
        // it into one exchange per frame.
        const std::vector<SimExchange> exchanges = sim.Receive(ProgramConversation(programmed));

        int completions = 0;
        for (const SimExchange& exchange : exchanges) {
            // Every block frame must be acknowledged with 0xAA. A refused block would not reach
            // the stored image.
            if (exchange.frame == HostFrameKind::Block) {
                EXPECT_EQ(exchange.reply->bytes, Bytes{0xAA});
            }
            // Completions are counted over all exchanges, so a completion reported by an earlier,
            // mid-stream end command would also be caught.
            completions += exchange.programCompleted ? 1 : 0;
        }
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(exchanges.back().programCompleted) << "only the last end command completes";
        EXPECT_EQ(sim.CompletedPrograms(), 1);
        EXPECT_EQ(ReadBack(sim), programmed) << channels.size() << " channels";
    }
}

TEST(SimulatorProgram, AnUnfinishedTransferLeavesTheStoredImage) {
    const RepeaterImage original = PatternImage();
    const RepeaterImage programmed = ImageWithChannels({3});
    // Dropping the final byte is enough to leave the second pass open.
    Bytes stream = ProgramConversation(programmed);
    stream.pop_back();  // the end command of the second pass never comes
    RepeaterSimulator sim(original);
    // The blocks of both passes were received, yet the store keeps the original image because no
    // program completed.
    sim.Receive(stream);
    EXPECT_EQ(sim.CompletedPrograms(), 0);
    EXPECT_EQ(sim.Image(), original);
}

TEST(SimulatorProgram, ABlockWithAWrongChecksumIsRefusedAndNotStored) {
    const RepeaterImage programmed = ImageWithChannels({});
    RepeaterSimulator sim;
    sim.Receive(kOpening);
    EXPECT_EQ(Exchange(sim, kProgramRx), Bytes{0x55});
    EXPECT_EQ(Exchange(sim, Address(0)), Bytes{0xAA});
    Bytes damaged = BlockFrame(programmed, 0);
    // Raising the trailing checksum byte by one, wrapping at 256, makes the block's sum wrong
    // without touching its data.
    damaged.back() = static_cast<std::uint8_t>(damaged.back() + 1);
    EXPECT_EQ(Exchange(sim, damaged), Bytes{kvr::kSimNak});

    // The host sends the address again, then the block.
    EXPECT_EQ(Exchange(sim, Address(0)), Bytes{0xAA});
    EXPECT_EQ(Exchange(sim, BlockFrame(programmed, 0)), Bytes{0xAA});
    // The rest of the transfer ends the receive pass, runs the transmit pass with block 0 and ends
    // it. This completes the program so the stored image can be compared.
    for (const Bytes& frame : {kEnd, kProgramTx, Address(0), BlockFrame(programmed, 0), kEnd}) {
        sim.Receive(frame);
    }
    EXPECT_EQ(sim.Image(), programmed);
}

TEST(SimulatorProgram, BlockDataThatLooksLikeCommandsIsStoredAsData) {
    RepeaterImage programmed{};
    // These byte values resemble host frames and sit at the start of block 0. They reach the
    // simulator only inside a block frame, where they must be kept as data and not parsed as
    // frames.
    const Bytes lookalikes = {0xEE, '5', 0x0A, 0xBB, 0x01, 0x00, 0xAA, '7', 0x0A};
    std::copy(lookalikes.begin(), lookalikes.end(), programmed.begin());
    RepeaterSimulator sim;
    sim.Receive(ProgramConversation(programmed));
    EXPECT_EQ(sim.CompletedPrograms(), 1);
    EXPECT_EQ(sim.Image(), programmed);
}

// Frames the repeater cannot take in its state: what it answers.
TEST(SimulatorFrames, FramesOutOfPlaceAreIgnoredOrRefused) {
    // Each case replays the frames in before, then sends frame and expects reply. Here nullopt
    // means the frame is taken without any answer.
    struct Case {
        const char* what;
        std::vector<Bytes> before;
        Bytes frame;
        std::optional<Bytes> reply;
    };
    // An out-of-range block number or a nonzero high address byte is refused with kSimNak. A mode
    // command sent in the middle of a read is acknowledged again with 0x55.
    const Case cases[] = {
        {"address before any mode command", {}, Address(1), std::nullopt},
        {"block request before any mode command", {}, kRequest, std::nullopt},
        {"address after the end command", {kReadMode, kEnd}, Address(1), std::nullopt},
        {"block request without an address", {kReadMode}, kRequest, std::nullopt},
        {"block request in program mode",
         {kProgramRx, Address(0), BlockFrame(RepeaterImage{}, 0)},
         kRequest,
         std::nullopt},
        {"address of block 49", {kReadMode}, Address(49), Bytes{kvr::kSimNak}},
        {"address with a high byte", {kReadMode}, Address(0x0100), Bytes{kvr::kSimNak}},
        {"mode command again", {kReadMode, Address(2)}, kProgramRx, Bytes{0x55}},
    };
    // A fresh patterned simulator per case keeps one case's state from leaking into the next.
    for (const Case& c : cases) {
        RepeaterSimulator sim(PatternImage());
        for (const Bytes& frame : c.before) sim.Receive(frame);
        EXPECT_EQ(Exchange(sim, c.frame), c.reply) << c.what;
    }
}

TEST(SimulatorFrames, AModeDigitWithoutLineFeedIsDroppedAndTheNextFrameUnderstood) {
    RepeaterSimulator sim;
    // The first '7' has no line feed after it, so it becomes its own Unexpected exchange. The
    // second '7' with its line feed is read as the read-mode command.
    const std::vector<SimExchange> exchanges = sim.Receive({'7', '7', 0x0A});
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[0].frame, HostFrameKind::Unexpected);
    EXPECT_EQ(exchanges[1].frame, HostFrameKind::ReadMode);
    EXPECT_EQ(exchanges[1].reply->bytes, Bytes{0x55});
}

TEST(SimulatorFrames, StrayBytesAreIgnoredTogether) {
    RepeaterSimulator sim;
    // Three unrecognised bytes in a row form one unanswered exchange carrying all three, rather
    // than one exchange per byte.
    const std::vector<SimExchange> exchanges = sim.Receive({0x01, 0x02, 0x03, '7', 0x0A});
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[0].frameBytes, (Bytes{0x01, 0x02, 0x03}));
    EXPECT_FALSE(exchanges[0].reply);
    EXPECT_EQ(exchanges[1].reply->bytes, Bytes{0x55});
}

// The replies must not depend on how the host's bytes were cut into deliveries.
TEST(SimulatorChunking, RepliesDoNotDependOnHowTheBytesArrive) {
    const RepeaterImage programmed = ImageWithChannels({2, 9});
    // A full program conversation is followed by a read of blocks 7 and 48. The stream therefore
    // exercises acknowledgements, block replies and the newly stored image.
    Bytes stream = ProgramConversation(programmed);
    for (const Bytes& frame :
         {kOpening, kReadMode, Address(7), kRequest, Address(48), kRequest, kEnd}) {
        stream.insert(stream.end(), frame.begin(), frame.end());
    }

    RepeaterSimulator whole;
    // The replies from one whole delivery are the reference that every chunked run must match byte
    // for byte.
    const Bytes expected = ReplyBytes(whole.Receive(stream));
    ASSERT_FALSE(expected.empty());

    // A fixed seed keeps the chunk boundaries the same on every run.
    std::mt19937 random(7);
    for (const std::size_t maxChunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{100}, std::size_t{300}}) {
        RepeaterSimulator sim;
        Bytes replies;
        for (std::size_t at = 0; at < stream.size();) {
            // Each chunk is 1 to maxChunk bytes, cut short at the end of the stream. With maxChunk
            // 1 every byte arrives alone and every frame is split; with 300 several frames often
            // share one delivery.
            const std::size_t size =
                std::min<std::size_t>(stream.size() - at, 1 + random() % maxChunk);
            const Bytes chunk(stream.begin() + static_cast<std::ptrdiff_t>(at),
                              stream.begin() + static_cast<std::ptrdiff_t>(at + size));
            const Bytes got = ReplyBytes(sim.Receive(chunk));
            replies.insert(replies.end(), got.begin(), got.end());
            at += size;
        }
        EXPECT_EQ(replies, expected) << "chunks of up to " << maxChunk;
        // The programmed image must be stored whatever the chunking, not just the replies.
        EXPECT_EQ(sim.Image(), programmed) << "chunks of up to " << maxChunk;
    }
}

TEST(SimulatorChunking, SeveralFramesInOneDeliveryEachGetTheirReply) {
    const RepeaterImage image = PatternImage();
    RepeaterSimulator sim(image);
    Bytes stream = kReadMode;
    for (const Bytes& frame : {Address(5), kRequest}) {
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    const std::vector<SimExchange> exchanges = sim.Receive(stream);
    // The mode command, address and request in one delivery give three exchanges, answered in the
    // order they were sent.
    ASSERT_EQ(exchanges.size(), 3u);
    EXPECT_EQ(exchanges[0].reply->bytes, Bytes{0x55});
    EXPECT_EQ(exchanges[1].reply->bytes, Bytes{0xAA});
    EXPECT_EQ(exchanges[2].reply->bytes, BlockReply(image, 5));
}

TEST(SimulatorChunking, APartialFrameIsDroppedAfterAPauseButKeptWithoutOne) {
    using std::chrono::milliseconds;
    const RepeaterImage image = PatternImage();
    // Each pair is the pause before the last delivery and the block the later request must return.
    // The pairs assume kSimFrameGap is above 50 ms and at most 1000 ms.
    for (const auto& [pause, block] : {std::pair{milliseconds(50), std::size_t{0x0B}},
                                       std::pair{milliseconds(1000), std::size_t{2}}}) {
        RepeaterSimulator sim(image);
        sim.Receive(kReadMode, milliseconds(0));
        sim.Receive({0xBB, 0x0B}, milliseconds(10));
        // Within the gap BB 0B and 00 make the address of block 11; after a longer
        // pause BB 0B is dropped and the host's new address frame stands alone.
        const Bytes rest = pause < kvr::kSimFrameGap ? Bytes{0x00} : Address(2);
        const std::vector<SimExchange> exchanges = sim.Receive(rest, milliseconds(10) + pause);
        ASSERT_FALSE(exchanges.empty());
        EXPECT_EQ(exchanges.back().reply->bytes, Bytes{0xAA});
        // The request at 2000 ms returns whichever block's address took effect on the path chosen
        // above.
        const std::vector<SimExchange> reply = sim.Receive(kRequest, milliseconds(2000));
        ASSERT_EQ(reply.size(), 1u);
        ASSERT_TRUE(reply[0].reply);
        EXPECT_EQ(reply[0].reply->bytes, BlockReply(image, block)) << pause.count() << " ms";
    }
}

TEST(SimulatorChunking, AnAddressWithoutItsBlockIsGivenUpAfterAWait) {
    using std::chrono::milliseconds;
    RepeaterSimulator sim;
    sim.Receive(kProgramRx, milliseconds(0));
    // The address is acknowledged and a block frame is now awaited. The next delivery comes one
    // millisecond past kSimBlockWait, so the pending address must be given up and those bytes
    // heard as one ReadMode exchange rather than block data.
    sim.Receive(Address(1), milliseconds(10));
    // A host that gave up and starts again must be heard as one.
    const std::vector<SimExchange> exchanges =
        sim.Receive(kReadMode, milliseconds(10) + kvr::kSimBlockWait + milliseconds(1));
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].frame, HostFrameKind::ReadMode);
    ASSERT_TRUE(exchanges[0].reply);
    EXPECT_EQ(exchanges[0].reply->bytes, Bytes{0x55});
}

TEST(SimulatorPieces, SplitsLargestPartsFirstAndNeverEmpty) {
    // 257 over 3 is 85 with remainder 2, so the first two pieces take one extra byte each: 86, 86,
    // 85. Fewer bytes than pieces gives one-byte pieces, one per byte, and zero bytes gives no
    // pieces.
    EXPECT_EQ(kvr::PieceSizes(257, 3), (std::vector<std::size_t>{86, 86, 85}));
    EXPECT_EQ(kvr::PieceSizes(1, 3), (std::vector<std::size_t>{1}));
    EXPECT_EQ(kvr::PieceSizes(2, 5), (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(kvr::PieceSizes(257, 1), (std::vector<std::size_t>{257}));
    EXPECT_TRUE(kvr::PieceSizes(0, 3).empty());
}

}  // namespace
