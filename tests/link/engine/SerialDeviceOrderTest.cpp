// Which device a list entry stands for on systems that name their ports.

#include <gtest/gtest.h>

#include "link/serial/SerialDeviceOrder.h"

namespace {

// Numbers inside names compare as numbers, so ttyS2 comes before ttyS10 and ttyUSB2 before
// ttyUSB10, and every ttyACM and ttyUSB adapter precedes the ttyS ports.
TEST(SerialDeviceOrder, AdaptersFirstThenTheRestEachInNameOrder) {
    const std::vector<std::string> found = {"ttyS10", "ttyS2",   "ttyACM0",  "ttyUSB1",
                                            "ttyS0",  "ttyUSB0", "ttyUSB10", "ttyUSB2"};
    const std::vector<std::string> expected = {"ttyACM0",  "ttyUSB0", "ttyUSB1", "ttyUSB2",
                                               "ttyUSB10", "ttyS0",   "ttyS2",   "ttyS10"};
    EXPECT_EQ(kvr::OrderSerialDevices(found), expected);
}

// A macOS usbserial device counts as an adapter, so it goes ahead of the Bluetooth port even
// though it sorts after it by name.
TEST(SerialDeviceOrder, MacAdaptersCountAsAdapters) {
    EXPECT_EQ(kvr::OrderSerialDevices({"cu.Bluetooth-Incoming-Port", "cu.usbserial-110"}),
              (std::vector<std::string>{"cu.usbserial-110", "cu.Bluetooth-Incoming-Port"}));
}

TEST(SerialDeviceOrder, DuplicatesAppearOnce) {
    EXPECT_EQ(kvr::OrderSerialDevices({"ttyUSB0", "ttyUSB0"}), std::vector<std::string>{"ttyUSB0"});
}

TEST(SerialDeviceOrder, DisplayTextNamesEntryAndDevice) {
    // The list index is zero-based, so entry 0 reads COM1, and an empty device name leaves just
    // the COM label.
    EXPECT_EQ(kvr::PortDisplayText(0, "ttyUSB0"), "COM1 (ttyUSB0)");
    EXPECT_EQ(kvr::PortDisplayText(19, ""), "COM20");
}

}  // namespace
