/*
 * Implements the key filters, each a character test that always admits Backspace, and EditNumber,
 * which reads a numeric edit's text by adding up its decimal digits.
 */
#include "editors/KeyFilters.h"

#include <limits>

#include "editors/ControlState.h"

namespace kvr {
namespace {

bool IsDigit(char key) {
    return key >= '0' && key <= '9';
}
bool IsLetter(char key) {
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

}  // namespace

bool PassesDigitFilter(char key) {
    return IsDigit(key) || key == '/' || key == kBackspaceKey;
}

bool PassesLetterFilter(char key) {
    return IsLetter(key) || key == kBackspaceKey;
}

bool PassesPasswordFilter(char key) {
    return IsLetter(key) || IsDigit(key) || key == kBackspaceKey;
}

bool PassesPlainDigitFilter(char key) {
    return IsDigit(key) || key == kBackspaceKey;
}

bool PassesOctalFilter(char key) {
    return (key >= '0' && key <= '7') || key == kBackspaceKey;
}

std::uint64_t EditNumber(const std::string& text) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (char c : text) {
        // One stray character zeroes the whole text, even one that comes after digits, so "12/5"
        // reads as 0.
        if (!IsDigit(c)) return 0;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Multiplying by ten and adding the digit fits only while the value is at most (max minus
        // digit) divided by ten; past that the value sticks at the maximum, which exceeds that
        // bound, so every later digit keeps it there.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return value;
}

}  // namespace kvr
