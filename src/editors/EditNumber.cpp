/*
 * Reads a field's digits as an unsigned number, turning any non-digit into 0 and saturating at the
 * maximum.
 */
#include "editors/EditNumber.h"

#include <limits>

namespace kvr {

std::uint64_t EditNumber(const std::string& text) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Once saturated, the test stays true, so the value stays at the maximum.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return value;
}

}  // namespace kvr
