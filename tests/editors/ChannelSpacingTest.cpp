/*
 * Table-driven check of ApplySpacingRules, which takes a model, a frequency in hertz, a trigger
 * (dialog shown, Enter or Tab in the transmit edit, or leaving it) and the current choice. It
 * returns whether 25.0 kHz is enabled and whether it is selected. Each row gives the state before
 * and the state expected after, so a new rule case is one more line in kCases.
 */
#include <gtest/gtest.h>

#include "editors/ChannelSpacing.h"

namespace kvr {
namespace {

using T = SpacingTrigger;

struct Case {
    const char* model;
    // A 32-bit signed count holds up to 2147483647 Hz, enough for every row.
    std::int32_t hz;
    T trigger;
    SpacingChoice before;
    SpacingChoice after;
};

// The first member is the enabled flag, as the rows for other models show: they turn kLocked125
// into k125 and kLocked250 into k250.
constexpr SpacingChoice k125{true, false};
constexpr SpacingChoice k250{true, true};
constexpr SpacingChoice kLocked125{false, false};
constexpr SpacingChoice kLocked250{false, true};

// clang-format off
const Case kCases[] = {
    // UHF plan: row 1 differs by trigger
    {"KVR-A1", 430'000'000, T::Opening,    k250,       k250},
    {"KVR-A1", 430'000'000, T::EnterOrTab, k250,       k125},
    {"KVR-A1", 430'000'000, T::Leaving,    k125,       k250},
    {"KVR-A1", 445'000'000, T::EnterOrTab, k125,       k250},
    {"KVR-A1", 445'000'000, T::Opening,    kLocked125, k125},
    // row 3 locks 25.0 kHz; at show the stored choice stays
    {"KVR-A1", 455'000'000, T::Opening,    k250,       kLocked250},
    {"KVR-A1", 455'000'000, T::EnterOrTab, k250,       kLocked125},
    {"KVR-A1", 455'000'000, T::Leaving,    k250,       kLocked125},
    {"KVR-A2", 512'000'000, T::Leaving,    k250,       kLocked125},
    {"KVR-A2", 512'012'500, T::Leaving,    k250,       k250},
    // rows 4 to 6 lift the lock inside row 3
    {"KVR-A1", 462'550'000, T::Opening,    k125,       k125},
    {"KVR-A1", 462'925'000, T::EnterOrTab, k125,       k250},
    {"KVR-A2", 467'550'000, T::Leaving,    k125,       k250},
    {"KVR-A1", 462'937'500, T::EnterOrTab, k250,       kLocked125},
    {"KVR-A1", 465'000'000, T::Opening,    k125,       k250},
    {"KVR-A1", 465'000'000, T::EnterOrTab, k125,       k250},
    {"KVR-A1", 465'000'000, T::Leaving,    k125,       k250},
    {"KVR-A1", 400'000'000, T::EnterOrTab, kLocked125, k125},
    // VHF plan: show and Enter lock 150-174 MHz, leaving the edit always picks 25.0 kHz
    {"KVR-B0", 146'520'000, T::Opening,    k125,       k125},
    {"KVR-B0", 146'520'000, T::Leaving,    k125,       k250},
    {"KVR-B0", 150'000'000, T::Opening,    k250,       kLocked125},
    {"KVR-B0", 174'000'000, T::EnterOrTab, k250,       kLocked125},
    {"KVR-B0", 174'012'500, T::EnterOrTab, k250,       k250},
    {"KVR-B0", 160'000'000, T::Leaving,    kLocked125, k250},
    {"KVR-B0", 152'007'500, T::EnterOrTab, k125,       k250},
    {"KVR-B0", 157'450'000, T::Opening,    k125,       k250},
    // every other model only enables 25.0 kHz
    {"KVR-AB", 455'000'000, T::EnterOrTab, kLocked125, k125},
    {"KVR-M1", 222'000'000, T::Leaving,    kLocked250, k250},
    {"",       455'000'000, T::Opening,    kLocked125, k125},
};
// clang-format on

TEST(ChannelSpacing, RulesFollowModelFrequencyAndTrigger) {
    // The VHF lock includes both 150 and 174 MHz, while 174.0125 MHz falls outside it and keeps
    // 25.0 kHz.
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.hz) + " trigger " +
                     std::to_string(static_cast<int>(c.trigger)));
        // The function is given the previous choice because some rules keep it, as in the 455 MHz
        // row where a stored 25.0 kHz stays selected when the dialog is shown.
        const SpacingChoice after = ApplySpacingRules(c.model, c.hz, c.trigger, c.before);
        EXPECT_EQ(after.khz250Enabled, c.after.khz250Enabled);
        EXPECT_EQ(after.khz250Selected, c.after.khz250Selected);
    }
}

}  // namespace
}  // namespace kvr
