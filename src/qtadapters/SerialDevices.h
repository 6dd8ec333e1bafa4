#pragma once
// The serial devices of this computer and the "COMn" list entry that stands
// for each. On Windows the entry is the device; elsewhere entry i is the i-th
// device found (USB and ACM adapters first).

#include <string>
#include <vector>

#include "link/serial/SerialDeviceList.h"

namespace kvr {

// The devices present, in list order, with what the system knows of them and,
// on Linux, their /dev/serial/by-id links.
std::vector<SerialDevice> FindSerialDevices();

// The symbolic links in `folder` that lead to a device, with their targets
// resolved; none when the folder is missing.
std::vector<DeviceLink> ReadDeviceLinks(const std::string& folder);

// The device that list entry `listIndex` stands for; empty when none.
std::string DeviceForListIndex(int listIndex);

// What the operator typed: a device path, a bare device name, the name of a
// /dev/serial/by-id link or a list name "COMn". Empty when a list name stands
// for no device.
std::string ResolveDeviceName(const std::string& text);

// "COM1 (ttyUSB0)" where entries stand for named devices, else "COM1".
std::string ListEntryText(int listIndex);

}  // namespace kvr
