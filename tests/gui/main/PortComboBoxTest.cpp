// The programming window's port box on a device list the test changes, as
// adapters are plugged in and out: new devices appear while the box is shown,
// what the operator picked or typed stays, and the remembered adapter is
// chosen again under its new name.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include "TempDir.h"
#include "gui/PortComboBox.h"

namespace {

using kvr::SerialDevice;

// Every wait below gives up after this many milliseconds and returns false, so a box that never
// refreshes fails the test instead of hanging it.
constexpr int kPatience = 5000;  // ms; the box refreshes every second
// Shared by every device Ftdi() builds, whatever its name, so two calls with different names stand
// for the same adapter plugged in under a new name.
const char* const kFtdiLink = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0";

// Only name and location vary with `name`; description, maker, serial number and stable link stay
// fixed, so the fields that identify the adapter stay the same when it is replugged.
SerialDevice Ftdi(const std::string& name) {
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

// Unlike Ftdi(), this has a serial number but no stable link, so the box can only recognise it by
// serial number ("serial:0001" in the last test).
SerialDevice SiliconLabs(const std::string& name) {
    SerialDevice device;
    device.name = name;
    device.location = "/dev/" + name;
    device.description = "CP2102 USB to UART Bridge Controller";
    device.manufacturer = "Silicon Labs";
    device.serialNumber = "0001";
    device.usb = true;
    return device;
}

// A plain port with no USB flag, description, maker, serial number or link, so only its name and
// location can identify it.
SerialDevice SerialPort(const std::string& name) {
    SerialDevice device;
    device.name = name;
    device.location = "/dev/" + name;
    return device;
}

// A port box over `present`, which the test changes as the system would.
class PortBox : public ::testing::Test {
  protected:
    // The lambda reads `present` at each call, so later assignments in a test are seen at the
    // box's next refresh; `present` is declared before `box`, so it is already built if the
    // constructor calls the lambda.
    PortBox() : box([this] { return present; }) {}

    // Waits until the box is on screen, so the timed refreshes the tests wait for happen on a
    // visible box.
    void Show() {
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    // Compares item data (the device location), not the item text, which also carries the
    // description.
    bool Lists(const std::string& device) {
        for (int i = 0; i < box.count(); ++i)
            if (box.itemData(i).toString().toStdString() == device) return true;
        return false;
    }

    // Waits, within bounds, until the box lists `device`.
    bool WaitUntilListed(const std::string& device) {
        return QTest::qWaitFor([&] { return Lists(device); }, kPatience);
    }

    void Type(const QString& text) {
        // Selecting first makes the keystrokes replace earlier text rather than append to it,
        // which the loop in the last test relies on.
        box.lineEdit()->selectAll();
        QTest::keyClicks(box.lineEdit(), text);
    }

    std::vector<SerialDevice> present = {SerialPort("ttyS0")};
    PortComboBox box;
};

TEST_F(PortBox, AnAdapterPluggedInWhileShownAppearsWithItsDescription) {
    Show();
    ASSERT_EQ(box.CurrentDevice(), "/dev/ttyS0");
    present = {Ftdi("ttyUSB0"), SerialPort("ttyS0")};
    ASSERT_TRUE(WaitUntilListed("/dev/ttyUSB0"));
    EXPECT_EQ(box.itemText(0).toStdString(),
              "ttyUSB0 \xE2\x80\x94 FT232R USB UART (FTDI, A10KXYZ)");
    // Nothing was picked yet, so the box moves to the only adapter.
    EXPECT_EQ(box.CurrentDevice(), "/dev/ttyUSB0");
}

TEST_F(PortBox, ATypedPathStaysWhileDevicesComeAndGo) {
    Show();
    Type(QStringLiteral("/dev/pts/7"));
    present = {Ftdi("ttyUSB0"), SerialPort("ttyS0")};
    ASSERT_TRUE(WaitUntilListed("/dev/ttyUSB0"));
    EXPECT_EQ(box.currentText(), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(box.CurrentDevice(), "/dev/pts/7");

    present = {SerialPort("ttyS0")};
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Lists("/dev/ttyUSB0"); }, kPatience));
    EXPECT_EQ(box.CurrentDevice(), "/dev/pts/7");
}

TEST_F(PortBox, ThePickedEntryIsTheDeviceThatOpensWhateverComesBeforeIt) {
    present = {Ftdi("ttyUSB0"), SiliconLabs("ttyUSB1"), SerialPort("ttyS0")};
    // Fills the list at once rather than waiting for the timed refresh, so index 1 below is
    // ttyUSB1.
    box.RefreshDevices();
    Show();
    box.setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt sends only for user choices, so it is
    // emitted here to stand for the operator's pick.
    emit box.activated(1);
    ASSERT_EQ(box.CurrentDevice(), "/dev/ttyUSB1");
    // A modem-class device takes the first place in the list.
    present.insert(present.begin(), SerialPort("ttyACM0"));
    ASSERT_TRUE(WaitUntilListed("/dev/ttyACM0"));
    EXPECT_EQ(box.CurrentDevice(), "/dev/ttyUSB1");
}

TEST_F(PortBox, APickedAdapterThatGoesAwayIsNotReplacedByAnother) {
    present = {Ftdi("ttyUSB0"), SiliconLabs("ttyUSB1")};
    box.RefreshDevices();
    Show();
    box.setCurrentIndex(0);
    emit box.activated(0);
    present = {SiliconLabs("ttyUSB1")};
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Lists("/dev/ttyUSB0"); }, kPatience));
    // The vanished device is still reported rather than ttyUSB1, the only adapter left.
    EXPECT_EQ(box.CurrentDevice(), "/dev/ttyUSB0");
}

struct ReturnCase {
    const char* name;
    SerialDevice before;     // picked and remembered
    SerialDevice after;      // the same adapter plugged in again
    SerialDevice neighbour;  // another adapter, which took the old name
};

TEST_F(PortBox, TheRememberedAdapterIsChosenAgainUnderItsNewName) {
    SerialDevice bySerial = Ftdi("ttyUSB0");
    // With the link cleared, the serial number is all that can tie the two entries together.
    bySerial.stableLink.clear();
    SerialDevice bySerialAfter = bySerial;
    bySerialAfter.name = "ttyUSB1";
    bySerialAfter.location = "/dev/ttyUSB1";
    // In each case the neighbour takes the old name ttyUSB0, so matching by name would choose the
    // wrong adapter.
    const ReturnCase cases[] = {
        {"by its /dev/serial/by-id link", Ftdi("ttyUSB0"), Ftdi("ttyUSB1"), SiliconLabs("ttyUSB0")},
        {"by its serial number", bySerial, bySerialAfter, SiliconLabs("ttyUSB0")},
    };
    for (const ReturnCase& c : cases) {
        kvrtest::TempDir dir;
        QSettings settings(QString::fromStdString((dir / "kvrprog.ini").string()),
                           QSettings::IniFormat);
        {
            std::vector<SerialDevice> devices = {c.before, SerialPort("ttyS0")};
            // No RefreshDevices() is called, so the test expects the box to list devices when it
            // is built; `first` is destroyed before `devices` at the end of the block, so the
            // captured reference stays valid.
            PortComboBox first([&] { return devices; });
            ASSERT_EQ(first.CurrentDevice(), c.before.location) << c.name;
            first.Remember(settings);
        }
        std::vector<SerialDevice> devices = {c.neighbour, c.after, SerialPort("ttyS0")};
        PortComboBox again([&] { return devices; });
        again.Restore(settings);
        EXPECT_EQ(again.CurrentDevice(), c.after.location) << c.name;
    }
}

TEST_F(PortBox, TheRememberedAdapterPluggedInLaterIsChosenWhenItAppears) {
    kvrtest::TempDir dir;
    QSettings settings(QString::fromStdString((dir / "kvrprog.ini").string()),
                       QSettings::IniFormat);
    // Stores the FTDI link as if an earlier run had remembered it.
    settings.setValue(QString::fromLatin1(PortComboBox::kSettingsKey),
                      QString::fromLatin1(kFtdiLink));
    present = {SiliconLabs("ttyUSB0"), SerialPort("ttyS0")};
    box.RefreshDevices();
    box.Restore(settings);
    Show();
    ASSERT_EQ(box.CurrentDevice(), "/dev/ttyUSB0") << "the only adapter while the FTDI is away";
    present = {SiliconLabs("ttyUSB0"), Ftdi("ttyUSB1"), SerialPort("ttyS0")};
    ASSERT_TRUE(WaitUntilListed("/dev/ttyUSB1"));
    EXPECT_EQ(box.CurrentDevice(), "/dev/ttyUSB1");
}

TEST_F(PortBox, ATypedDeviceIsRememberedByTheAdapterItLeadsTo) {
    present = {SiliconLabs("ttyUSB0"), Ftdi("ttyUSB1")};
    box.RefreshDevices();
    Show();
    // A short name and the link both map to the FTDI's link; the Silicon Labs adapter, having no
    // link, is stored by serial number; a path matching no device is kept as typed.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("ttyUSB1"), QString::fromLatin1(kFtdiLink)},
        {QString::fromLatin1(kFtdiLink), QString::fromLatin1(kFtdiLink)},
        {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("serial:0001")},
        {QStringLiteral("/dev/pts/7"), QStringLiteral("/dev/pts/7")},
    };
    kvrtest::TempDir dir;
    QSettings settings(QString::fromStdString((dir / "kvrprog.ini").string()),
                       QSettings::IniFormat);
    for (const auto& [typed, identity] : cases) {
        Type(typed);
        box.Remember(settings);
        EXPECT_EQ(settings.value(QString::fromLatin1(PortComboBox::kSettingsKey)).toString(),
                  identity)
            << typed.toStdString();
    }
    // With the edit text blank, Remember() must remove the key rather than store an empty value.
    box.clearEditText();
    box.Remember(settings);
    EXPECT_FALSE(settings.contains(QString::fromLatin1(PortComboBox::kSettingsKey)))
        << "a blank box forgets the choice";
}

}  // namespace
