#pragma once
// How the channel-spacing choice follows the transmit frequency. The rules run
// on three triggers of the channel editor; which rows apply depends on the
// model's spacing plan (its row of ModelNames).

#include <cstdint>
#include <string>

namespace kvr {

enum class SpacingTrigger {
    Opening,     // the dialog becomes visible
    EnterOrTab,  // Enter or Tab typed in the transmit edit
    Leaving,     // the transmit edit loses the focus
};

// The two spacing radio buttons; 12.5 kHz is selected exactly when 25.0 kHz is
// not, and is never disabled.
struct SpacingChoice {
    bool khz250Enabled = true;
    bool khz250Selected = false;
};

// The choice after one trigger, for the transmit frequency `txHz`: 25.0 kHz is
// enabled first, then every matching row of the model's plan applies in order.
SpacingChoice ApplySpacingRules(const std::string& model, std::int32_t txHz, SpacingTrigger trigger,
                                SpacingChoice current);

}  // namespace kvr
