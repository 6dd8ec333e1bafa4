/*
 * Checks ParseInt32, which reads a whole decimal text into a 32-bit value or gives nullopt, and
 * TextToIntOrZero, which gives 0 wherever the text is not a number.
 */
#include <gtest/gtest.h>

#include <optional>

#include "model/NumberText.h"

namespace kvr {
namespace {

// Leading zeros and a single + or - are accepted. Spaces, points, hex prefixes, letters, a doubled
// sign or a sign alone give nullopt. The limits are exactly INT32_MIN and INT32_MAX: one past
// either, or a 20-digit text, gives nullopt.
TEST(NumberText, ReadsWholeDecimalTextsThatFit32Bits) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"9999", 9999},
        {"007", 7},
        {"+12", 12},
        {"-12", -12},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, TextThatIsNotANumberCountsAsZero) {
    EXPECT_EQ(TextToIntOrZero("abc"), 0);
    EXPECT_EQ(TextToIntOrZero(""), 0);
    EXPECT_EQ(TextToIntOrZero("65535"), 65535);
}

}  // namespace
}  // namespace kvr
