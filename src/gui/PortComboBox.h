#pragma once
// The programming window's port box where serial devices have names (Linux,
// macOS; Windows keeps its COM list and does not use this box, though it
// builds there). It lists the devices present, each with what the system knows
// of it, and follows them while shown, so an adapter plugged in appears within
// a second; any other device path (a pseudo-terminal, a /dev/serial/by-id
// link) may be typed. The device chosen is remembered by the adapter's stable
// identity, so the same adapter is chosen again when it comes back under
// another name.

#include <QComboBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "link/serial/SerialDeviceList.h"

class QSettings;

class PortComboBox : public QComboBox {
    Q_OBJECT

  public:
    // The devices present, in list order.
    using DeviceLister = std::function<std::vector<kvr::SerialDevice>()>;

    static constexpr int kRefreshMilliseconds = 1000;
    // Where Remember and Restore keep the choice.
    static constexpr const char* kSettingsKey = "ProgrammingWindow/SerialDevice";

    // `lister` defaults to the computer's serial devices. The box starts on the
    // only USB adapter when there is exactly one, else on the first device.
    explicit PortComboBox(DeviceLister lister = {}, QWidget* parent = nullptr);

    // The device path of the entry picked, or the path typed ("ttyUSB1" counts
    // as "/dev/ttyUSB1"); empty when the box is blank.
    std::string CurrentDevice() const;

    // Keeps the identity of CurrentDevice in `settings` (or removes it when
    // the box is blank).
    void Remember(QSettings& settings) const;
    // Chooses the device `settings` remember, else the default, as on opening:
    // until the operator picks or types, the choice follows the devices that
    // come and go.
    void Restore(const QSettings& settings);

  public slots:
    // Lists the devices present now. The operator's entry and typing stay as
    // they are; an entry whose device went away stays as typed text.
    void RefreshDevices();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Fill();
    void Choose(const kvr::DeviceChoice& choice);
    kvr::DeviceChoice DefaultChoice() const;

    DeviceLister lister_;
    QTimer refreshTimer_;
    std::vector<kvr::SerialDevice> devices_;
    std::string remembered_;
    bool chosenByOperator_ = false;
};
