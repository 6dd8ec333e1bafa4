#pragma once
// Why a serial device cannot be opened, in words that tell the operator what
// to do: plug the adapter in, close the program that holds the device, or join
// the group that may use it.

#include <string>
#include <vector>

namespace kvr {

// A program that has the device open, as the system shows it.
struct DeviceHolder {
    int pid = 0;
    std::string program;  // "minicom", "ModemManager"
};

std::string MissingDeviceReason(const std::string& device);

// `group` owns the device; the operator joins it to use the device.
std::string NoPermissionReason(const std::string& device, const std::string& group);

// `holders` are the programs that have it open where the system shows them.
// ModemManager probes modem-class (ACM) devices when they are plugged in and
// often holds one for some seconds, so such a device (`modemClass`) names it
// even when the holders are hidden.
std::string BusyDeviceReason(const std::string& device, const std::vector<DeviceHolder>& holders,
                             bool modemClass);

// Any other failure, in the system's own words: "The serial device 'COM3'
// cannot be opened: Invalid function." with one full stop, whether or not the
// system's text ends with one.
std::string SystemReason(const std::string& device, const std::string& systemText);

// What the operator reads when a port cannot be opened: the system's reason
// alone where there is one (it says what happened and what to try), else the
// general sentence that the port is in use or unavailable.
std::string PortUnavailableMessage(const std::string& reason);

// A USB modem-class device ("/dev/ttyACM0"), which ModemManager claims.
bool IsModemClassDevice(const std::string& device);

}  // namespace kvr
