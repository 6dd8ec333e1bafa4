#pragma once
// The repeater's configuration memory, which is also the whole .rpt file.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvr {

constexpr std::size_t kImageSize = 12544;  // 0x3100
constexpr std::size_t kBlockSize = 256;
constexpr std::size_t kBlockCount = kImageSize / kBlockSize;  // 49: header block, 3 per channel
constexpr std::size_t kHeaderAreaSize = 256;
constexpr std::size_t kChannelAreaSize = 768;
constexpr std::size_t kUserAreaOffset = 256;  // user records inside a channel area
constexpr std::size_t kUserRecordSize = 18;
constexpr std::size_t kChannelRecordSize = 66;
constexpr std::size_t kHeaderSize = 14;
constexpr std::size_t kPresentMapOffset = 12;  // header bytes 12..13: channel-present bits
constexpr std::size_t kPasswordOffset = 1;     // header bytes 1..10: the scrambled password
constexpr std::size_t kPasswordLength = 10;

using RepeaterImage = std::array<std::uint8_t, kImageSize>;

constexpr std::size_t ChannelAreaOffset(int channel) {
    return kHeaderAreaSize + kChannelAreaSize * static_cast<std::size_t>(channel);
}

}  // namespace kvr
