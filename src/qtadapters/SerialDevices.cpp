/*
 * Lists the serial ports Qt reports and ties each "COMn" list entry to a device. FindSerialDevices
 * gathers what Qt knows of each port, puts the names in the order OrderSerialDevices gives and
 * numbers the entries; on Linux it then attaches the /dev/serial/by-id links that ReadDeviceLinks
 * finds. Where devices are named, DeviceForListIndex and ListEntryText enumerate the ports again
 * on every call, so an entry means whatever is plugged in at that moment. On Windows the entry
 * number is the COM number itself, and no enumeration is needed.
 */
#include "qtadapters/SerialDevices.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "link/serial/SerialDeviceOrder.h"

namespace kvr {

namespace {

#ifdef Q_OS_WIN
// Windows port names are already "COMn" and are opened as they stand, without a /dev prefix.
constexpr bool kNamedDevices = false;
#else
constexpr bool kNamedDevices = true;
#endif

#ifdef Q_OS_LINUX
// Where udev keeps a link per USB adapter named after its vendor, model and
// serial number: the same name whichever ttyUSBn the adapter gets.
constexpr const char* kStableLinkFolder = "/dev/serial/by-id";
#endif

// "ttyUSB0" becomes "/dev/ttyUSB0"; a name holding a slash, or any name on Windows, comes back
// unchanged.
std::string Location(const std::string& name) {
    if (!kNamedDevices || name.find('/') != std::string::npos) return name;
    return "/dev/" + name;
}

// The entry number of "COMn" (n >= 1), or 0 when `text` is not a list name.
int ListNumber(const std::string& text) {
    // Four to six characters allow "COM1" up to "COM999", so the number cannot overflow; "COM0"
    // also gives 0 and counts as no list name.
    if (text.size() < 4 || text.size() > 6) return 0;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != "COM"[i]) return 0;
    int number = 0;
    for (std::size_t i = 3; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return 0;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

}  // namespace

std::vector<SerialDevice> FindSerialDevices() {
    std::vector<std::string> names;
    std::vector<SerialDevice> found;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialDevice device;
        device.name = info.portName().toStdString();
        device.location = Location(device.name);
        device.description = info.description().toStdString();
        device.manufacturer = info.manufacturer().toStdString();
        device.serialNumber = info.serialNumber().toStdString();
        device.usb = info.hasVendorIdentifier();
        names.push_back(device.name);
        found.push_back(device);
    }
    std::vector<SerialDevice> devices;
    for (const std::string& name : OrderSerialDevices(names)) {
        const auto same = std::find_if(found.begin(), found.end(),
                                       [&](const SerialDevice& d) { return d.name == name; });
        SerialDevice device = *same;
        // Named devices are numbered by their place in the ordered list; on Windows "COM3" gets
        // index 2, so indices follow the device numbers and may leave gaps.
        device.listIndex = kNamedDevices ? static_cast<int>(devices.size()) : ListNumber(name) - 1;
        devices.push_back(device);
    }
#ifdef Q_OS_LINUX
    AttachStableLinks(devices, ReadDeviceLinks(kStableLinkFolder));
#endif
    return devices;
}

std::vector<DeviceLink> ReadDeviceLinks(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<DeviceLink> links;
    std::error_code error;
    // The error_code form throws nothing: a missing or unreadable folder ends the loop with no
    // links.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code failed;
        // Plain files are skipped, and canonical follows the link chain through to the device it
        // finally names.
        if (!it->is_symlink(failed)) continue;
        const fs::path target = fs::canonical(it->path(), failed);
        if (failed) continue;  // a link left behind by a device that went away
        links.push_back({it->path().string(), target.string()});
    }
    return links;
}

std::string DeviceForListIndex(int listIndex) {
    if (listIndex < 0) return {};
    // On Windows index 2 gives "COM3" without checking that such a port exists.
    if (!kNamedDevices) return "COM" + std::to_string(listIndex + 1);
    const auto devices = FindSerialDevices();
    const auto index = static_cast<std::size_t>(listIndex);
    return index < devices.size() ? devices[index].location : std::string();
}

std::string ResolveDeviceName(const std::string& text) {
    const int number = ListNumber(text);
    // "COM2" is list index 1; when it stands for no device the empty result is returned instead of
    // a path.
    if (number > 0) return DeviceForListIndex(number - 1);
    const std::string location = Location(text);
#ifdef Q_OS_LINUX
    // "usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0", as `kvrtool ports` shows
    // the adapter's link, where no device of that name exists.
    if (text.find('/') == std::string::npos &&
        !QFileInfo::exists(QString::fromStdString(location))) {
        const std::string link = std::string(kStableLinkFolder) + "/" + text;
        if (QFileInfo::exists(QString::fromStdString(link))) return link;
    }
#endif
    return location;
}

// PortDisplayText gets an empty name on Windows and for an index past the devices found.
std::string ListEntryText(int listIndex) {
    if (!kNamedDevices) return PortDisplayText(listIndex, "");
    const auto devices = FindSerialDevices();
    const auto index = static_cast<std::size_t>(listIndex);
    return PortDisplayText(listIndex, index < devices.size() ? devices[index].name : std::string());
}

}  // namespace kvr
