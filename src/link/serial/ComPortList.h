#pragma once
// The COM list where serial ports are numbers (Windows): the ports the system
// has come first, each with what the system calls it, then the other entries
// of COM1..COMn in order, so every port stays choosable, present or not. An
// entry stands for a port index (0 for COM1), which the settings file keeps.

#include <string>
#include <vector>

#include "link/serial/SerialDeviceList.h"

namespace kvr {

struct ComPortEntry {
    int portIndex = -1;  // 0 for "COM1"
    std::string text;    // "COM7 — USB Serial Port (FTDI)", or "COM2" for a port not present

    bool operator==(const ComPortEntry& other) const {
        return portIndex == other.portIndex && text == other.text;
    }
};

// The list of `count` entries for the ports `present` (their listIndex is the
// port index): USB adapters, what a repeater cable usually is, before the
// other ports present, each group in port order; then the rest. A port present
// outside COM1..COM`count` has no entry.
std::vector<ComPortEntry> ComPortEntries(const std::vector<SerialDevice>& present, int count);

// The port to select when none is remembered: the only USB adapter present,
// else the first entry of the list, else -1 when no port is present.
int UnrememberedComPort(const std::vector<SerialDevice>& present, int count);

}  // namespace kvr
