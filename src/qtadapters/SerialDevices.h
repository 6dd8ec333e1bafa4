#pragma once
// The serial devices of this computer and the "COMn" list entry that stands
// for each. On Windows the entry is the device; elsewhere entry i is the i-th
// device found (USB and ACM adapters first).

#include <string>
#include <vector>

namespace kvr {

struct SerialDevice {
    int listIndex;         // 0 for "COM1"
    std::string name;      // "ttyUSB0", "COM3"
    std::string location;  // "/dev/ttyUSB0", "COM3"
    std::string description;
};

std::vector<SerialDevice> FindSerialDevices();

// The device that list entry `listIndex` stands for; empty when none.
std::string DeviceForListIndex(int listIndex);

// What the operator typed: a device path, a bare device name or a list name
// "COMn". Empty when a list name stands for no device.
std::string ResolveDeviceName(const std::string& text);

// "COM1 (ttyUSB0)" where entries stand for named devices, else "COM1".
std::string ListEntryText(int listIndex);

}  // namespace kvr
