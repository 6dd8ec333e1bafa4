#pragma once
// The programs that have a device open, where the system shows them: on Linux
// every process whose open files (/proc/PID/fd) lead to the device and that
// this user may look into. None elsewhere.

#include <string>
#include <vector>

#include "link/serial/PortOpenReasons.h"

namespace kvr {

// The holders of `device` (a path, links followed) in process order, this
// process left out.
std::vector<DeviceHolder> FindDeviceHolders(const std::string& device);

}  // namespace kvr
