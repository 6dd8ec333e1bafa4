#pragma once
// The receiver's band plans: the band index a channel record carries for its
// receive frequency, per band class. A model's row names its plan by its band
// class.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvr {

// One stretch of a plan: hz in [low, high) (or [low, high] when highIncluded)
// has the index firstIndex + (hz - low) / width.
struct BandSegment {
    std::int32_t low;
    std::int32_t high;
    bool highIncluded;
    int firstIndex;
    std::int32_t width;
};

// The segments of one band class, lowest first; a frequency in none of them
// has no band index. Band classes: 0 VHF 136-174 MHz, 1 UHF 400-470 MHz,
// 2 UHF 450-520 MHz, 3 the 220 MHz band.
struct BandPlan {
    int bandClass;
    const BandSegment* segments;
    std::size_t segmentCount;

    const BandSegment* begin() const { return segments; }
    const BandSegment* end() const { return segments + segmentCount; }
};

constexpr int kBandClassCount = 4;
extern const std::array<BandPlan, kBandClassCount> BandPlans;

// The plan of a band class, or nullptr for a class no model has.
const BandPlan* FindBandPlan(int bandClass);

}  // namespace kvr
