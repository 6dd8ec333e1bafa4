// Feeds the simulated repeater arbitrary host bytes in arbitrary deliveries and
// times, and parses arbitrary fault rules: nothing may crash or read out of bounds.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/simulator/RepeaterSimulator.h"
#include "link/simulator/SimulatorFaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks how much of the input is a fault rule's text.
    const std::size_t ruleLength = std::min<std::size_t>(data[0] % 32, size - 1);
    std::vector<kvr::SimFaultRule> rules;
    try {
        rules.push_back(
            kvr::ParseFaultRule(std::string(reinterpret_cast<const char*>(data + 1), ruleLength)));
    } catch (const std::invalid_argument&) {
        // A rule the simulator refuses; the conversation runs without it.
    }
    kvr::RepeaterSimulator simulator(kvr::RepeaterImage{}, rules);

    // The rest: a length byte, a time step byte, then that many host bytes, repeated.
    std::size_t at = 1 + ruleLength;
    std::chrono::milliseconds now{0};
    while (at + 2 <= size) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 2);
        now += std::chrono::milliseconds(data[at + 1] * 20);
        const std::uint8_t* delivery = data + at + 2;
        simulator.Receive(delivery, length, now);
        at += 2 + length;
    }
    return 0;
}
