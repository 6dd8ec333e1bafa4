#include "model/BandPlan.h"

namespace kvr {
namespace {

// clang-format off
constexpr BandSegment kVhf[] = {
    // low          high         high in  first  width
    {136'000'000, 173'000'000, false,  0, 1'000'000},
    {173'000'000, 174'000'000, true,  37, 1'000'001},
};

constexpr BandSegment kUhf[] = {
    {400'000'000, 469'000'000, false,  0, 1'500'000},
    {469'000'000, 470'000'000, true,  46, 1'000'001},
};

// 471.0 to 472.5 MHz belongs to no band.
constexpr BandSegment kUhfHigh[] = {
    {450'000'000, 471'000'000, false,  0, 1'500'000},
    {472'500'000, 480'000'000, false, 14, 1'500'000},
    {480'000'000, 481'000'000, false, 19, 1'000'000},
    {481'000'000, 481'500'000, false, 20,   500'000},
    {481'500'000, 519'000'000, false, 21, 1'500'000},
    {519'000'000, 520'000'000, true,  46, 1'000'001},
};

// The repeater's plan stops at 224 MHz, below the top of the range the channel
// editor accepts, and has no index 0.
constexpr BandSegment k220[] = {
    {222'000'000, 224'000'000, true,   1, 2'000'001},
};
// clang-format on

template <std::size_t N>
constexpr BandPlan Plan(int bandClass, const BandSegment (&segments)[N]) {
    return {bandClass, segments, N};
}

}  // namespace

const std::array<BandPlan, kBandClassCount> BandPlans = {{
    Plan(0, kVhf),
    Plan(1, kUhf),
    Plan(2, kUhfHigh),
    Plan(3, k220),
}};

const BandPlan* FindBandPlan(int bandClass) {
    for (const BandPlan& plan : BandPlans)
        if (plan.bandClass == bandClass) return &plan;
    return nullptr;
}

}  // namespace kvr
