/*
 * Tests the layer between the editors' ten-character MHz texts and the synthesizer words of the
 * repeater image. Text is parsed to whole hertz and printed back. A frequency gets a step class,
 * is encoded to reference, count, step and fraction words, and is decoded again with the receiver
 * offset added for receive. Frequencies off the standard steps go through a nearest-setting
 * search, and the image keeps that search's answer. Band plans map a frequency to an index for
 * each band class, with 255 outside the plan.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "image/FreqBand.h"
#include "model/BandPlan.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

// Parsing works on the decimal digits, so six decimals map to whole hertz exactly. A missing
// integer or fraction part counts as zero, and a leading minus is kept.
TEST(FreqTextToHz, ReadsDecimalTextExactly) {
    const struct {
        std::string text;
        std::int32_t hz;
    } cases[] = {
        {"147.015000", 147'015'000},  // 147.015 is not exact in binary floating point
        {"146.520000", 146'520'000},
        {"000.000000", 0},
        {"999.999999", 999'999'999},
        {"146.520993", 146'520'993},
        {"450", 450'000'000},
        {"450.5", 450'500'000},
        {"146.5209999", 146'520'999},  // beyond the sixth decimal: cut, not rounded
        {".5", 500'000},
        {"-1.5", -1'500'000},
        {"2147.483647", 2'147'483'647},
    };
    for (const auto& c : cases) EXPECT_EQ(FreqTextToHz(c.text), c.hz) << c.text;
}

// The refused texts include a lone point or minus, repeated separators, any space, exponent form,
// and values past the 32-bit limit of 2147.483647.
TEST(FreqTextToHz, RefusesTextThatIsNotANumber) {
    for (const std::string text : {"", "146/520000", "146.52.0", ".", "-", "abc", " 146.52",
                                   "146.52 ", "1e2", "2147.483648", "99999999999999999.0"}) {
        EXPECT_THROW(FreqTextToHz(text), FrequencyTextError) << text;
    }
}

// Only 100,000,000 to 999,999,999 Hz fit three integer digits and six decimals. Every other value
// prints as the zero text.
TEST(HzToFreqText, GivesTenCharactersOrZeroForValuesOutsideTheForm) {
    const struct {
        std::int32_t hz;
        std::string text;
    } cases[] = {
        {146'520'000, "146.520000"},
        {450'000'000, "450.000000"},
        {100'000'000, "100.000000"},
        {999'999'999, "999.999999"},
        {99'999'999, "000.000000"},
        {1'000'000'000, "000.000000"},
        {0, "000.000000"},
        {-146'520'000, "000.000000"},
        {std::numeric_limits<std::int32_t>::min(), "000.000000"},
        {std::numeric_limits<std::int32_t>::max(), "000.000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(HzToFreqText(c.hz), c.text) << c.hz;
}

// The round-trip test below skips class 2, and 146.521 MHz receive, which the splinter search
// handles, falls in it. One frequency can get different classes for transmit and receive, as
// 146.955 MHz does.
TEST(StepClass, PicksTheFirstStandardStepInFixedOrder) {
    const struct {
        std::int32_t hz;
        bool isRx;
        int stepClass;
    } cases[] = {
        {150'000'000, false, 3},  // 12.5 kHz wins over 10 kHz
        {146'520'000, false, 5}, {146'006'250, false, 1},
        {146'955'000, false, 2}, {146'955'000, true, 0},
        {146'522'500, true, 4},  {146'522'500, false, 2},
        {146'521'000, true, 2},  {0, false, 3},
        {-12'500, true, 3},      {std::numeric_limits<std::int32_t>::min(), true, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(StepClass(c.hz, c.isRx), c.stepClass) << c.hz;
}

TEST(ReceiverOffset, DependsOnTheHighBandFlag) {
    EXPECT_EQ(ReceiverOffset(true), 45'300'000);
    EXPECT_EQ(ReceiverOffset(false), 21'400'000);
}

// These cases fit hz = (12,800,000 / referenceWord) × (countWord × 128 + fractionByte), with
// stepWord twice that quotient and the receiver offset taken off first for receive. For example,
// 446.5 MHz receive on class 1 is 401.2 MHz, which is 6,250 Hz × (501 × 128 + 64). For 146.52 MHz
// transmit on class 0 it is 5,000 Hz × (228 × 128 + 120).
TEST(EncodeFrequency, FillsTheSettingOfAStandardStep) {
    const struct {
        std::int32_t hz;
        bool isRx;
        int bandClass;
        SynthesizerSetting expected;
    } cases[] = {
        {446'500'000, true, 1, {2048, 501, 12'500, 64}},
        {450'000'000, false, 1, {2048, 562, 12'500, 64}},
        {146'520'000, false, 0, {2560, 228, 10'000, 120}},
        {146'955'000, true, 0, {5120, 392, 5'000, 46}},
    };
    for (const auto& c : cases) {
        const SynthesizerSetting s = EncodeFrequency(c.hz, c.isRx, c.bandClass);
        EXPECT_EQ(s.referenceWord, c.expected.referenceWord) << c.hz;
        EXPECT_EQ(s.countWord, c.expected.countWord) << c.hz;
        EXPECT_EQ(s.stepWord, c.expected.stepWord) << c.hz;
        EXPECT_EQ(s.fractionByte, c.expected.fractionByte) << c.hz;
    }
}

TEST(DecodeFrequency, AddsTheReceiverOffsetForReceive) {
    EXPECT_EQ(DecodeFrequency(2048, 501, 64, true, true), 446'500'000);
    EXPECT_EQ(DecodeFrequency(2048, 501, 64, false, true), 401'200'000);
}

// Reference 1 with count 65535 and fraction 255 is 12.8 MHz × 8,388,735, far past 32 bits, so the
// result is 0. A zero reference word gives 0 as well, and 0 prints as the zero text.
TEST(DecodeFrequency, GivesZeroForSettingsBeyond32Bits) {
    EXPECT_EQ(DecodeFrequency(1, 65535, 255, true, true), 0);
    EXPECT_EQ(DecodeFrequency(0, 100, 2, false, false), 0);
    EXPECT_EQ(HzToFreqText(DecodeFrequency(2, 65535, 255, false, false)), "000.000000");
}

// Every standard-step frequency of every band decodes to exactly the frequency it was made from.
TEST(EncodeFrequency, StandardStepsRoundTripExactlyOverEveryBand) {
    // The loop walks each band in 2.5 kHz steps, both edges included. It skips frequencies whose
    // class is 2, so only the other classes are claimed to round-trip. For receive the class is
    // taken on hz less the receiver offset, because that is the part the words encode.
    const struct {
        std::int32_t low, high;
        int bandClass;
    } bands[] = {
        {136'000'000, 174'000'000, 0},
        {400'000'000, 470'000'000, 1},
        {450'000'000, 520'000'000, 2},
        {222'000'000, 224'995'000, 3},
    };
    for (const auto& band : bands) {
        for (const bool isRx : {false, true}) {
            for (std::int32_t hz = band.low; hz <= band.high; hz += 2'500) {
                if (StepClass(hz - (isRx ? ReceiverOffset(band.bandClass != 0) : 0), isRx) == 2) {
                    continue;
                }
                const SynthesizerSetting s = EncodeFrequency(hz, isRx, band.bandClass);
                ASSERT_EQ(DecodeFrequency(s.referenceWord, s.countWord, s.fractionByte, isRx,
                                          band.bandClass != 0),
                          hz)
                    << hz << (isRx ? " rx" : " tx");
            }
        }
    }
}

// These frequencies are off the standard steps, so the search offers the closest frequency the
// words can make. Transmit and receive differ because receive takes the offset off first. The
// stored encoding uses the same reference word and a step word of twice 12.8 MHz over it, so the
// repeater tunes to exactly what the editor offered.
TEST(FindSplinterSetting, OffersTheNearestSynthesizerFrequency) {
    const struct {
        std::string text;
        bool isRx;
        bool highBand;
        std::string splinter;
    } cases[] = {
        {"146.521000", false, false, "146.520993"},
        {"146.521000", true, false, "146.520996"},
        {"146.005000", false, false, "146.005012"},
    };
    for (const auto& c : cases) {
        const std::int32_t hz = FreqTextToHz(c.text);
        const SplinterSetting s = FindSplinterSetting(hz, c.isRx, c.highBand);
        EXPECT_EQ(HzToFreqText(SettingFrequency(s, c.isRx, c.highBand)), c.splinter) << c.text;
        // The image stores the same setting, so the repeater tunes to the offered frequency.
        const SynthesizerSetting stored = EncodeFrequency(hz, c.isRx, c.highBand ? 1 : 0);
        EXPECT_EQ(stored.referenceWord, s.referenceWord);
        EXPECT_EQ(stored.stepWord, 2 * (12'800'000 / s.referenceWord));
    }
}

// For this frequency the search is a fixed point: its own answer finds itself again.
TEST(FindSplinterSetting, AcceptsASplinterFrequencyAsItsOwnBestSetting) {
    const std::int32_t splinter = FreqTextToHz("146.520993");
    const SplinterSetting s = FindSplinterSetting(splinter, false, false);
    EXPECT_EQ(SettingFrequency(s, false, false), splinter);
}

// The search does not always find again what it found: searched once more, a few of its
// frequencies lead to another setting, up to three rounds. The image keeps whatever the
// search finds for the frequency stored, so the editors offer only frequencies that are
// their own search's answer.
TEST(FindSplinterSetting, SomeFrequenciesItFindsLeadASecondSearchElsewhere) {
    const struct {
        bool isRx;
        bool highBand;
        std::vector<std::string> chain;  // each the search's answer for the one before
    } cases[] = {
        {true, true, {"462.179995", "462.180096", "462.180149", "462.180170", "462.180170"}},
        {false, false, {"171.393501", "171.393557", "171.393562", "171.393562"}},
        {true, true, {"469.999999", "470.000137", "470.000137"}},
    };
    // Each link is checked two ways: the search must map one text to the next, and EncodeFrequency
    // must store the setting that decodes to that next frequency.
    for (const auto& c : cases) {
        for (std::size_t i = 1; i < c.chain.size(); ++i) {
            const std::int32_t hz = FreqTextToHz(c.chain[i - 1]);
            const SplinterSetting s = FindSplinterSetting(hz, c.isRx, c.highBand);
            EXPECT_EQ(HzToFreqText(SettingFrequency(s, c.isRx, c.highBand)), c.chain[i])
                << c.chain[i - 1];
            const SynthesizerSetting stored = EncodeFrequency(hz, c.isRx, c.highBand ? 1 : 0);
            EXPECT_EQ(DecodeFrequency(stored.referenceWord, stored.countWord, stored.fractionByte,
                                      c.isRx, c.highBand),
                      FreqTextToHz(c.chain[i]))
                << c.chain[i - 1];
        }
    }
}

// A decoded "000.000000" and texts the editors never make must still encode without fault.
TEST(EncodeFrequency, HandlesZeroNegativeAndHugeFrequencies) {
    const std::int32_t extremes[] = {0,
                                     -1,
                                     1'000,
                                     -146'521'000,
                                     std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()};
    // Every direction and band class 0 to 3 is tried. The test only demands that decoding gives a
    // value HzToFreqText prints as ten characters.
    for (const std::int32_t hz : extremes) {
        for (const bool isRx : {false, true}) {
            for (int bandClass = 0; bandClass <= 3; ++bandClass) {
                const SynthesizerSetting s = EncodeFrequency(hz, isRx, bandClass);
                const std::int32_t back = DecodeFrequency(s.referenceWord, s.countWord,
                                                          s.fractionByte, isRx, bandClass != 0);
                EXPECT_EQ(HzToFreqText(back).size(), 10u);
            }
        }
    }
    // Encoding zero must still pick a non-zero reference word, and its decode must print as the
    // zero text.
    const SynthesizerSetting zero = EncodeFrequency(0, true, 1);
    EXPECT_NE(zero.referenceWord, 0);
    EXPECT_EQ(HzToFreqText(DecodeFrequency(zero.referenceWord, zero.countWord, zero.fractionByte,
                                           true, true)),
              "000.000000");
}

TEST(BandIndex, FollowsTheBandTableOfEachClass) {
    const struct {
        std::int32_t hz;
        int bandClass;
        int index;
    } cases[] = {
        {136'000'000, 0, 0},
        {136'999'999, 0, 0},
        {137'000'000, 0, 1},
        {172'999'999, 0, 36},
        {173'000'000, 0, 37},
        {174'000'000, 0, 37},
        {174'000'001, 0, 255},
        {135'999'999, 0, 255},
        {400'000'000, 1, 0},
        {401'499'999, 1, 0},
        {401'500'000, 1, 1},
        {468'999'999, 1, 45},
        {469'000'000, 1, 46},
        {470'000'000, 1, 46},
        {470'000'001, 1, 255},
        {399'999'999, 1, 255},
        {450'000'000, 2, 0},
        {470'999'999, 2, 13},
        {471'000'000, 2, 255},
        {471'500'000, 2, 255},
        {472'500'000, 2, 14},
        {479'999'999, 2, 18},
        {480'500'000, 2, 19},
        {481'200'000, 2, 20},
        {481'500'000, 2, 21},
        {518'999'999, 2, 45},
        {519'000'000, 2, 46},
        {520'000'000, 2, 46},
        {520'000'001, 2, 255},
        {222'000'000, 3, 1},
        {224'000'000, 3, 1},
        {224'500'000, 3, 255},
        {221'999'999, 3, 255},
        {146'520'000, 4, 255},
        {146'520'000, -1, 255},
        {0, 0, 255},
        {std::numeric_limits<std::int32_t>::min(), 1, 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BandIndex(c.hz, c.bandClass), c.index) << c.hz << " class " << c.bandClass;
    }
}

// The plans are data: a slip in a bound, a width or a first index shows as a
// gap, a repeat or a jump in the indexes, or as an index past 46.
TEST(BandIndex, EveryPlanCountsUpByOneFromItsFirstIndexToAtMost46) {
    // Each segment's first index must be one past the last index of the segment before. The last
    // covered frequency is high, or high less one hertz when the bound is excluded. One hertz past
    // either end of the plan gives 255.
    for (const BandPlan& plan : BandPlans) {
        SCOPED_TRACE("class " + std::to_string(plan.bandClass));
        EXPECT_EQ(FindBandPlan(plan.bandClass), &plan);
        ASSERT_GT(plan.segmentCount, 0u);
        EXPECT_EQ(BandIndex(plan.begin()->low - 1, plan.bandClass), 255);
        int expected = plan.begin()->firstIndex;
        std::int32_t last = 0;
        for (const BandSegment& segment : plan) {
            SCOPED_TRACE(segment.low);
            last = segment.highIncluded ? segment.high : segment.high - 1;
            EXPECT_EQ(BandIndex(segment.low, plan.bandClass), expected);
            const int lastIndex = BandIndex(last, plan.bandClass);
            EXPECT_GE(lastIndex, expected);
            EXPECT_LE(lastIndex, 46);
            expected = lastIndex + 1;
        }
        EXPECT_EQ(BandIndex(last + 1, plan.bandClass), 255);
    }
}

// A model's row names its plan by its band class, and the plan must index the
// receive frequencies the channel editor accepts for that model. The 220 MHz
// plan stops at 224 MHz: above it the repeater's record carries 255.
TEST(BandIndex, EveryModelsPlanIndexesItsReceiveRange) {
    for (const ModelRow& row : ModelNames) {
        SCOPED_TRACE(row.storedWord);
        ASSERT_NE(FindBandPlan(row.bandClass), nullptr);
        const FrequencyRange& range = row.receiveRange;
        const std::int32_t lastIndexed = row.bandClass == 3 ? 224'000'000 : range.highest;
        EXPECT_EQ(BandIndex(range.lowest - 1, row.bandClass), 255);
        EXPECT_LT(BandIndex(range.lowest, row.bandClass), 255);
        EXPECT_LT(BandIndex(lastIndexed, row.bandClass), 255);
        EXPECT_EQ(BandIndex(lastIndexed + 1, row.bandClass), 255);
    }
}

}  // namespace
}  // namespace kvr
