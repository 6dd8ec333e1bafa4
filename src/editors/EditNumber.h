#pragma once
// How the editors read the number in a numeric field's text.

#include <cstdint>
#include <string>

namespace kvr {

// The value a numeric field's check reads from its text: an empty text, or one
// holding anything but digits (such as a typed "/"), counts as 0; a run of
// digits keeps its full value, saturating at the largest 64-bit value, so a
// long run compares as large instead of wrapping round.
std::uint64_t EditNumber(const std::string& text);

}  // namespace kvr
