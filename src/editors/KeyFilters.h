#pragma once
// The key filters of the editor dialogs and the number reading of their
// numeric edits. A filter answers whether a typed character may reach the edit.

#include <cstdint>
#include <string>

namespace kvr {

// "0" to "9", "/" and Backspace (the channel editor's numeric edits).
bool PassesDigitFilter(char key);
// "A" to "Z", "a" to "z" and Backspace.
bool PassesLetterFilter(char key);
// Letters, digits and Backspace: the characters a password may hold.
bool PassesPasswordFilter(char key);
// "0" to "9" and Backspace, without "/" (the user editor's hold time).
bool PassesPlainDigitFilter(char key);
// "0" to "7" and Backspace (user-defined DCS codes).
bool PassesOctalFilter(char key);

// The value a numeric edit's check reads from its text: an empty text, or one
// holding anything but digits (such as a typed "/"), counts as 0; a run of
// digits keeps its full value, saturating at the largest 64-bit value, so a
// long run compares as large instead of wrapping round.
std::uint64_t EditNumber(const std::string& text);

}  // namespace kvr
