#pragma once
// Arithmetic between frequency texts, whole Hz, the synthesizer settings the
// repeater stores and the receiver band index. Pure functions.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kvr {

// A frequency text that does not read as a number.
class FrequencyTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One direction's tuning record as stored in a channel record.
struct SynthesizerSetting {
    std::uint16_t referenceWord = 0;  // twice the divider of the 12.8 MHz reference
    std::uint16_t countWord = 0;      // channel number / 64
    std::uint16_t stepWord = 0;       // the step in Hz
    std::uint8_t fractionByte = 0;    // 2 * (channel number % 64)
};

// The tuning found for a frequency off every standard step, without a step word.
struct SplinterSetting {
    std::uint16_t referenceWord = 0;
    std::uint16_t countWord = 0;
    std::uint8_t fractionByte = 0;
};

// MHz text to whole Hz, exact for up to six decimals; throws FrequencyTextError
// when the text is not a number.
std::int32_t FreqTextToHz(const std::string& text);

// "ddd.dddddd" for 100 MHz <= hz < 1000 MHz, else "000.000000".
std::string HzToFreqText(std::int32_t hz);

// 0: 5 kHz (receive only), 1: 6.25 kHz, 2: none (splinter), 3: 12.5 kHz,
// 4: 2.5 kHz (receive only), 5: 10 kHz.
int StepClass(std::int32_t hz, bool isRx);

// The receiver's first IF, removed from every receive frequency before encoding.
std::int32_t ReceiverOffset(bool highBand);

SynthesizerSetting EncodeFrequency(std::int32_t hz, bool isRx, int bandClass);

std::int32_t DecodeFrequency(std::uint16_t referenceWord, std::uint16_t countWord,
                             std::uint8_t fractionByte, bool isRx, bool highBand);

SplinterSetting FindSplinterSetting(std::int32_t hz, bool isRx, bool highBand);

std::int32_t SettingFrequency(const SplinterSetting& setting, bool isRx, bool highBand);

// Receive band index 0..46 from the band class's plan (BandPlans), or 255
// outside every band and for a class that has no plan.
std::uint8_t BandIndex(std::int32_t hz, int bandClass);

}  // namespace kvr
