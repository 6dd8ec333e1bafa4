/*
 * Describes, identifies and picks serial devices for the port box. An entry's text is the device
 * name, then, after the em-dash separator, its description and other details. DevicePathFromEntry
 * cuts at that same separator to get the path back. An identity is the stable link, else "serial:"
 * plus the serial number, else the location. FindDevice accepts each of these forms, and
 * IdentityForPath and ChooseDevice build on it. AttachStableLinks fills the stableLink that
 * DeviceIdentity and FindDevice check first.
 */
#include "link/serial/SerialDeviceList.h"

#include <algorithm>

#include "link/serial/SerialDeviceOrder.h"

namespace kvr {

namespace {

// DeviceEntryText and DevicePathFromEntry share this separator, so entry texts can be split back
// into names.
constexpr const char* kEntrySeparator = " \xE2\x80\x94 ";  // an em dash between spaces
constexpr const char* kSerialPrefix = "serial:";

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Text that is all white space gives an empty string before substr could be reached with npos.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

bool SerialDevice::operator==(const SerialDevice& other) const {
    return listIndex == other.listIndex && name == other.name && location == other.location &&
           description == other.description && manufacturer == other.manufacturer &&
           serialNumber == other.serialNumber && stableLink == other.stableLink && usb == other.usb;
}

std::string DeviceEntryText(const SerialDevice& device) {
    std::string details;
    // Details skip empty parts and parts equal to the description. Description "FT232R USB UART",
    // manufacturer "FTDI" and serial "A10KXYZ" give "ttyUSB0 — FT232R USB UART (FTDI, A10KXYZ)";
    // with no description, "ttyUSB0 — FTDI, A10KXYZ".
    for (const std::string* part : {&device.manufacturer, &device.serialNumber}) {
        if (part->empty() || *part == device.description) continue;
        if (!details.empty()) details += ", ";
        details += *part;
    }
    std::string text = device.name;
    if (!device.description.empty()) {
        text += kEntrySeparator + device.description;
        if (!details.empty()) text += " (" + details + ")";
    } else if (!details.empty()) {
        text += kEntrySeparator + details;
    }
    return text;
}

std::string DeviceIdentity(const SerialDevice& device) {
    if (!device.stableLink.empty()) return device.stableLink;
    if (!device.serialNumber.empty()) return kSerialPrefix + device.serialNumber;
    return device.location;
}

bool IsUsbAdapter(const SerialDevice& device) {
    return device.usb || IsAdapterName(device.name);
}

std::vector<std::string> PortArguments(const SerialDevice& device) {
    std::vector<std::string> names;
    // Duplicates are dropped in order: a device at location "COM3" with listIndex 2 yields "COM3"
    // once.
    for (const std::string& name :
         {device.location, device.stableLink,
          device.listIndex >= 0 ? "COM" + std::to_string(device.listIndex + 1) : std::string()})
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    return names;
}

void AttachStableLinks(std::vector<SerialDevice>& devices, std::vector<DeviceLink> links) {
    // Sorting by link path makes find_if pick the first link in path order when several lead to
    // one device. A device with no link gets its stableLink cleared.
    std::sort(links.begin(), links.end(),
              [](const DeviceLink& a, const DeviceLink& b) { return a.link < b.link; });
    for (SerialDevice& device : devices) {
        const auto found = std::find_if(links.begin(), links.end(), [&](const DeviceLink& link) {
            return link.target == device.location;
        });
        device.stableLink = found != links.end() ? found->link : std::string();
    }
}

int FindDevice(const std::vector<SerialDevice>& devices, const std::string& key) {
    if (key.empty()) return -1;
    // A key is compared with the location, with a non-empty stable link, and, when it has the
    // "serial:" prefix, with the serial number after that prefix. The first matching device wins.
    const bool serial = StartsWith(key, kSerialPrefix);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const SerialDevice& device = devices[i];
        if (key == device.location || (!device.stableLink.empty() && key == device.stableLink) ||
            (serial && !device.serialNumber.empty() &&
             key.substr(std::string(kSerialPrefix).size()) == device.serialNumber))
            return static_cast<int>(i);
    }
    return -1;
}

std::string IdentityForPath(const std::vector<SerialDevice>& devices, const std::string& path) {
    const int index = FindDevice(devices, path);
    return index >= 0 ? DeviceIdentity(devices[static_cast<std::size_t>(index)]) : path;
}

DeviceChoice ChooseDevice(const std::vector<SerialDevice>& devices, const std::string& remembered,
                          const std::function<bool(const std::string&)>& exists) {
    const int known = FindDevice(devices, remembered);
    if (known >= 0) return {known, {}};
    // A path stays typed only when it is absolute and an exists callback is given that confirms
    // it. ComPortList passes none, so there this step never applies.
    if (StartsWith(remembered, "/") && exists && exists(remembered)) return {-1, remembered};
    int onlyAdapter = -1;
    int adapters = 0;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (!IsUsbAdapter(devices[i])) continue;
        ++adapters;
        onlyAdapter = static_cast<int>(i);
    }
    if (adapters == 1) return {onlyAdapter, {}};
    // With several adapters, or none, the first device is chosen; -1 only when the list is empty.
    return {devices.empty() ? -1 : 0, {}};
}

std::string DevicePathFromEntry(const std::string& text) {
    std::string name = text;
    // The text before the separator is trimmed. A bare name gets "/dev/" in front, and anything
    // with a slash is kept as it is: "ttyUSB1 — FT232R" gives "/dev/ttyUSB1".
    const auto separator = name.find(kEntrySeparator);
    if (separator != std::string::npos) name.erase(separator);
    name = Trimmed(name);
    if (name.empty() || name.find('/') != std::string::npos) return name;
    return "/dev/" + name;
}

}  // namespace kvr
