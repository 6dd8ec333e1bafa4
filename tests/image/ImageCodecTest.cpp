/*
 * Tests the codec between a RepeaterSystem and the fixed-size repeater image. The image has a
 * header with the scrambled password and model index, a channel map with one bit per channel from
 * byte 12, and an area for each used channel holding a channel record and then its user-slot
 * records. The helpers build a VHF channel as the editor stores it and encode or decode whole
 * systems, and decoding starts from a reset system. The tests pin byte offsets and flag masks,
 * round-trip fields and whole images, and check that bad input throws before any write or decodes
 * to reset values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "image/FreqBand.h"
#include "image/ImageCodec.h"
#include "image/UserRecord.h"

namespace kvr {
namespace {

// A channel as the channel editor stores it, on the VHF model.
RepeaterChannel MakeChannel(int number) {
    // Sets every field the record encodes to fixed values that the tests below read back at known
    // offsets.
    RepeaterChannel channel;
    channel.Reset(number);
    channel.SetField(ChannelField::RxFreq, "146.520000");
    channel.SetField(ChannelField::TxFreq, "146.520000");
    channel.SetField(ChannelField::Spacing, "12.5 kHz");
    channel.SetField(ChannelField::TxPower, "100");
    channel.SetField(ChannelField::BroadcastId, "W1/AB");
    channel.SetField(ChannelField::MorseRate, "20");
    channel.SetField(ChannelField::BroadcastInterval, "15");
    channel.SetField(ChannelField::RemoteCode, "4806");
    channel.SetField(ChannelField::TxTimeout, "240");
    channel.SetField(ChannelField::CsqRepeat, "NO");
    channel.SetField(ChannelField::FanMode, "TX ONLY");
    channel.SetField(ChannelField::CosMode, "VALID");
    channel.SetField(ChannelField::BroadcastMode, "BC_ACTIVE");
    channel.SetField(ChannelField::CourtesyDelay, "0");
    channel.SetField(ChannelField::PreEmphasis, "OFF");
    return channel;
}

RepeaterSystem MakeSystem(const std::string& model) {
    RepeaterSystem system;
    system.Reset();
    system.SetField(SystemField::Model, model);
    return system;
}

RepeaterImage Encoded(const RepeaterSystem& system) {
    RepeaterImage image{};
    EncodeImage(system, image);
    return image;
}

RepeaterSystem Decoded(const RepeaterImage& image) {
    RepeaterSystem system;
    system.Reset();
    DecodeImage(system, image);
    return system;
}

bool AllZeroOutside(const RepeaterImage& image, std::size_t from, std::size_t to) {
    for (std::size_t i = 0; i < image.size(); ++i) {
        if ((i < from || i >= to) && image[i] != 0) return false;
    }
    return true;
}

// An empty password keeps the header zero, and with no channels there are no map bits or areas. So
// byte 11, holding model index 1, is the only non-zero byte.
TEST(ImageCodec, SystemWithoutChannelsIsZeroButItsModelIndex) {
    const RepeaterImage image = Encoded(MakeSystem("KVR-A1"));
    EXPECT_EQ(image[11], 1);
    EXPECT_TRUE(AllZeroOutside(image, 11, 12));
}

// The map is numbered as the bit helpers number bits, so channel 9 is mask 0x40 in byte 13.
// Channel 9's area is bytes 7168 to 7935, and no other byte past the map may change. Byte 7169 is
// the high byte of 2560 (0x0A00).
TEST(ImageCodec, OneChannelSetsItsMapBitAndWritesOnlyItsArea) {
    RepeaterSystem system = MakeSystem("KVR-B0");
    system.SetChannel(9, MakeChannel(9));
    const RepeaterImage image = Encoded(system);
    EXPECT_EQ(image[12], 0);
    EXPECT_EQ(image[13], 0x40);
    for (std::size_t i = 14; i < image.size(); ++i) {
        if (i < 7168 || i >= 7936) {
            ASSERT_EQ(image[i], 0) << i;
        }
    }
    EXPECT_EQ(image[7169], 0x0A);  // transmit reference word 2560, low byte first
}

// Empty slots are still written, each as its default name followed by zero bytes up to byte 18 of
// the slot. Decoding turns each of them back into a reset user.
TEST(ImageCodec, ChannelWithEmptySlotsWritesTheirNamesAndDecodesThemEmpty) {
    RepeaterSystem system = MakeSystem("KVR-B0");
    system.SetChannel(0, MakeChannel(0));
    const RepeaterImage image = Encoded(system);
    const std::size_t slot0 = ChannelAreaOffset(0) + kUserAreaOffset;
    EXPECT_EQ(std::string(image.begin() + slot0, image.begin() + slot0 + 6), "SYS-OP");
    EXPECT_TRUE(std::all_of(image.begin() + slot0 + 6, image.begin() + slot0 + 18,
                            [](std::uint8_t b) { return b == 0; }));
    const std::size_t slot23 = slot0 + 23 * kUserRecordSize;
    EXPECT_EQ(std::string(image.begin() + slot23, image.begin() + slot23 + 6), "USER23");

    const RepeaterSystem back = Decoded(image);
    for (int k = 0; k < RepeaterUser::kSlotCount; ++k) {
        RepeaterUser expected;
        expected.Reset(k);
        EXPECT_EQ(back.User(0, k), expected) << k;
    }
}

// The name sits in bytes 40 to 54, cut to 15 characters, with byte 55 zero. The identification is
// in bytes 18 to 27 and the remote code in bytes 32 to 36. Timeout and power are little-endian at
// bytes 30 and 8. Byte 37 holds the band index, 10 for 146.52 MHz on class 0. The receive
// reference, count and fraction are at bytes 10, 12 and 16.
TEST(ImageCodec, ChannelRecordHoldsEachFieldAtItsOffset) {
    RepeaterChannel channel = MakeChannel(0);
    channel.SetField(ChannelField::Name, "ABCDEFGHIJKLMNOP");
    channel.SetField(ChannelField::RemoteCode, "4806");
    const ChannelRecord r = EncodeChannel(channel, 0);

    EXPECT_EQ(std::string(r.begin() + 40, r.begin() + 55), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(r[55], 0);
    const std::vector<int> id(r.begin() + 18, r.begin() + 28);
    EXPECT_EQ(id, (std::vector<int>{33, 2, 37, 11, 12, 0, 0, 0, 0, 0}));
    const std::vector<int> remote(r.begin() + 32, r.begin() + 37);
    EXPECT_EQ(remote, (std::vector<int>{4, 8, 10, 6, 0}));
    EXPECT_EQ(r[28], 10);  // Morse rate 20
    EXPECT_EQ(r[29], 15);
    EXPECT_EQ(r[30] | r[31] << 8, 240);
    EXPECT_EQ(r[8] | r[9] << 8, 100);
    EXPECT_EQ(r[17], 0);
    EXPECT_EQ(r[37], 10);  // band index of 146.52 MHz
    EXPECT_EQ(r[38], 0x04);
    EXPECT_EQ(r[39], 0x00);
    // 146.52 MHz transmit on the 10 kHz step; receive 21.4 MHz lower.
    EXPECT_EQ(r[0] | r[1] << 8, 2560);
    EXPECT_EQ(r[4] | r[5] << 8, 10'000);
    EXPECT_EQ(DecodeFrequency(static_cast<std::uint16_t>(r[10] | r[11] << 8),
                              static_cast<std::uint16_t>(r[12] | r[13] << 8), r[16], true, false),
              146'520'000);
}

// Each word is set alone and must set its mask and decode back to itself. The spacing flag is set
// by "anything" as well as by 25.0 kHz, so that word is not checked on decode.
TEST(ImageCodec, OptionWordsSetTheirFlags) {
    const struct {
        ChannelField field;
        const char* word;
        std::size_t byte;
        int mask;
    } cases[] = {
        {ChannelField::CsqRepeat, "YES", 38, 0x20},
        {ChannelField::FanMode, "CONT", 38, 0x10},
        {ChannelField::BroadcastMode, "BC_ALWAYS", 39, 0x40},
        {ChannelField::CtcssDecode, "YES", 39, 0x20},
        {ChannelField::DcsDecode, "YES", 39, 0x80},
        {ChannelField::PreEmphasis, "ON", 39, 0x04},
        {ChannelField::Spacing, "25.0 kHz", 17, 0x01},
        {ChannelField::Spacing, "anything", 17, 0x01},
    };
    for (const auto& c : cases) {
        RepeaterChannel channel = MakeChannel(0);
        channel.SetField(c.field, c.word);
        const ChannelRecord r = EncodeChannel(channel, 0);
        EXPECT_EQ(r[c.byte] & c.mask, c.mask) << c.word;
        RepeaterChannel back;
        back.Reset(0);
        DecodeChannel(r.data(), back, false);
        if (c.word != std::string("anything")) {
            EXPECT_EQ(back.Field(c.field), c.word);
        }
    }
}

// Decoding keeps the name padded with spaces to 15 characters. It writes DcsDecode and CtcssDecode
// as NO because their bits in byte 39 are clear.
TEST(ImageCodec, ChannelFieldsRoundTripThroughTheRecord) {
    RepeaterChannel channel = MakeChannel(3);
    channel.SetField(ChannelField::Name, "CHAN01");
    RepeaterChannel back;
    back.Reset(3);
    DecodeChannel(EncodeChannel(channel, 0).data(), back, false);

    RepeaterChannel expected = channel;
    expected.SetField(ChannelField::Name, "CHAN01         ");  // the padding stays
    expected.SetField(ChannelField::DcsDecode, "NO");
    expected.SetField(ChannelField::CtcssDecode, "NO");
    EXPECT_EQ(back, expected);
}

// MakeChannel stores 10 in byte 28, so the zero here comes only from the edit. It decodes as "10".
TEST(ImageCodec, MorseRateByteZeroDecodesAsTen) {
    ChannelRecord r = EncodeChannel(MakeChannel(0), 0);
    r[28] = 0;
    RepeaterChannel back;
    back.Reset(0);
    DecodeChannel(r.data(), back, false);
    EXPECT_EQ(back.Field(ChannelField::MorseRate), "10");
}

// Byte 39 gets 0x98 set. The codeword for "023" goes high byte first into bytes 56 to 58, and the
// slot number goes into byte 62. The two-digit "23" is padded on the right and comes back as
// "230".
TEST(ImageCodec, UserDefinedDcsCodesTravelAsCodeWords) {
    RepeaterChannel channel = MakeChannel(0);
    channel.SetField(ChannelField::DcsDecode, "YES");
    channel.SetField(ChannelField::RxUserDcs, "YES");
    channel.SetField(ChannelField::UserDcsSlot, "7");
    channel.SetField(ChannelField::RxUserDcsCode, "023");
    channel.SetField(ChannelField::TxUserDcs, "YES");
    channel.SetField(ChannelField::TxUserDcsCode, "23");  // two digits: the code 230
    const ChannelRecord r = EncodeChannel(channel, 0);
    EXPECT_EQ(r[39] & 0x98, 0x98);
    EXPECT_EQ(r[56], 0x76);
    EXPECT_EQ(r[57], 0x38);
    EXPECT_EQ(r[58], 0x13);
    EXPECT_EQ(r[62], 7);

    RepeaterChannel back;
    back.Reset(0);
    DecodeChannel(r.data(), back, false);
    EXPECT_EQ(back.Field(ChannelField::RxUserDcsCode), "023");
    EXPECT_EQ(back.Field(ChannelField::TxUserDcsCode), "230");
    EXPECT_EQ(back.Field(ChannelField::UserDcsSlot), "7");
    EXPECT_EQ(back.Field(ChannelField::RxUserDcs), "YES");
}

// Without DcsDecode, bytes 56 to 62 and the 0x98 bits stay zero. Decoding then leaves the user DCS
// text fields alone, so the value already in them survives.
TEST(ImageCodec, UserDefinedDcsFieldsAreIgnoredWithoutDcsDecode) {
    RepeaterChannel channel = MakeChannel(0);
    channel.SetField(ChannelField::DcsDecode, "NO");
    channel.SetField(ChannelField::RxUserDcs, "YES");
    channel.SetField(ChannelField::UserDcsSlot, "7");
    channel.SetField(ChannelField::RxUserDcsCode, "023");
    const ChannelRecord r = EncodeChannel(channel, 0);
    EXPECT_EQ(r[39] & 0x98, 0);
    EXPECT_TRUE(std::all_of(r.begin() + 56, r.begin() + 63, [](std::uint8_t b) { return b == 0; }));

    RepeaterChannel back;
    back.Reset(0);
    back.SetField(ChannelField::RxUserDcsCode, "KEPT");
    DecodeChannel(r.data(), back, false);
    EXPECT_EQ(back.Field(ChannelField::DcsDecode), "NO");
    EXPECT_EQ(back.Field(ChannelField::RxUserDcsCode), "KEPT");
}

// A code is read as three octal digits, padded on the right with zeros and cut after the third.
TEST(ImageCodec, DcsWordIsTheGolayCodeword) {
    const struct {
        std::string code;
        std::uint32_t word;
    } cases[] = {
        {"023", 0x763813},
        {"23", EncodeDcsWord("230")},
        {"", EncodeDcsWord("000")},
        {"0231", 0x763813},  // only the first three digits count
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeDcsWord(c.code), c.word) << c.code;
    // Every codeword leaves no remainder modulo the generator and keeps bit 23 clear.
    for (int code = 0; code < 512; ++code) {
        const std::string text{static_cast<char>('0' + code / 64),
                               static_cast<char>('0' + code / 8 % 8),
                               static_cast<char>('0' + code % 8)};
        const std::uint32_t word = EncodeDcsWord(text);
        EXPECT_EQ(word & 0xFFF, 0x800u | static_cast<std::uint32_t>(code));
        EXPECT_EQ(word >> 23, 0u);
        // Moves the low 12 bits above the upper 11 so the data bits lead, then divides by 0xC75
        // over GF(2) from bit 22 down. A codeword leaves no remainder.
        std::uint32_t remainder = ((word & 0xFFF) << 11) | (word >> 12);
        for (int bit = 22; bit >= 11; --bit) {
            if (remainder & (1u << bit)) remainder ^= 0xC75u << (bit - 11);
        }
        EXPECT_EQ(remainder, 0u) << text;
    }
}

// Clearing bytes 10 and 11 of channel 2's area zeroes its receive reference word. Decoding then
// drops the whole channel, its CTCSS user included, and leaves it equal to a reset channel.
TEST(ImageCodec, RecordWithoutAReceiveReferenceLeavesTheChannelEmpty) {
    RepeaterSystem system = MakeSystem("KVR-B0");
    RepeaterChannel channel = MakeChannel(2);
    RepeaterUser user;
    user.Reset(0);
    user.SetField(UserField::RxType, "CTCSS");
    user.SetField(UserField::RxCode, "67.0");
    channel.SetUser(0, user);
    system.SetChannel(2, channel);
    RepeaterImage image = Encoded(system);
    image[ChannelAreaOffset(2) + 10] = 0;
    image[ChannelAreaOffset(2) + 11] = 0;
    const RepeaterSystem back = Decoded(image);
    RepeaterChannel expected;
    expected.Reset(2);
    EXPECT_EQ(back.Channel(2), expected);
}

// Index 2 is in the model table, but 200 is not. For 200 the model stays as the reset system holds
// it, which is empty.
TEST(ImageCodec, HeaderModelIndexOutsideTheTableLeavesTheModel) {
    RepeaterImage image{};
    image[11] = 2;
    EXPECT_EQ(Decoded(image).Model(), "KVR-A2");
    image[11] = 200;
    EXPECT_EQ(Decoded(image).Model(), "");
}

// An empty model has no table row, so it is written as index 0, which decodes as KVR-B0. The
// channel is encoded on band class 0, so its frequency still comes back.
TEST(ImageCodec, UnknownModelEncodesAsVhfBandClassAndIndexZero) {
    RepeaterSystem system = MakeSystem("");
    system.SetChannel(0, MakeChannel(0));
    const RepeaterImage image = Encoded(system);
    EXPECT_EQ(image[11], 0);
    const RepeaterSystem back = Decoded(image);
    EXPECT_EQ(back.Model(), "KVR-B0");
    EXPECT_EQ(back.Channel(0).Field(ChannelField::RxFreq), "146.520000");
}

// The password goes in header bytes 1 to 10, scrambled together with its zero padding, so no
// padding byte stays zero. Scrambling the stored bytes again gives the plain text back. An empty
// password leaves bytes 0 to 10 zero, which the empty-system test relies on.
TEST(ImageCodec, PasswordIsScrambledWithItsPadding) {
    RepeaterSystem system = MakeSystem("KVR-A1");
    system.SetField(SystemField::Password, "AB1");
    const ImageHeader header = BuildHeader(system);
    std::uint8_t plain[10] = {'A', 'B', '1'};
    std::uint8_t stored[10];
    std::copy(header.begin() + 1, header.begin() + 11, stored);
    EXPECT_FALSE(std::equal(stored, stored + 10, plain));
    EXPECT_TRUE(std::none_of(stored + 3, stored + 10, [](std::uint8_t b) { return b == 0; }));
    ScramblePassword(stored);
    EXPECT_TRUE(std::equal(stored, stored + 10, plain));
    EXPECT_EQ(Decoded(Encoded(system)).Password(), "AB1");

    const std::vector<std::string> passwords = {"", "Z", "ABCDEFGHIJ", "0123456789", "zz"};
    for (const std::string& password : passwords) {
        system.SetField(SystemField::Password, password);
        EXPECT_EQ(Decoded(Encoded(system)).Password(), password);
    }
    system.SetField(SystemField::Password, "");
    const ImageHeader none = BuildHeader(system);
    EXPECT_TRUE(
        std::all_of(none.begin(), none.begin() + 11, [](std::uint8_t b) { return b == 0; }));
}

// The bad transmit text throws before anything is written, so the caller's buffer keeps its old
// contents rather than a half-written image.
TEST(ImageCodec, BadFrequencyTextThrowsAndLeavesTheBufferUntouched) {
    RepeaterSystem system = MakeSystem("KVR-B0");
    RepeaterChannel channel = MakeChannel(0);
    channel.SetField(ChannelField::TxFreq, "146/520000");
    system.SetChannel(0, channel);
    RepeaterImage image;
    image.fill(0xEE);
    EXPECT_THROW(EncodeImage(system, image), FrequencyTextError);
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](std::uint8_t b) { return b == 0xEE; }));
}

// Bytes 38 and 97 come back as '&' and 'a', 128 and 255 pass through as raw bytes, and the zero
// ends the text. Encoding the result gives the same five bytes again.
TEST(ImageCodec, IdentificationBytesOutsideTheCodeComeBackAsCharacterCodes) {
    ChannelRecord r = EncodeChannel(MakeChannel(0), 0);
    const std::uint8_t raw[] = {38, 97, 128, 255, 0};
    std::copy(std::begin(raw), std::end(raw), r.begin() + 18);
    RepeaterChannel back;
    back.Reset(0);
    DecodeChannel(r.data(), back, false);
    EXPECT_EQ(back.Field(ChannelField::BroadcastId), std::string("&a\x80\xFF"));
    const ChannelRecord again = EncodeChannel(back, 0);
    EXPECT_TRUE(std::equal(std::begin(raw), std::end(raw), again.begin() + 18));
}

// Every third channel is set on the high band. The decoded system must re-encode to the identical
// image, scrambled password included.
TEST(ImageCodec, FullSystemRoundTripsThroughTheImage) {
    RepeaterSystem system = MakeSystem("KVR-A1");
    system.SetField(SystemField::Password, "SECRET");
    for (int j = 0; j < RepeaterChannel::kChannelCount; j += 3) {
        RepeaterChannel channel = MakeChannel(j);
        channel.SetField(ChannelField::RxFreq, "446.500000");
        channel.SetField(ChannelField::TxFreq, "451.500000");
        system.SetChannel(j, channel);
    }
    const RepeaterImage image = Encoded(system);
    const RepeaterSystem back = Decoded(image);
    EXPECT_EQ(back.Channel(3).Field(ChannelField::RxFreq), "446.500000");
    EXPECT_EQ(back.Channel(3).Field(ChannelField::TxFreq), "451.500000");
    EXPECT_EQ(back.Password(), "SECRET");
    EXPECT_EQ(Encoded(back), image);
}

}  // namespace
}  // namespace kvr
