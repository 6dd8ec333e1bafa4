// The serial devices as the port box and `kvrtool ports` show them, and the
// identity that finds an adapter again under another name.

#include <gtest/gtest.h>

#include <set>

#include "link/serial/SerialDeviceList.h"

namespace {

using kvr::DeviceChoice;
using kvr::SerialDevice;

// Ftdi() assigns this constant as its stableLink. Tests compare both identities and lookups
// against this same value.
const char* const kFtdiLink = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0";
const char* const kSiliconLink =
    "/dev/serial/by-id/usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-if00-port0";

// Builds a USB adapter with every field filled, including the serial number and the stable link.
// The name parameter lets a test put the same adapter under a new device name while its serial
// number and link stay the same.
SerialDevice Ftdi(const std::string& name = "ttyUSB0") {
    SerialDevice device;
    device.name = name;
    device.location = "/dev/" + name;
    device.description = "FT232R USB UART";
    device.manufacturer = "FTDI";
    device.serialNumber = "A10KXYZ";
    device.stableLink = kFtdiLink;
    device.usb = true;
    return device;
}

// A second adapter with its own serial number and link, so that lookups can tell two adapters
// apart. Its default name, ttyUSB1, differs from the default of Ftdi().
SerialDevice SiliconLabs(const std::string& name = "ttyUSB1") {
    SerialDevice device;
    device.name = name;
    device.location = "/dev/" + name;
    device.description = "CP2102 USB to UART Bridge Controller";
    device.manufacturer = "Silicon Labs";
    device.serialNumber = "0001";
    device.stableLink = kSiliconLink;
    device.usb = true;
    return device;
}

// Sets only the name and location, and leaves every other field as a default-constructed
// SerialDevice has it. The cases use this as a serial port with no serial number, no link and no
// USB flag.
SerialDevice Plain(const std::string& name) {
    SerialDevice device;
    device.name = name;
    device.location = "/dev/" + name;
    return device;
}

// An adapter known by its serial number only, as macOS shows one.
SerialDevice MacAdapter(const std::string& name) {
    // Starting from Plain leaves the stable link empty, so DeviceIdentity falls back to
    // "serial:A10KXYZ". That is the same identity an unlinked Ftdi() gets.
    SerialDevice device = Plain(name);
    device.description = "FT232R USB UART";
    device.manufacturer = "FTDI";
    device.serialNumber = "A10KXYZ";
    device.usb = true;
    return device;
}

// DeviceEntryText gives the device name, then a separator and the description, then the
// manufacturer and serial number in parentheses when the device has them. Each case drops one of
// these parts.
TEST(SerialDeviceEntry, NamesTheDeviceThenWhatTheSystemKnowsOfIt) {
    // With the serial number cleared, only the manufacturer stays inside the parentheses.
    SerialDevice noSerial = Ftdi();
    noSerial.serialNumber.clear();
    // A manufacturer with no description takes the description's place after the separator, and no
    // parentheses follow it.
    SerialDevice onlyMaker = Plain("ttyACM0");
    onlyMaker.manufacturer = "Arduino (www.arduino.cc)";
    // When the description and the manufacturer are the same text, that text shows once rather
    // than again in parentheses.
    SerialDevice sameWords = Plain("ttyUSB3");
    sameWords.description = "Prolific";
    sameWords.manufacturer = "Prolific";
    // A device with nothing known beyond its name, such as Plain("ttyS0"), is listed by its name
    // alone, with no separator.
    const std::pair<SerialDevice, const char*> cases[] = {
        {Ftdi(), "ttyUSB0 \xE2\x80\x94 FT232R USB UART (FTDI, A10KXYZ)"},
        {noSerial, "ttyUSB0 \xE2\x80\x94 FT232R USB UART (FTDI)"},
        {onlyMaker, "ttyACM0 \xE2\x80\x94 Arduino (www.arduino.cc)"},
        {sameWords, "ttyUSB3 \xE2\x80\x94 Prolific"},
        {Plain("ttyS0"), "ttyS0"},
    };
    for (const auto& [device, text] : cases) EXPECT_EQ(kvr::DeviceEntryText(device), text);
}

// DevicePathFromEntry undoes DeviceEntryText: the name before the separator becomes /dev/<name>.
// Text that is already a path is kept, with surrounding spaces trimmed. Blank text gives an empty
// path.
TEST(SerialDeviceEntry, TextOfAnEntryOrATypedNameLeadsToTheDevicePath) {
    const std::pair<std::string, const char*> cases[] = {
        {kvr::DeviceEntryText(Ftdi()), "/dev/ttyUSB0"},
        {kvr::DeviceEntryText(Plain("ttyS0")), "/dev/ttyS0"},
        {"/dev/pts/4", "/dev/pts/4"},
        {"  /dev/pts/4 ", "/dev/pts/4"},
        {kFtdiLink, kFtdiLink},
        {"ttyUSB1", "/dev/ttyUSB1"},
        {"cu.usbserial-10", "/dev/cu.usbserial-10"},
        {"", ""},
        {"   ", ""},
    };
    // The input text is streamed into the failure message, so a failing case shows which input it
    // was.
    for (const auto& [text, path] : cases) EXPECT_EQ(kvr::DevicePathFromEntry(text), path) << text;
}

TEST(SerialDeviceIdentity, StableLinkThenSerialNumberThenPath) {
    // Only the link is cleared, which shows that the serial number comes next in line when a
    // device has one.
    SerialDevice unlinked = Ftdi();
    unlinked.stableLink.clear();
    const std::pair<SerialDevice, const char*> cases[] = {
        {Ftdi(), kFtdiLink},
        {unlinked, "serial:A10KXYZ"},
        {MacAdapter("cu.usbserial-A10KXYZ"), "serial:A10KXYZ"},
        {Plain("ttyS0"), "/dev/ttyS0"},
    };
    for (const auto& [device, identity] : cases) EXPECT_EQ(kvr::DeviceIdentity(device), identity);
}

// PortArguments lists the device's location, then its stable link if it has one, then "COM" plus
// listIndex+1 for a listed device (listIndex 0 gives COM1). The Windows device's location COM3 and
// its list name (index 2 gives COM3) coincide, and the name appears once. A Plain device left with
// its default listIndex gets no COM name.
TEST(SerialDeviceIdentity, PortArgumentsNameTheDeviceItsLinkAndItsListEntry) {
    SerialDevice listed = Ftdi();
    listed.listIndex = 0;
    SerialDevice windows = Plain("COM3");
    windows.location = "COM3";
    windows.listIndex = 2;
    const std::pair<SerialDevice, std::vector<std::string>> cases[] = {
        {listed, {"/dev/ttyUSB0", kFtdiLink, "COM1"}},
        {Plain("ttyS0"), {"/dev/ttyS0"}},
        {windows, {"COM3"}},
    };
    for (const auto& [device, names] : cases) EXPECT_EQ(kvr::PortArguments(device), names);
}

// Each device expects the link whose target is its location. Device 0 expects kFtdiLink, not the
// "-alias" link written ahead of it; kFtdiLink is the smaller of the two strings, so "first" is
// not the order in which the pairs are written here. The pair leading to /dev/ttyUSB7 matches no
// device.
TEST(SerialDeviceLinks, EachDeviceGetsTheFirstLinkThatLeadsToIt) {
    std::vector<SerialDevice> devices = {Ftdi(), SiliconLabs(), Plain("ttyS0")};
    // Presetting "stale" checks that every device's link is replaced, and that ttyS0, which no
    // pair leads to, ends with an empty link.
    for (SerialDevice& device : devices) device.stableLink = "stale";
    kvr::AttachStableLinks(devices, {
                                        {kSiliconLink, "/dev/ttyUSB1"},
                                        {std::string(kFtdiLink) + "-alias", "/dev/ttyUSB0"},
                                        {kFtdiLink, "/dev/ttyUSB0"},
                                        {"/dev/serial/by-id/gone", "/dev/ttyUSB7"},
                                    });
    EXPECT_EQ(devices[0].stableLink, kFtdiLink);
    EXPECT_EQ(devices[1].stableLink, kSiliconLink);
    EXPECT_EQ(devices[2].stableLink, "");
}

// One lookup: a label shown on failure, the key passed to FindDevice, and the expected index,
// where -1 means no match.
struct FindCase {
    const char* name;
    std::string key;
    int index;
};

// A key is matched against more than each device's identity. "serial:A10KXYZ" finds
// Ftdi("ttyUSB1") at 1 even though its identity is its link, ahead of MacAdapter at 3.
// "/dev/ttyUSB0" finds the linked device 0 by its location. A serial number without the "serial:"
// prefix matches nothing.
TEST(SerialDeviceIdentity, FindsTheAdapterUnderItsNewName) {
    // The FTDI adapter came back as ttyUSB1, the Silicon Labs one took ttyUSB0.
    const std::vector<SerialDevice> devices = {SiliconLabs("ttyUSB0"), Ftdi("ttyUSB1"),
                                               Plain("ttyS0"), MacAdapter("cu.usbserial-X")};
    const FindCase cases[] = {
        {"stable link", kFtdiLink, 1},
        {"serial number", "serial:0001", 0},
        {"serial number shared: the first", "serial:A10KXYZ", 1},
        {"path", "/dev/ttyS0", 2},
        {"path of a device with an identity", "/dev/ttyUSB0", 0},
        {"adapter not present", "/dev/serial/by-id/usb-Prolific-if00-port0", -1},
        {"serial number not present", "serial:ZZZ", -1},
        {"path not present", "/dev/ttyS1", -1},
        {"bare serial number is no identity", "0001", -1},
        {"nothing", "", -1},
    };
    // c.name labels whichever case fails.
    for (const FindCase& c : cases) EXPECT_EQ(kvr::FindDevice(devices, c.key), c.index) << c.name;
}

// IdentityForPath maps a path the user typed to the identity of the listed device it leads to, by
// location or by link. So "/dev/ttyUSB0" is remembered as kFtdiLink and is found again after a
// rename. A path that no device has, such as "/dev/pts/4", is kept as it is.
TEST(SerialDeviceIdentity, TypedPathsAreRememberedByTheDeviceTheyLeadTo) {
    const std::vector<SerialDevice> devices = {Ftdi(), Plain("ttyS0")};
    const std::pair<const char*, const char*> cases[] = {
        {"/dev/ttyUSB0", kFtdiLink},
        {kFtdiLink, kFtdiLink},
        {"/dev/ttyS0", "/dev/ttyS0"},
        {"/dev/pts/4", "/dev/pts/4"},
    };
    for (const auto& [path, identity] : cases)
        EXPECT_EQ(kvr::IdentityForPath(devices, path), identity) << path;
}

// One call to ChooseDevice: the listed devices, the remembered identity or path, and the expected
// DeviceChoice. Going by the cases, a DeviceChoice holds a list index (-1 for none) and a path to
// keep as typed text.
struct ChoiceCase {
    const char* name;
    std::vector<SerialDevice> devices;
    std::string remembered;
    DeviceChoice choice;
};

// The order of choice is as follows. A remembered key that FindDevice matches wins. Otherwise a
// remembered path that the exists callback reports as present is kept as typed text with index -1.
// Otherwise the single adapter is chosen when there is exactly one, then the first device, then -1
// for an empty list.
TEST(SerialDeviceChoice, RememberedDeviceElseTheOnlyAdapterElseTheFirst) {
    // The exists callback is answered from this set rather than from the file system. So
    // /dev/ttyAMA0 and /dev/pts/3 count as present, and /dev/ttyAMA1 and /dev/pts/9 count as gone.
    const std::set<std::string> existing = {"/dev/ttyAMA0", "/dev/pts/3"};
    const auto exists = [&](const std::string& path) { return existing.count(path) > 0; };
    // The usb flag alone, with no description or serial number, is enough to make the device count
    // as an adapter.
    SerialDevice unnamedUsb = Plain("ttyS4");
    unnamedUsb.usb = true;
    const ChoiceCase cases[] = {
        {"nothing present", {}, "", {-1, ""}},
        {"one device", {Plain("ttyS0")}, "", {0, ""}},
        {"the only adapter after serial ports", {Plain("ttyS0"), Ftdi()}, "", {1, ""}},
        {"an ACM device counts as an adapter", {Plain("ttyS0"), Plain("ttyACM0")}, "", {1, ""}},
        {"a device the system names a USB vendor for", {Plain("ttyS0"), unnamedUsb}, "", {1, ""}},
        {"two adapters: the first device", {Ftdi(), SiliconLabs(), Plain("ttyS0")}, "", {0, ""}},
        {"no adapter: the first device", {Plain("ttyS0"), Plain("ttyS1")}, "", {0, ""}},
        {"remembered adapter under a new name",
         {SiliconLabs("ttyUSB0"), Ftdi("ttyUSB1")},
         kFtdiLink,
         {1, ""}},
        {"remembered serial number",
         {Plain("cu.X"), MacAdapter("cu.Y")},
         "serial:A10KXYZ",
         {1, ""}},
        {"remembered serial port over the only adapter",
         {Plain("ttyS0"), Ftdi()},
         "/dev/ttyS0",
         {0, ""}},
        {"remembered adapter absent: the default",
         {Plain("ttyS0"), SiliconLabs()},
         kFtdiLink,
         {1, ""}},
        {"remembered device the list misses stays typed",
         {Ftdi()},
         "/dev/ttyAMA0",
         {-1, "/dev/ttyAMA0"}},
        {"remembered path gone: the default", {Ftdi()}, "/dev/ttyAMA1", {0, ""}},
        {"remembered pseudo-terminal stays typed while it exists",
         {Ftdi()},
         "/dev/pts/3",
         {-1, "/dev/pts/3"}},
        {"remembered pseudo-terminal gone: the default", {Ftdi()}, "/dev/pts/9", {0, ""}},
        {"remembered pseudo-terminal gone, nothing present", {}, "/dev/pts/9", {-1, ""}},
    };
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(kvr::ChooseDevice(c.devices, c.remembered, exists), c.choice) << c.name;
}

}  // namespace
