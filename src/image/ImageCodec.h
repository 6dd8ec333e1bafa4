#pragma once
// The whole configuration to and from the 12544-byte repeater image.

#include <array>
#include <cstdint>
#include <string>

#include "image/RepeaterImage.h"
#include "model/RepeaterSystem.h"

namespace kvr {

using ImageHeader = std::array<std::uint8_t, kHeaderSize>;
using ChannelRecord = std::array<std::uint8_t, kChannelRecordSize>;

// Writes the whole image of `system` into `buffer`. Throws FrequencyTextError
// when a channel in use holds a frequency text that is not a number.
void EncodeImage(const RepeaterSystem& system, RepeaterImage& buffer);

// Reads an image into a system that the caller has reset.
void DecodeImage(RepeaterSystem& system, const RepeaterImage& buffer);

// Header bytes 0..13 without the channel-present map (bytes 12..13 stay 0).
ImageHeader BuildHeader(const RepeaterSystem& system);

// Scrambles or descrambles the ten password bytes in place.
void ScramblePassword(std::uint8_t* bytes);

ChannelRecord EncodeChannel(const RepeaterChannel& channel, int bandClass);
void DecodeChannel(const std::uint8_t* record, RepeaterChannel& channel, bool highBand);

// The 23-bit DCS code word of the first three octal digits of `codeText`.
std::uint32_t EncodeDcsWord(const std::string& codeText);

}  // namespace kvr
