/*
 * Parses a whole field text as a signed 32-bit decimal number.
 */
#include "model/NumberText.h"

namespace kvr {

std::optional<std::int32_t> ParseInt32(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    // At most one leading sign; a sign alone or empty text is refused.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping above 2^31 keeps long digit strings from overflowing and still lets
        // "-2147483648" through.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace kvr
