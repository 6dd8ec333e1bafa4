#include "image/FreqBand.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "model/BandPlan.h"

namespace kvr {

namespace {

constexpr std::int64_t kHzPerMhz = 1'000'000;
constexpr std::int64_t kReferenceHz = 12'800'000;
constexpr int kSplinterClass = 2;
constexpr int kFirstSplinterStep = 6251;
constexpr int kLastSplinterStep = 9999;

struct StepRow {
    int stepClass;
    std::int64_t stepHz;
    bool receiveOnly;
    std::uint16_t referenceWord;
};

// Tested in this order; the first multiple wins (12.5 kHz before 10 kHz).
constexpr std::array<StepRow, 5> kSteps{{
    {3, 12'500, false, 2048},
    {5, 10'000, false, 2560},
    {1, 6'250, false, 4096},
    {0, 5'000, true, 5120},
    {4, 2'500, true, 10240},
}};

const StepRow* FindStep(int stepClass) {
    for (const StepRow& row : kSteps) {
        if (row.stepClass == stepClass) return &row;
    }
    return nullptr;
}

// Works in 64 bits so that removing the receiver offset never overflows.
int StepClassOf(std::int64_t hz, bool isRx) {
    for (const StepRow& row : kSteps) {
        if ((isRx || !row.receiveOnly) && hz % row.stepHz == 0) return row.stepClass;
    }
    return kSplinterClass;
}

std::int64_t EncodedHz(std::int32_t hz, bool isRx, bool highBand) {
    return isRx ? std::int64_t{hz} - ReceiverOffset(highBand) : std::int64_t{hz};
}

// The frequency a setting produces, exact in integer arithmetic (the quotient
// truncated toward zero, as a double division of these magnitudes would give).
std::int64_t SynthesizedHz(std::uint16_t referenceWord, std::uint16_t countWord,
                           std::uint8_t fractionByte) {
    if (referenceWord == 0) return 0;
    const std::int64_t halfSteps = std::int64_t{countWord} * 128 + fractionByte;
    return halfSteps * kReferenceHz / referenceWord;
}

constexpr std::uint8_t kNoBand = 255;

[[noreturn]] void ThrowNotAFrequency(const std::string& text) {
    throw FrequencyTextError("'" + text + "' is not a valid frequency in MHz.");
}

}  // namespace

std::int32_t FreqTextToHz(const std::string& text) {
    // Read as decimal text, never through floating point, so that every six-decimal
    // text gives its exact Hz value.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    std::int64_t wholeMhz = 0;
    int digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        wholeMhz = wholeMhz * 10 + (text[i] - '0');
        if (wholeMhz > kHzPerMhz) wholeMhz = kHzPerMhz;  // already too large; keep reading
    }
    std::int64_t fractionHz = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        std::int64_t scale = kHzPerMhz;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
            scale /= 10;  // digits beyond the sixth count for nothing: cut toward zero
            fractionHz += (text[i] - '0') * scale;
        }
    }
    if (digits == 0 || i != text.size()) ThrowNotAFrequency(text);

    const std::int64_t hz = wholeMhz * kHzPerMhz + fractionHz;
    if (hz > std::numeric_limits<std::int32_t>::max()) ThrowNotAFrequency(text);
    return static_cast<std::int32_t>(negative ? -hz : hz);
}

std::string HzToFreqText(std::int32_t hz) {
    if (hz < 100'000'000 || hz >= 1'000'000'000) return "000.000000";
    char text[16];
    std::snprintf(text, sizeof text, "%03d.%06d", hz / 1'000'000, hz % 1'000'000);
    return text;
}

int StepClass(std::int32_t hz, bool isRx) {
    return StepClassOf(hz, isRx);
}

std::int32_t ReceiverOffset(bool highBand) {
    return highBand ? 45'300'000 : 21'400'000;
}

SynthesizerSetting EncodeFrequency(std::int32_t hz, bool isRx, int bandClass) {
    const bool highBand = bandClass != 0;
    const std::int64_t encoded = EncodedHz(hz, isRx, highBand);
    SynthesizerSetting setting;
    if (const StepRow* step = FindStep(StepClassOf(encoded, isRx))) {
        // A receive frequency below the offset gives a negative channel number; its
        // words are cut to their widths like any other number in the image.
        const std::int64_t channel = encoded / step->stepHz;
        setting.referenceWord = step->referenceWord;
        setting.countWord = static_cast<std::uint16_t>(channel / 64);
        setting.fractionByte = static_cast<std::uint8_t>(2 * (channel % 64));
        setting.stepWord = static_cast<std::uint16_t>(step->stepHz);
        return setting;
    }
    const SplinterSetting splinter = FindSplinterSetting(hz, isRx, highBand);
    setting.referenceWord = splinter.referenceWord;
    setting.countWord = splinter.countWord;
    setting.fractionByte = splinter.fractionByte;
    // No setting found (only for frequencies at or below zero) leaves every word 0.
    if (splinter.referenceWord != 0) {
        setting.stepWord = static_cast<std::uint16_t>(2 * (kReferenceHz / splinter.referenceWord));
    }
    return setting;
}

std::int32_t DecodeFrequency(std::uint16_t referenceWord, std::uint16_t countWord,
                             std::uint8_t fractionByte, bool isRx, bool highBand) {
    const std::int64_t hz = SynthesizedHz(referenceWord, countWord, fractionByte) +
                            (isRx ? ReceiverOffset(highBand) : 0);
    // Settings from foreign images can lie far beyond 32 bits; 0 shows as "000.000000".
    if (hz > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(hz);
}

SplinterSetting FindSplinterSetting(std::int32_t hz, bool isRx, bool highBand) {
    const std::int64_t encoded = EncodedHz(hz, isRx, highBand);
    std::int64_t bestError = hz;
    SplinterSetting best;
    for (int step = kFirstSplinterStep; step <= kLastSplinterStep; ++step) {
        const auto referenceWord = static_cast<std::uint16_t>(2 * (kReferenceHz / step));
        const std::int64_t channel = encoded / step;
        // Judged on the words as stored, so the error is the one the repeater will make.
        const auto countWord = static_cast<std::uint16_t>(channel / 64);
        const auto fractionByte = static_cast<std::uint8_t>(2 * (channel % 64));
        const std::int64_t achieved = SynthesizedHz(referenceWord, countWord, fractionByte);
        const std::int64_t error = std::llabs(achieved - encoded);
        if (error < bestError) {
            bestError = error;
            best = {referenceWord, countWord, fractionByte};
        }
    }
    return best;
}

std::int32_t SettingFrequency(const SplinterSetting& setting, bool isRx, bool highBand) {
    return DecodeFrequency(setting.referenceWord, setting.countWord, setting.fractionByte, isRx,
                           highBand);
}

std::uint8_t BandIndex(std::int32_t hz, int bandClass) {
    const BandPlan* plan = FindBandPlan(bandClass);
    if (!plan) return kNoBand;
    for (const BandSegment& segment : *plan) {
        if (hz < segment.low) continue;
        if (hz < segment.high || (segment.highIncluded && hz == segment.high)) {
            return static_cast<std::uint8_t>(segment.firstIndex +
                                             (hz - segment.low) / segment.width);
        }
    }
    return kNoBand;
}

}  // namespace kvr
