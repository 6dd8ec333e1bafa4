#pragma once
// The engine's serial port on a QSerialPort: 8N1, no flow control, modem lines
// kept low where the device allows it. Received bytes arrive on the thread
// that owns this object, every byte once and in order.

#include <QSerialPort>
#include <functional>
#include <string>

#include "link/transfer/SerialPort.h"

namespace kvr {

class QtSerialPort : public SerialPort {
  public:
    // The device for COM number n (list index n - 1); empty when none.
    using DeviceResolver = std::function<std::string(int number)>;
    // Sees every frame sent (`sent` true) and every delivery.
    using Trace = std::function<void(bool sent, const Bytes& bytes)>;

    // By default COM number n stands for DeviceForListIndex(n - 1).
    explicit QtSerialPort(DeviceResolver resolver = {});
    ~QtSerialPort() override;
    QtSerialPort(const QtSerialPort&) = delete;
    QtSerialPort& operator=(const QtSerialPort&) = delete;

    void SetTrace(Trace trace) { trace_ = std::move(trace); }

    void SetListener(SerialPortListener* listener) override { listener_ = listener; }
    void SetPort(int number) override { number_ = number; }
    void SetBaudRate(int baud) override { baud_ = baud; }
    void Open() override;
    void ClearInputBuffer() override;
    void SendData(const Bytes& frame) override;
    void Close() override;

    // The device of the last Open.
    const std::string& DeviceName() const { return device_; }

  private:
    void ReadAvailable();
    void OnError(QSerialPort::SerialPortError error);
    static bool EndsTheConnection(QSerialPort::SerialPortError error);
    [[noreturn]] void ThrowOpenError(const std::string& device);

    QSerialPort port_;
    DeviceResolver resolver_;
    Trace trace_;
    SerialPortListener* listener_ = nullptr;
    int number_ = 0;
    int baud_ = 19200;
    std::string device_;
};

// Why `device` cannot be opened, for the operator: `error` is what the port
// reported, `systemText` its words for it.
std::string PortOpenReason(const std::string& device, QSerialPort::SerialPortError error,
                           const std::string& systemText);

// What the operator reads after "The connection to the repeater was lost: ".
std::string LostConnectionReason(QSerialPort::SerialPortError error, const std::string& systemText);

}  // namespace kvr
