#pragma once
// Byte-order helpers for the image's records: numbers are written byte by byte so
// the layout never depends on the host or the compiler.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/NumberText.h"

namespace kvr {

inline void Put16Le(std::uint8_t* record, std::size_t offset, std::uint16_t value) {
    record[offset] = static_cast<std::uint8_t>(value & 0xFF);
    record[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::uint16_t Get16Le(const std::uint8_t* record, std::size_t offset) {
    return static_cast<std::uint16_t>(record[offset] | (record[offset + 1] << 8));
}

inline void Put16Be(std::uint8_t* record, std::size_t offset, std::uint16_t value) {
    record[offset] = static_cast<std::uint8_t>(value >> 8);
    record[offset + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

inline std::uint16_t Get16Be(const std::uint8_t* record, std::size_t offset) {
    return static_cast<std::uint16_t>((record[offset] << 8) | record[offset + 1]);
}

inline void Put24Be(std::uint8_t* record, std::size_t offset, std::uint32_t value) {
    record[offset] = static_cast<std::uint8_t>((value >> 16) & 0xFF);
    record[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    record[offset + 2] = static_cast<std::uint8_t>(value & 0xFF);
}

inline std::uint32_t Get24Be(const std::uint8_t* record, std::size_t offset) {
    return (std::uint32_t{record[offset]} << 16) | (std::uint32_t{record[offset + 1]} << 8) |
           std::uint32_t{record[offset + 2]};
}

// A field's number cut to the width of its byte or word; text that is not a number counts as 0.
inline std::uint8_t TextToByte(const std::string& text) {
    return static_cast<std::uint8_t>(TextToIntOrZero(text));
}
inline std::uint16_t TextToWord(const std::string& text) {
    return static_cast<std::uint16_t>(TextToIntOrZero(text));
}

// The text of a field filled from `length` bytes: up to the first zero byte.
inline std::string TextUpToZero(const std::uint8_t* bytes, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length && bytes[i] != 0; ++i) text += static_cast<char>(bytes[i]);
    return text;
}

// `length` bytes of `text` (its first characters), the rest `padding`.
inline void PutText(std::uint8_t* record, std::size_t offset, std::size_t length,
                    const std::string& text, std::uint8_t padding) {
    for (std::size_t i = 0; i < length; ++i) {
        record[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : padding;
    }
}

}  // namespace kvr
