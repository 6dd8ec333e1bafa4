/*
 * Turns numbers into the words and digit texts that messages and field texts show.
 */
#include "model/NumberWords.h"

#include <array>
#include <cstddef>

namespace kvr {

std::string NumberWord(std::uint64_t number) {
    static const std::array<const char*, 11> kWords = {
        "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    // Zero to ten come as words, anything larger as digits: 4 gives "four", 12 gives "12".
    return number < kWords.size() ? kWords[number] : std::to_string(number);
}

std::string Ordinal(std::uint64_t number) {
    const std::uint64_t lastTwo = number % 100;
    const char* suffix = "th";
    // 11, 12 and 13 take "th" in every hundred: 112 gives "112th", 122 gives "122nd".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (number % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(number) + suffix;
}

std::string WithThousands(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Commas go in from the right every three digits: 1234567 gives "1,234,567".
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return digits;
}

std::string MegahertzText(std::int32_t hz) {
    constexpr std::int32_t kHzPerMhz = 1'000'000;
    const std::int64_t whole = hz / kHzPerMhz;
    std::int64_t fraction = hz % kHzPerMhz;
    if (fraction < 0) fraction = -fraction;
    // Integer division drops the sign when the whole part is 0, so it is added back: -500000 Hz
    // gives "-0.5".
    std::string text = (hz < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    if (fraction == 0) return text;
    std::string decimals = std::to_string(fraction);
    // Pads the fraction to six digits and then strips trailing zeros: 146520000 Hz gives "146.52".
    decimals.insert(0, 6 - decimals.size(), '0');
    decimals.erase(decimals.find_last_not_of('0') + 1);
    return text + "." + decimals;
}

}  // namespace kvr
