#pragma once
// Reading numbers out of field texts.

#include <cstdint>
#include <optional>
#include <string>

namespace kvr {

// The whole text as a signed decimal integer that fits 32 bits (an optional
// sign, then digits only), or nothing.
std::optional<std::int32_t> ParseInt32(const std::string& text);

// A field's number as the image stores it: a text that is not a number counts as 0.
inline std::int32_t TextToIntOrZero(const std::string& text) {
    return ParseInt32(text).value_or(0);
}

}  // namespace kvr
