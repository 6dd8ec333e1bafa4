// What the operator reads when a serial device cannot be opened.

#include <gtest/gtest.h>

#include "link/serial/PortOpenReasons.h"

namespace {

using kvr::DeviceHolder;

// One expected busy message: the device, the programs found holding it by process id and name,
// whether the device is modem-class, and the full text.
struct BusyCase {
    const char* name;
    std::string device;
    std::vector<DeviceHolder> holders;
    bool modemClass;
    std::string text;
};

TEST(PortOpenReasons, BusyNamesTheProgramsThatHoldTheDevice) {
    // Both texts that give ModemManager advice end with this way to stop the service.
    const std::string stopIt = "or stop it (sudo systemctl stop ModemManager).";
    const BusyCase cases[] = {
        {"holder hidden",
         "/dev/ttyUSB0",
         {},
         false,
         "The serial device '/dev/ttyUSB0' is busy: another program holds it. Close that program "
         "and try again."},
        {"one holder",
         "/dev/ttyUSB0",
         {{4242, "minicom"}},
         false,
         "The serial device '/dev/ttyUSB0' is busy: minicom (process 4242) holds it. Close that "
         "program and try again."},
        {"three holders",
         "/dev/ttyS0",
         {{10, "screen"}, {11, "cat"}, {12, "kvrprog"}},
         false,
         "The serial device '/dev/ttyS0' is busy: screen (process 10), cat (process 11) and "
         "kvrprog (process 12) hold it. Close those programs and try again."},
        {"ModemManager seen",
         "/dev/ttyACM0",
         {{812, "ModemManager"}},
         true,
         "The serial device '/dev/ttyACM0' is busy: ModemManager (process 812) holds it. Close "
         "that program and try again. ModemManager looks at every new modem-class device: wait "
         "a few seconds and try again, " +
             stopIt},
        {"ACM device, holder hidden",
         "/dev/ttyACM0",
         {},
         true,
         "The serial device '/dev/ttyACM0' is busy: another program holds it. Close that program "
         "and try again. ModemManager often holds a modem-class device for a few seconds after "
         "it is plugged in: wait and try again, " +
             stopIt},
        {"ACM device held by another program",
         "/dev/ttyACM0",
         {{77, "picocom"}},
         true,
         "The serial device '/dev/ttyACM0' is busy: picocom (process 77) holds it. Close that "
         "program and try again."},
    };
    // Holders are listed as name with process id, joined by commas and a final 'and'. One holder
    // or none reads 'holds it' and 'that program', and several read 'hold it' and 'those
    // programs'. The ModemManager advice is added only for a modem-class device with no holder
    // found or with ModemManager holding it, not when another program does.
    for (const BusyCase& c : cases)
        EXPECT_EQ(kvr::BusyDeviceReason(c.device, c.holders, c.modemClass), c.text) << c.name;
}

TEST(PortOpenReasons, MissingAndNoPermissionSayWhatToDo) {
    EXPECT_EQ(kvr::MissingDeviceReason("/dev/ttyUSB3"),
              "The serial device '/dev/ttyUSB3' does not exist. Check that the adapter is "
              "plugged in, or pick another port.");
    // The group name from the caller appears both in the explanation and in the usermod example.
    EXPECT_EQ(kvr::NoPermissionReason("/dev/ttyUSB0", "dialout"),
              "No permission to use '/dev/ttyUSB0': it belongs to the group 'dialout'. Add your "
              "user to that group (for example: sudo usermod -aG dialout $USER), then log out "
              "and in again.");
}

// Windows' texts end with a full stop (and sometimes a line end), Linux's do
// not: the message has exactly one.
TEST(PortOpenReasons, TheSystemsOwnReasonEndsWithOneFullStop) {
    // Any trailing full stop and line end are trimmed before exactly one full stop is added.
    for (const char* text : {"Invalid function", "Invalid function.", "Invalid function.\r\n"})
        EXPECT_EQ(kvr::SystemReason("COM3", text),
                  "The serial device 'COM3' cannot be opened: Invalid function.")
            << text;
}

TEST(PortOpenReasons, ModemClassDevicesAreTheAcmOnes) {
    const std::pair<const char*, bool> cases[] = {
        {"/dev/ttyACM0", true}, {"ttyACM12", true},           {"/dev/ttyUSB0", false},
        {"/dev/ttyS0", false},  {"/dev/cu.usbmodem1", false},
    };
    // A ttyACM name counts as modem-class with or without the /dev/ prefix, while ttyUSB, ttyS and
    // a macOS usbmodem device do not.
    for (const auto& [device, modemClass] : cases)
        EXPECT_EQ(kvr::IsModemClassDevice(device), modemClass) << device;
}

}  // namespace
