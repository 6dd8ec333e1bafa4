#pragma once
// The serial devices of this computer as the port box and `kvrtool ports` show
// them where devices have names (Linux, macOS): each by its own name with what
// the system knows of it, and the identity by which a choice is remembered. An
// adapter that was ttyUSB0 may come back as ttyUSB1; its /dev/serial/by-id
// link or its serial number stays the same, so those identify it first.

#include <functional>
#include <string>
#include <vector>

namespace kvr {

struct SerialDevice {
    int listIndex = -1;        // 0 for "COM1": the list entry that stands for it; -1 for none
    std::string name;          // "ttyUSB0", "COM3"
    std::string location;      // "/dev/ttyUSB0", "COM3": what opens it
    std::string description;   // "FT232R USB UART"
    std::string manufacturer;  // "FTDI"
    std::string serialNumber;  // "A10KXYZ"
    std::string stableLink;    // "/dev/serial/by-id/usb-FTDI_...", where the system makes one
    bool usb = false;          // the system names a USB vendor for it

    bool operator==(const SerialDevice& other) const;
    bool operator!=(const SerialDevice& other) const { return !(*this == other); }
};

// A symbolic link to a device: "/dev/serial/by-id/usb-FTDI_..." -> "/dev/ttyUSB0".
struct DeviceLink {
    std::string link;
    std::string target;  // the device's own path, links resolved
};

// "ttyUSB0 — FT232R USB UART (FTDI, A10KXYZ)"; the bare name when the system
// knows nothing more. The text always begins with the name.
std::string DeviceEntryText(const SerialDevice& device);

// What remembers `device` across re-plugging: its stable link, else
// "serial:" and its serial number, else its location.
std::string DeviceIdentity(const SerialDevice& device);

// A USB or modem-class adapter, what a repeater cable usually is.
bool IsUsbAdapter(const SerialDevice& device);

// Every name `kvrtool --port` takes for `device`: its location, its stable
// link and its list entry "COMn", each once.
std::vector<std::string> PortArguments(const SerialDevice& device);

// Gives each device the first of `links` (in path order) that leads to it.
void AttachStableLinks(std::vector<SerialDevice>& devices, std::vector<DeviceLink> links);

// The device that `key` names: an identity, a location or a stable link;
// -1 when none does.
int FindDevice(const std::vector<SerialDevice>& devices, const std::string& key);

// The identity to remember for a device path the operator chose or typed: the
// listed device's identity where the path leads to one, else the path.
std::string IdentityForPath(const std::vector<SerialDevice>& devices, const std::string& path);

struct DeviceChoice {
    int index = -1;     // the listed device chosen, or -1
    std::string typed;  // else a path to show as typed, or nothing

    bool operator==(const DeviceChoice& other) const {
        return index == other.index && typed == other.typed;
    }
};

// The device to select when the port box opens. The remembered device where it
// is present; a remembered path that is not listed yet exists (`exists`), such
// as a pseudo-terminal or a serial port the system does not list, stays typed.
// Else the only USB adapter when there is exactly one, else the first device.
DeviceChoice ChooseDevice(const std::vector<SerialDevice>& devices, const std::string& remembered,
                          const std::function<bool(const std::string&)>& exists);

// The device path an entry's text names: a listed entry's text or a typed
// path or device name ("ttyUSB1" is "/dev/ttyUSB1"); empty for blank text.
std::string DevicePathFromEntry(const std::string& text);

}  // namespace kvr
