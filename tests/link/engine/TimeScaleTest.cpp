// The factor that shortens the protocol's waits for tests.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "link/transfer/TimeScale.h"

namespace {

// The whole text must be a finite number in (0, 1]: leading or trailing spaces, a unit suffix, a
// decimal comma, infinity, NaN, and exponents too large or too small to represent are all refused.
TEST(TimeScale, TakesOnlyANumberAboveZeroAndAtMostOne) {
    const struct {
        const char* text;
        std::optional<double> scale;
    } cases[] = {
        {"1", 1.0},
        {"0.05", 0.05},
        {"0.5", 0.5},
        {"1e-2", 0.01},
        {"0", std::nullopt},
        {"-0.1", std::nullopt},
        {"1.5", std::nullopt},
        {"2", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"0,1", std::nullopt},
        {"0.1s", std::nullopt},
        {" 0.1", std::nullopt},
        {"0.1 ", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(kvr::ParseTimeScale(c.text), c.scale) << c.text;
}

// Scaling multiplies the wait, so 1500 ms at 0.1 gives 150, but a positive wait never drops to
// zero: 5 ms at 0.05 is 0.25 and comes back as 1, while 0 stays 0.
TEST(TimeScale, ShortensATimeButLeavesAPauseAPause) {
    const struct {
        int milliseconds;
        double scale;
        int scaled;
    } cases[] = {
        {2000, 1.0, 2000}, {2000, 0.05, 100}, {1000, 0.1, 100}, {1500, 0.1, 150},
        {5, 0.05, 1},      {0, 0.05, 0},      {1, 0.01, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvr::ScaleMilliseconds(c.milliseconds, c.scale), c.scaled)
            << c.milliseconds << " ms at " << c.scale;
}

}  // namespace
