/*
 * Parses a time-scale factor from text and applies it to timer durations; the scale must lie in
 * (0, 1], so it can only shorten waits.
 */
#include "link/transfer/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace kvr {

std::optional<double> ParseTimeScale(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double scale = 0;
    if (!(in >> std::noskipws >> scale) || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    if (!std::isfinite(scale) || scale <= 0 || scale > 1) return std::nullopt;
    return scale;
}

int ScaleMilliseconds(int milliseconds, double scale) {
    if (milliseconds <= 0 || scale == 1.0) return milliseconds;
    // Keeps at least 1 ms: 2000 * 0.0001 = 0.2 rounds to 0 and becomes 1.
    return std::max(1, static_cast<int>(std::lround(milliseconds * scale)));
}

}  // namespace kvr
