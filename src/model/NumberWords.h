#pragma once
// Numbers as the messages and hints write them.

#include <cstdint>
#include <string>

namespace kvr {

// "four" for 4: the words of 0 to 10; larger numbers in digits.
std::string NumberWord(std::uint64_t number);

// "17th" for 17, "21st", "22nd", "23rd", "111th".
std::string Ordinal(std::uint64_t number);

// "9,999" for 9999: groups of three digits separated by commas.
std::string WithThousands(std::uint64_t number);

// Whole hertz as megahertz without trailing zeros: "400" for 400,000,000,
// "224.995" for 224,995,000.
std::string MegahertzText(std::int32_t hz);

}  // namespace kvr
