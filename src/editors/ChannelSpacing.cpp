/*
 * Chooses the spacing from tables. A model's plan picks the UHF or the VHF table, each row covers
 * an inclusive range of transmit Hz, and each row gives one Effect for each trigger.
 * ApplySpacingRules first enables 25.0 kHz, then applies every matching row in table order, so a
 * later row overrides an earlier one, and Keep leaves the flag as it stands. An unknown model, or
 * one with no plan, gets only the enabling.
 */
#include "editors/ChannelSpacing.h"

#include <array>
#include <limits>

#include "model/ValueTables.h"

namespace kvr {
namespace {

// Keep leaves the flag as the caller or an earlier row left it.
enum class Set { Keep, Off, On };

// What one row does to the 25.0 kHz button: its enabled state and whether it
// (On) or 12.5 kHz (Off) is selected.
struct Effect {
    Set enable250;
    Set select250;
};

struct SpacingRow {
    std::int32_t lowest;   // inclusive
    std::int32_t highest;  // inclusive
    Effect atOpening;
    Effect atEnterOrTab;
    Effect atLeaving;
};

constexpr Effect kNothing{Set::Keep, Set::Keep};
constexpr Effect kSelect125{Set::Keep, Set::Off};
constexpr Effect kSelect250{Set::Keep, Set::On};
constexpr Effect kDisable250{Set::Off, Set::Keep};
constexpr Effect kOnly125{Set::Off, Set::Off};
constexpr Effect kEnable250{Set::On, Set::Keep};
constexpr Effect kUse250{Set::On, Set::On};
// These two bounds span the whole int32 range, so a row using them matches any frequency.
constexpr std::int32_t kLowestHz = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighestHz = std::numeric_limits<std::int32_t>::max();

// Every matching row applies, in order; rows 4 to 6 lie inside row 3.
// clang-format off
constexpr std::array<SpacingRow, 6> kUhfRows = {{
    {420'000'000, 439'999'999, kNothing,   kSelect125, kSelect250},
    {440'000'000, 449'999'999, kNothing,   kSelect250, kSelect250},
    {450'000'000, 512'000'000, kDisable250, kOnly125,  kOnly125},
    {462'550'000, 462'925'000, kEnable250, kUse250,    kUse250},
    {467'550'000, 467'925'000, kEnable250, kUse250,    kUse250},
    {465'000'000, 465'000'000, kUse250,    kUse250,    kUse250},
}};

// Example for 152.007500 MHz at Opening: row 1 gives 12.5 kHz with 25.0 kHz disabled, then row 2
// enables and selects 25.0 kHz. Because the last row matches everything, Leaving always ends with
// 25.0 kHz enabled and selected.
constexpr std::array<SpacingRow, 4> kVhfRows = {{
    {150'000'000, 174'000'000, kOnly125, kOnly125, kNothing},
    {152'007'500, 152'007'500, kUse250,  kUse250,  kNothing},
    {157'450'000, 157'450'000, kUse250,  kUse250,  kNothing},
    {kLowestHz,   kHighestHz,  kNothing, kNothing, kUse250},
}};
// clang-format on

void Apply(Set set, bool& flag) {
    if (set != Set::Keep) flag = set == Set::On;
}

template <std::size_t N>
void ApplyRows(const std::array<SpacingRow, N>& rows, std::int32_t hz, SpacingTrigger trigger,
               SpacingChoice& choice) {
    for (const SpacingRow& row : rows) {
        // Both bounds are inclusive. Example for UHF 462.600000 MHz at Leaving: row 3 disables
        // 25.0 kHz and selects 12.5 kHz, then row 4 enables and selects 25.0 kHz.
        if (hz < row.lowest || hz > row.highest) continue;
        // Any trigger other than Opening and EnterOrTab uses the leaving column.
        const Effect& effect = trigger == SpacingTrigger::Opening      ? row.atOpening
                               : trigger == SpacingTrigger::EnterOrTab ? row.atEnterOrTab
                                                                       : row.atLeaving;
        Apply(effect.enable250, choice.khz250Enabled);
        Apply(effect.select250, choice.khz250Selected);
    }
}

}  // namespace

SpacingChoice ApplySpacingRules(const std::string& model, std::int32_t txHz, SpacingTrigger trigger,
                                SpacingChoice current) {
    // A disabled state left by the previous trigger does not carry over unless a matching row
    // disables again.
    current.khz250Enabled = true;
    const ModelRow* row = FindModel(model);
    const SpacingPlan plan = row ? row->spacing : SpacingPlan::None;
    if (plan == SpacingPlan::Uhf) ApplyRows(kUhfRows, txHz, trigger, current);
    if (plan == SpacingPlan::Vhf) ApplyRows(kVhfRows, txHz, trigger, current);
    return current;
}

}  // namespace kvr
