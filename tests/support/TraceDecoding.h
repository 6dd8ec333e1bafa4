#pragma once
// Reads a trace's lines back as someone who has only the text would: the
// frames in hex, "**" for a hidden byte, and from them the image as far as it
// shows, by following the conversation as the repeater does.

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "image/RepeaterImage.h"

namespace kvrtest {

// One traced line: the direction and its bytes, nullopt where hidden.
struct TracedLine {
    bool sent = false;
    std::vector<std::optional<std::uint8_t>> bytes;
};

inline std::vector<TracedLine> TracedLines(const std::string& text) {
    std::vector<TracedLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t stamp = line.find("] ");
        if (line.rfind("[", 0) != 0 || stamp == std::string::npos || line.size() < stamp + 3)
            continue;
        TracedLine traced;
        traced.sent = line[stamp + 2] == '>';
        std::istringstream words(line.substr(stamp + 3));
        std::string word;
        while (words >> word) {
            if (word == "**")
                traced.bytes.push_back(std::nullopt);
            else
                traced.bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
        }
        lines.push_back(std::move(traced));
    }
    return lines;
}

// The image as the trace's block frames and block replies give it.
struct RebuiltImage {
    std::array<std::optional<std::uint8_t>, kvr::kImageSize> bytes{};
    // The checksum bytes that could be read, by block.
    std::array<std::optional<std::uint8_t>, kvr::kBlockCount> checksums{};

    std::vector<std::size_t> KnownOffsets() const {
        std::vector<std::size_t> known;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i]) known.push_back(i);
        return known;
    }
    // The image with every hidden byte zero.
    kvr::RepeaterImage Filled() const {
        kvr::RepeaterImage image{};
        for (std::size_t i = 0; i < bytes.size(); ++i) image[i] = bytes[i].value_or(0);
        return image;
    }
};

inline RebuiltImage RebuildImage(const std::string& text) {
    RebuiltImage image;
    std::size_t block = 0;
    std::optional<std::size_t> replyAt;  // offset in the awaited block reply
    const auto take = [&image, &block](std::size_t offset,
                                       const std::optional<std::uint8_t>& byte) {
        if (block >= kvr::kBlockCount || !byte) return;
        if (offset < kvr::kBlockSize)
            image.bytes[block * kvr::kBlockSize + offset] = byte;
        else if (offset == kvr::kBlockSize)
            image.checksums[block] = byte;
    };
    for (const TracedLine& line : TracedLines(text)) {
        if (!line.sent) {
            for (std::size_t i = 0; replyAt && i < line.bytes.size(); ++i)
                take((*replyAt)++, line.bytes[i]);
            continue;
        }
        replyAt.reset();
        if (line.bytes.size() == 3 && line.bytes[0] == 0xBB && line.bytes[1] && line.bytes[2]) {
            block = static_cast<std::size_t>(*line.bytes[1] | (*line.bytes[2] << 8));
        } else if (line.bytes.size() == kvr::kBlockSize + 1) {
            for (std::size_t i = 0; i < line.bytes.size(); ++i) take(i, line.bytes[i]);
        } else if (line.bytes.size() == 1 && line.bytes[0] == 0xAA) {
            replyAt = 0;
        }
    }
    return image;
}

}  // namespace kvrtest
