// The COM list where ports are numbers (Windows): the ports the system has
// first, with what it calls them, then the rest of COM1..COM20, each entry
// standing for the port index the settings file keeps.

#include <gtest/gtest.h>

#include <algorithm>

#include "link/serial/ComPortList.h"

namespace {

using kvr::ComPortEntry;
using kvr::SerialDevice;

constexpr int kCount = 20;

// A port as the system lists it on Windows: its name is the port.
SerialDevice Port(int number, const std::string& description = {},
                  const std::string& manufacturer = {}, bool usb = false) {
    SerialDevice device;
    device.listIndex = number - 1;
    device.name = "COM" + std::to_string(number);
    device.location = device.name;
    device.description = description;
    device.manufacturer = manufacturer;
    device.usb = usb;
    return device;
}

SerialDevice UsbPort(int number) {
    return Port(number, "USB Serial Port", "FTDI", true);
}

// The port indexes of `entries`, in list order.
std::vector<int> Indexes(const std::vector<ComPortEntry>& entries) {
    std::vector<int> indexes;
    for (const ComPortEntry& entry : entries) indexes.push_back(entry.portIndex);
    return indexes;
}

// The other ports of COM1..COM20 in order, after `first`.
std::vector<int> ThenTheRest(std::vector<int> first) {
    std::vector<int> order = first;
    for (int index = 0; index < kCount; ++index)
        if (std::find(first.begin(), first.end(), index) == first.end()) order.push_back(index);
    return order;
}

TEST(ComPortList, ThePortsPresentComeFirstThenEveryOtherPortInOrder) {
    const struct {
        const char* what;
        std::vector<SerialDevice> present;
        std::vector<int> firstIndexes;
    } cases[] = {
        {"no port present", {}, {}},
        {"one port", {Port(1, "Communications Port")}, {0}},
        {"ports in number order, not name order",
         {Port(10, "Communications Port"), Port(2, "Communications Port"),
          Port(1, "Communications Port")},
         {0, 1, 9}},
        {"USB adapters before the other ports",
         {Port(1, "Communications Port"), UsbPort(12), Port(3, "Communications Port"), UsbPort(7)},
         {6, 11, 0, 2}},
        {"ports beyond COM20 have no entry", {UsbPort(27), Port(2)}, {1}},
        {"a port the system lists twice is listed once", {UsbPort(7), UsbPort(7)}, {6}},
    };
    for (const auto& c : cases) {
        const std::vector<ComPortEntry> entries = kvr::ComPortEntries(c.present, kCount);
        EXPECT_EQ(Indexes(entries), ThenTheRest(c.firstIndexes)) << c.what;
    }
}

TEST(ComPortList, APortPresentSaysWhatTheSystemCallsItAndTheOthersAreBareNames) {
    const std::vector<ComPortEntry> entries =
        kvr::ComPortEntries({Port(1, "Communications Port"), UsbPort(7), Port(4)}, kCount);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(entries[0], (ComPortEntry{6, "COM7 \xE2\x80\x94 USB Serial Port (FTDI)"}));
    EXPECT_EQ(entries[1], (ComPortEntry{0, "COM1 \xE2\x80\x94 Communications Port"}));
    // Present, though the system knows nothing more of it.
    EXPECT_EQ(entries[2], (ComPortEntry{3, "COM4"}));
    EXPECT_EQ(entries[3], (ComPortEntry{1, "COM2"}));
    EXPECT_EQ(entries[19], (ComPortEntry{19, "COM20"}));
}

TEST(ComPortList, WithNothingRememberedTheOnlyUsbAdapterElseTheFirstPortIsChosen) {
    const struct {
        const char* what;
        std::vector<SerialDevice> present;
        int chosen;
    } cases[] = {
        {"no port present", {}, -1},
        {"only a port beyond the list", {UsbPort(27)}, -1},
        {"the only USB adapter", {Port(1, "Communications Port"), UsbPort(9)}, 8},
        {"two USB adapters: the first", {UsbPort(9), UsbPort(5), Port(1)}, 4},
        {"no USB adapter: the first port", {Port(4), Port(3)}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvr::UnrememberedComPort(c.present, kCount), c.chosen) << c.what;
}

}  // namespace
