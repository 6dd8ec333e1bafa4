/*
 * Tests the bit helpers, which treat a byte buffer as one bit string numbered from the top bit of
 * byte 0, and the helper that cuts number text to 16 bits and swaps its bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "image/BitFunctions.h"

namespace kvr {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

// Bit k lies in byte k / 8 under mask BitMask(k % 8): bit 25 is in byte 3 under mask 0x40.
TEST(BitFunctions, NumberBitsFromTheMostSignificantBitOfTheFirstByte) {
    const struct {
        unsigned bit;
        Bytes afterSet;
    } cases[] = {
        {0, {0x80, 0, 0, 0}},  {7, {0x01, 0, 0, 0}},  {8, {0, 0x80, 0, 0}},
        {15, {0, 0x01, 0, 0}}, {25, {0, 0, 0, 0x40}},
    };
    for (const auto& c : cases) {
        Bytes bytes{};
        SetBit(c.bit, bytes.data());
        EXPECT_EQ(bytes, c.afterSet) << c.bit;
        EXPECT_TRUE(TestBit(c.bit, bytes.data())) << c.bit;
        ClearBit(c.bit, bytes.data());
        EXPECT_EQ(bytes, Bytes{}) << c.bit;
    }
}

TEST(BitFunctions, ClearAndTestTouchOnlyTheirOwnBit) {
    Bytes bytes{0, 0xFF, 0, 0};
    ClearBit(9, bytes.data());
    EXPECT_EQ(bytes[1], 0xBF);
    EXPECT_FALSE(TestBit(9, bytes.data()));
    EXPECT_TRUE(TestBit(8, bytes.data()));
    EXPECT_TRUE(TestBit(10, bytes.data()));

    const Bytes high{0, 0x80, 0, 0};
    EXPECT_TRUE(TestBit(8, high.data()));
    EXPECT_FALSE(TestBit(0, high.data()));
}

TEST(BitFunctions, BitMaskShiftsFromTheTopBit) {
    const std::uint8_t masks[] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    for (unsigned k = 0; k < 8; ++k) EXPECT_EQ(BitMask(k), masks[k]) << k;
}

// The text is read as a number modulo 65536 and then swapped. "300" is 0x012C and gives 0x2C01,
// "65537" wraps to 1 and gives 0x0100, and "-1" gives 0xFFFF. Empty text, or text with a stray
// character, gives 0.
TEST(BitFunctions, WordHighFirstCutsTo16BitsAndSwapsBytes) {
    EXPECT_EQ(SwapBytes16(0x1234), 0x3412);
    const struct {
        std::string text;
        std::uint16_t word;
    } cases[] = {
        {"300", 0x2C01}, {"65537", 0x0100}, {"65535", 0xFFFF}, {"0", 0},
        {"", 0},         {"1/", 0},         {"abc", 0},        {"-1", 0xFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToWordHighFirst(c.text), c.word) << c.text;
}

}  // namespace
}  // namespace kvr
