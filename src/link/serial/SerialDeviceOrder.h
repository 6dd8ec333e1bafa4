#pragma once
// Which serial device a list entry "COMn" stands for where devices have names
// rather than numbers: USB and ACM adapters first, then the others, each group
// in name order; entry i is the i-th device of that order.

#include <string>
#include <vector>

namespace kvr {

// Device names without folder ("ttyUSB0", "ttyS1", "cu.usbserial-10"), sorted.
std::vector<std::string> OrderSerialDevices(std::vector<std::string> names);

// A USB or modem-class adapter by its name: "ttyUSB0", "ttyACM0", "cu.usbserial-10".
bool IsAdapterName(const std::string& name);

// "COM1 (ttyUSB0)": the list entry and the device it stands for.
std::string PortDisplayText(int listIndex, const std::string& deviceName);

}  // namespace kvr
