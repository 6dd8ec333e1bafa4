// Whole conversations with a repeater that answers correctly.

#include <gtest/gtest.h>

#include "LinkRig.h"
#include "link/transfer/LinkTexts.h"

namespace kvrtest {
namespace {

using kvr::LinkOutcome;
namespace Text = kvr::LinkText;

// Reads an image holding channels 0, 5 and 15 and checks the whole exchange. Every one of the 49
// block addresses is sent in order, whichever channels are present. Each address is followed by
// one {0xAA} request, and the port is closed once, after the closing {0xEE} frame.
TEST(RepeaterLinkConversation, ReadFetchesAll49BlocksAndClosesThePort) {
    LinkRig rig;
    rig.repeater.memory = ImageWithChannels({0, 5, 15});
    rig.StartRead();
    rig.repeater.Run(rig.link);

    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
    EXPECT_EQ(rig.observer.successes, 1);
    EXPECT_EQ(rig.link.Image(), rig.repeater.memory);
    EXPECT_EQ(rig.port.portNumber, 3);
    EXPECT_EQ(rig.port.baudRate, 19200);
    EXPECT_EQ(rig.port.closes, 1);
    EXPECT_FALSE(rig.link.PortOpen());

    // Expected addresses 0 through 48, the read's full block range.
    std::vector<int> every(49);
    for (int b = 0; b < 49; ++b) every[static_cast<std::size_t>(b)] = b;
    EXPECT_EQ(rig.AddressesSent(), every);
    // Guards the fixed-position frame checks below against a short frame list.
    ASSERT_GE(rig.port.frames.size(), 3u);
    // The conversation opens with {0x0A}, then the read's mode command {0x37, 0x0A}, then the
    // address frame for block 0.
    EXPECT_EQ(rig.port.frames[0], (Bytes{0x0A}));
    EXPECT_EQ(rig.port.frames[1], (Bytes{0x37, 0x0A}));
    EXPECT_EQ(rig.port.frames[2], (Bytes{0xBB, 0, 0}));
    EXPECT_EQ(rig.port.frames.back(), (Bytes{0xEE}));
    EXPECT_EQ(rig.CountFrames({0xAA}), 49);
    // The reply timer's 2000 is the value the fault tests check at two-second intervals; the pause
    // timer was last started with half of it.
    EXPECT_EQ(rig.pauseTimer.lastStart, 1000);
    EXPECT_EQ(rig.replyTimer.lastStart, 2000);

    // Only the first three and last two texts are fixed; per-block texts sit between them.
    const auto texts = rig.observer.Texts();
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], Text::kOpening);
    EXPECT_EQ(texts[1], Text::kSettingReadMode);
    EXPECT_EQ(texts[2], Text::kReading);
    EXPECT_EQ(texts[texts.size() - 2], Text::kClosing);
    EXPECT_EQ(texts.back(), Text::kDone);
}

// Progress is reported once per accepted block as 100 * b / 49 with integer division. Block 1
// gives 2, block 25 gives 51 and block 49 gives exactly 100.
TEST(RepeaterLinkConversation, ReadProgressRunsFrom2To100) {
    LinkRig rig;
    rig.StartRead();
    // Filled after StartRead; the repeater's memory is only read when it answers during Run.
    rig.repeater.memory.fill(0x11);
    rig.repeater.Run(rig.link);
    ASSERT_EQ(rig.observer.progress.size(), 49u);
    for (int b = 1; b <= 49; ++b)
        EXPECT_EQ(rig.observer.progress[static_cast<std::size_t>(b - 1)], 100 * b / 49);
    EXPECT_EQ(rig.observer.progress.back(), 100);
}

// Programming channels 0 and 3 sends only the header block 0 and each present channel's three
// blocks: 1 to 3 for channel 0, 10 to 12 for channel 3. These go out once per pass, and the
// repeater's memory then matches the image in those blocks.
TEST(RepeaterLinkConversation, ProgramWritesPresentChannelsTwiceWithProgressInHalves) {
    LinkRig rig;
    const auto image = ImageWithChannels({0, 3});
    rig.StartProgram(image);
    rig.repeater.Run(rig.link);

    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
    const std::vector<int> pass = {0, 1, 2, 3, 10, 11, 12};
    std::vector<int> both = pass;
    both.insert(both.end(), pass.begin(), pass.end());
    EXPECT_EQ(rig.repeater.blocksWritten, both);
    for (int block : pass) {
        // Blocks are 256 bytes, so block 10 starts at offset 2560.
        const auto at = static_cast<std::ptrdiff_t>(block) * 256;
        EXPECT_TRUE(std::equal(image.begin() + at, image.begin() + at + 256,
                               rig.repeater.memory.begin() + at))
            << "block " << block;
    }
    // Each pass has its own mode command, {0x36, 0x0A} then {0x35, 0x0A}, and each pass ends with
    // {0xEE}.
    EXPECT_EQ(rig.CountFrames({0x36, 0x0A}), 1);
    EXPECT_EQ(rig.CountFrames({0x35, 0x0A}), 1);
    EXPECT_EQ(rig.CountFrames({0xEE}), 2);

    // Block index after each accepted block: 1,2,3,4,11,12,13 in each pass.
    const std::vector<int> expected = {1, 2, 3, 4, 11, 12, 13, 51, 52, 53, 54, 61, 62, 63};
    // Each pass maps its blocks onto half of the range, so the second pass reports the first
    // pass's values plus 50.
    EXPECT_EQ(rig.observer.progress, expected);
    EXPECT_TRUE(rig.observer.Saw(Text::kSettingProgramMode));
    EXPECT_TRUE(rig.observer.Saw(Text::kResetting));
    EXPECT_EQ(rig.observer.Texts().back(), Text::kDone);
}

// With all 16 channels every block is written in both passes, giving 98 reports. The first pass
// ends at 50 (index 48) and the second starts at 51.
TEST(RepeaterLinkConversation, ProgramOfAllChannelsEndsAt100) {
    LinkRig rig;
    rig.StartProgram(ImageWithChannels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    rig.repeater.Run(rig.link);
    ASSERT_EQ(rig.observer.progress.size(), 98u);
    EXPECT_EQ(rig.observer.progress[48], 50);
    EXPECT_EQ(rig.observer.progress[49], 51);
    EXPECT_EQ(rig.observer.progress.back(), 100);
}

// An image without channels sends only block 0 in each pass. The opening {0x0A} appears once and
// is not repeated before the second pass.
TEST(RepeaterLinkConversation, ProgramWithoutChannelsSendsOnlyTheHeaderBlockTwice) {
    LinkRig rig;
    const auto image = ImageWithChannels({});
    rig.StartProgram(image);
    rig.repeater.Run(rig.link);

    // A block frame is the 256 data bytes plus the BlockChecksum byte, 257 bytes in all.
    Bytes header(image.begin(), image.begin() + 256);
    header.push_back(kvr::RepeaterLink::BlockChecksum(image.data()));
    const std::vector<Bytes> expected = {{0x0A},       {0x36, 0x0A}, {0xBB, 0, 0}, header, {0xEE},
                                         {0x35, 0x0A}, {0xBB, 0, 0}, header,       {0xEE}};
    EXPECT_EQ(rig.port.frames, expected);
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
}

// Channel 14 occupies blocks 43 to 45, so each pass stops there without sending 46 to 48.
TEST(RepeaterLinkConversation, LastPresentChannel14EndsEachPassAfterBlock45) {
    LinkRig rig;
    rig.StartProgram(ImageWithChannels({14}));
    rig.repeater.Run(rig.link);
    EXPECT_EQ(rig.AddressesSent(), (std::vector<int>{0, 43, 44, 45, 0, 43, 44, 45}));
    EXPECT_EQ(rig.link.Outcome(), LinkOutcome::Success);
}

// Each status carries the block index, retry count and pass that were current when it was
// reported.
TEST(RepeaterLinkConversation, PanelCountersTravelWithEveryStatus) {
    LinkRig rig;
    rig.StartProgram(ImageWithChannels({}));
    rig.repeater.Run(rig.link);
    // "Sending data..." is reported with the block just handled, before the index moves on.
    for (const auto& status : rig.observer.statuses) {
        if (status.text == kvr::LinkText::kSending) {
            EXPECT_EQ(status.blockIndex, 0);
            EXPECT_EQ(status.retryCount, 0);
        }
    }
    // The first pass reports as RxPass and the transfer ends in TxPass.
    EXPECT_EQ(rig.observer.statuses[1].pass, kvr::LinkPass::RxPass);
    EXPECT_EQ(rig.observer.statuses.back().pass, kvr::LinkPass::TxPass);
}

// One checksum table row: the nonzero bytes of a 256-byte block and the two checksums expected for
// it.
struct ChecksumCase {
    const char* name;
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;  // everything else 0
    std::uint8_t sent;                                        // two's complement of the sum
    std::uint8_t replied;                                     // plain sum
};

TEST(RepeaterLinkConversation, BlockChecksums) {
    // Sums are taken modulo 256. 0xFF + 0x02 = 0x101 leaves 0x01, whose negation is 0xFF, and 0x80
    // negates to itself.
    const ChecksumCase cases[] = {
        {"all zero", {}, 0x00, 0x00},
        {"sum 0x0101", {{0, 0xFF}, {1, 0x02}}, 0xFF, 0x01},
        {"sum 0x80", {{255, 0x80}}, 0x80, 0x80},
        {"sum 0x01", {{7, 0x01}}, 0xFF, 0x01},
    };
    for (const auto& c : cases) {
        // Zero-initialised, so only the listed positions are nonzero.
        std::array<std::uint8_t, 256> block{};
        for (const auto& [at, value] : c.bytes) block[at] = value;
        EXPECT_EQ(kvr::RepeaterLink::BlockChecksum(block.data()), c.sent) << c.name;
        EXPECT_EQ(kvr::RepeaterLink::ReplyChecksum(block.data()), c.replied) << c.name;
    }
}

// When opening never reports a connection, the open is tried five times, clearing the port each
// time. The transfer then proceeds, sending {0x0A} and its mode command, and those attempts do not
// count as retries.
TEST(RepeaterLinkConversation, OpenWithoutConnectTriesFiveTimesThenGoesOn) {
    LinkRig rig;
    rig.port.connectOnOpen = false;
    rig.StartRead();
    EXPECT_EQ(rig.port.opens, 5);
    EXPECT_EQ(rig.port.clears, 5);
    EXPECT_EQ(rig.observer.running, 1);
    EXPECT_EQ(rig.port.frames.size(), 2u);
    EXPECT_EQ(rig.link.RetryCount(), 0);
}

// Start before any mode is set opens nothing. Once a transfer is running, a second Start neither
// reopens the port nor sends more frames.
TEST(RepeaterLinkConversation, StartNeedsAModeAndRunsOnce) {
    LinkRig rig;
    rig.link.Start(0);
    EXPECT_EQ(rig.port.opens, 0);
    rig.StartRead();
    rig.link.Start(0);
    EXPECT_EQ(rig.port.opens, 1);
    EXPECT_EQ(rig.port.frames.size(), 2u);
}

}  // namespace
}  // namespace kvrtest
