/*
 * Builds the COM port list and its default selection from the devices present. ListedPorts filters
 * and orders the devices. ComPortEntries adds every index not yet listed as a bare COM name, and
 * UnrememberedComPort uses the same order, so the index ChooseDevice returns maps back to a port
 * index.
 */
#include "link/serial/ComPortList.h"

#include <algorithm>

namespace kvr {

namespace {

// The ports present within the list, in the list's order.
std::vector<SerialDevice> ListedPorts(const std::vector<SerialDevice>& present, int count) {
    std::vector<SerialDevice> ports;
    // Keeps only devices whose listIndex lies in 0..count-1. The first device seen for an index
    // wins, and later ones with that index are dropped.
    for (const SerialDevice& device : present)
        if (device.listIndex >= 0 && device.listIndex < count &&
            std::none_of(ports.begin(), ports.end(), [&](const SerialDevice& listed) {
                return listed.listIndex == device.listIndex;
            }))
            ports.push_back(device);
    // Adapters come first, then each group is in port order. An adapter at COM7 and a plain COM1
    // list as COM7, COM1.
    std::sort(ports.begin(), ports.end(), [](const SerialDevice& a, const SerialDevice& b) {
        const bool adapterA = IsUsbAdapter(a);
        const bool adapterB = IsUsbAdapter(b);
        if (adapterA != adapterB) return adapterA;
        return a.listIndex < b.listIndex;
    });
    return ports;
}

std::string PortName(int portIndex) {
    return "COM" + std::to_string(portIndex + 1);
}

}  // namespace

std::vector<ComPortEntry> ComPortEntries(const std::vector<SerialDevice>& present, int count) {
    std::vector<ComPortEntry> entries;
    // Clamping a negative count to zero gives an empty vector, and the fill loop below does not
    // run.
    std::vector<bool> listed(static_cast<std::size_t>(std::max(count, 0)), false);
    for (SerialDevice port : ListedPorts(present, count)) {
        // The entry always begins with the port's own name.
        port.name = PortName(port.listIndex);
        entries.push_back({port.listIndex, DeviceEntryText(port)});
        listed[static_cast<std::size_t>(port.listIndex)] = true;
    }
    for (int index = 0; index < count; ++index)
        if (!listed[static_cast<std::size_t>(index)]) entries.push_back({index, PortName(index)});
    return entries;
}

int UnrememberedComPort(const std::vector<SerialDevice>& present, int count) {
    const std::vector<SerialDevice> ports = ListedPorts(present, count);
    // With no remembered device and no exists function, ChooseDevice picks the only adapter, else
    // index 0, which is the first entry since `ports` is already ordered.
    const DeviceChoice choice = ChooseDevice(ports, {}, {});
    return choice.index >= 0 ? ports[static_cast<std::size_t>(choice.index)].listIndex : -1;
}

}  // namespace kvr
