#include "qtadapters/SerialDevices.h"

#include <QSerialPortInfo>
#include <cctype>

#include "link/SerialDeviceOrder.h"

namespace kvr {

namespace {

#ifdef Q_OS_WIN
constexpr bool kNamedDevices = false;
#else
constexpr bool kNamedDevices = true;
#endif

std::string Location(const std::string& name) {
    if (!kNamedDevices || name.find('/') != std::string::npos) return name;
    return "/dev/" + name;
}

// The entry number of "COMn" (n >= 1), or 0 when `text` is not a list name.
int ListNumber(const std::string& text) {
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
    std::vector<std::pair<std::string, std::string>> described;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        names.push_back(info.portName().toStdString());
        described.emplace_back(names.back(), info.description().toStdString());
    }
    std::vector<SerialDevice> devices;
    for (const std::string& name : OrderSerialDevices(names)) {
        int listIndex = static_cast<int>(devices.size());
        if (!kNamedDevices) listIndex = ListNumber(name) - 1;
        std::string description;
        for (const auto& [n, d] : described)
            if (n == name) description = d;
        devices.push_back({listIndex, name, Location(name), description});
    }
    return devices;
}

std::string DeviceForListIndex(int listIndex) {
    if (listIndex < 0) return {};
    if (!kNamedDevices) return "COM" + std::to_string(listIndex + 1);
    const auto devices = FindSerialDevices();
    const auto index = static_cast<std::size_t>(listIndex);
    return index < devices.size() ? devices[index].location : std::string();
}

std::string ResolveDeviceName(const std::string& text) {
    const int number = ListNumber(text);
    if (number > 0) return DeviceForListIndex(number - 1);
    return Location(text);
}

std::string ListEntryText(int listIndex) {
    if (!kNamedDevices) return PortDisplayText(listIndex, "");
    const auto devices = FindSerialDevices();
    const auto index = static_cast<std::size_t>(listIndex);
    return PortDisplayText(listIndex, index < devices.size() ? devices[index].name : std::string());
}

}  // namespace kvr
