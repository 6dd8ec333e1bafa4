#pragma once
// The frames a host sends to a repeater, built as the host builds them.

#include <cstdint>
#include <numeric>
#include <vector>

#include "image/RepeaterImage.h"

namespace simtest {

using Bytes = std::vector<std::uint8_t>;

inline const Bytes kOpening = {0x0A};
inline const Bytes kReadMode = {'7', 0x0A};
inline const Bytes kProgramRx = {'6', 0x0A};
inline const Bytes kProgramTx = {'5', 0x0A};
inline const Bytes kRequest = {0xAA};
inline const Bytes kEnd = {0xEE};

inline Bytes Address(std::size_t block) {
    return {0xBB, static_cast<std::uint8_t>(block & 0xFF), static_cast<std::uint8_t>(block >> 8)};
}

inline std::uint8_t PlainSum(const std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint8_t>(std::accumulate(data, data + size, 0u) & 0xFFu);
}

// 256 bytes and the two's complement of their sum.
inline Bytes BlockFrame(const kvr::RepeaterImage& image, std::size_t block) {
    const std::uint8_t* data = image.data() + block * kvr::kBlockSize;
    Bytes frame(data, data + kvr::kBlockSize);
    frame.push_back(static_cast<std::uint8_t>(0x100u - PlainSum(data, kvr::kBlockSize)));
    return frame;
}

// What a repeater answers to a block request: 256 bytes and their plain sum.
inline Bytes BlockReply(const kvr::RepeaterImage& image, std::size_t block) {
    const std::uint8_t* data = image.data() + block * kvr::kBlockSize;
    Bytes reply(data, data + kvr::kBlockSize);
    reply.push_back(PlainSum(data, kvr::kBlockSize));
    return reply;
}

// Every byte different from its neighbours, and no block sums to zero by accident.
inline kvr::RepeaterImage PatternImage() {
    kvr::RepeaterImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>((i * 7 + i / kvr::kBlockSize * 13 + 1) & 0xFF);
    }
    return image;
}

// A configuration as the encoder leaves it: the header, and channel areas only
// for the channels marked present (`channels` as bit numbers 0..15).
inline kvr::RepeaterImage ImageWithChannels(const std::vector<int>& channels) {
    const kvr::RepeaterImage pattern = PatternImage();
    kvr::RepeaterImage image{};
    for (std::size_t i = 0; i < kvr::kHeaderSize; ++i) image[i] = pattern[i];
    image[kvr::kPresentMapOffset] = 0;
    image[kvr::kPresentMapOffset + 1] = 0;
    for (const int channel : channels) {
        const auto bit = static_cast<std::size_t>(channel);
        image[kvr::kPresentMapOffset + bit / 8] |= static_cast<std::uint8_t>(0x80u >> (bit % 8));
        const std::size_t area = kvr::ChannelAreaOffset(channel);
        for (std::size_t i = area; i < area + kvr::kChannelAreaSize; ++i) image[i] = pattern[i];
    }
    return image;
}

// The blocks a host programs: the header block and the three blocks of every
// present channel.
inline std::vector<std::size_t> ProgrammedBlocks(const kvr::RepeaterImage& image) {
    std::vector<std::size_t> blocks = {0};
    for (int channel = 0; channel < 16; ++channel) {
        const auto bit = static_cast<std::size_t>(channel);
        if ((image[kvr::kPresentMapOffset + bit / 8] & (0x80u >> (bit % 8))) == 0) continue;
        for (std::size_t k = 1; k <= 3; ++k) blocks.push_back(bit * 3 + k);
    }
    return blocks;
}

// The host's side of a whole program transfer, as one byte stream.
inline Bytes ProgramConversation(const kvr::RepeaterImage& image) {
    Bytes stream = kOpening;
    for (const Bytes& mode : {kProgramRx, kProgramTx}) {
        stream.insert(stream.end(), mode.begin(), mode.end());
        for (const std::size_t block : ProgrammedBlocks(image)) {
            const Bytes address = Address(block);
            const Bytes frame = BlockFrame(image, block);
            stream.insert(stream.end(), address.begin(), address.end());
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
        stream.push_back(0xEE);
    }
    return stream;
}

}  // namespace simtest
