#include "qtadapters/QtSerialPort.h"

#include <QFileInfo>
#include <QSignalBlocker>

#include "link/serial/PortOpenReasons.h"
#include "qtadapters/DeviceHolders.h"
#include "qtadapters/SerialDevices.h"

#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvr {

namespace {

#ifdef Q_OS_UNIX
// The group that may use `device`, as the operator would join it.
std::string DeviceGroup(const std::string& device) {
    struct stat info {};
    if (stat(device.c_str(), &info) != 0) return {};
    const group* owner = getgrgid(info.st_gid);
    return owner != nullptr ? owner->gr_name : std::to_string(info.st_gid);
}

bool MayUse(const std::string& device) {
    return access(device.c_str(), R_OK | W_OK) == 0;
}
#endif

}  // namespace

std::string PortOpenReason(const std::string& device, QSerialPort::SerialPortError error,
                           const std::string& systemText) {
    const bool exists = QFileInfo::exists(QString::fromStdString(device));
#ifdef Q_OS_UNIX
    // A path that leads nowhere is missing whatever the port reported.
    if (error == QSerialPort::DeviceNotFoundError ||
        (!exists && device.find('/') != std::string::npos))
        return MissingDeviceReason(device);
    // Qt reports a busy device and a missing permission alike; the file's own
    // access rights tell them apart.
    if (error == QSerialPort::PermissionError && !MayUse(device)) {
        std::string group = DeviceGroup(device);
        if (group.empty()) group = "dialout";
        return NoPermissionReason(device, group);
    }
#else
    if (error == QSerialPort::DeviceNotFoundError) return MissingDeviceReason(device);
#endif
    if (error == QSerialPort::PermissionError || error == QSerialPort::OpenError) {
        const std::string real =
            exists ? QFileInfo(QString::fromStdString(device)).canonicalFilePath().toStdString()
                   : device;
        return BusyDeviceReason(device, FindDeviceHolders(device), IsModemClassDevice(real));
    }
    return SystemReason(device, systemText);
}

QtSerialPort::QtSerialPort(DeviceResolver resolver) : resolver_(std::move(resolver)) {
    if (!resolver_) resolver_ = [](int number) { return DeviceForListIndex(number - 1); };
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { ReadAvailable(); });
    QObject::connect(&port_, &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError error) { OnError(error); });
}

QtSerialPort::~QtSerialPort() {
    listener_ = nullptr;
    if (port_.isOpen()) port_.close();
}

void QtSerialPort::Open() {
    if (port_.isOpen()) {
        if (listener_ != nullptr) listener_->OnConnect();
        return;
    }
    if (number_ < 1) throw PortOpenError("No COM port is selected. Pick one from the list.");
    device_ = resolver_(number_);
    if (device_.empty())
        throw PortOpenError(
            "COM" + std::to_string(number_) +
            " stands for no serial device on this computer. Check that the adapter is "
            "plugged in, or pick another port.");
    port_.setPortName(QString::fromStdString(device_));
    port_.setBaudRate(baud_);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) ThrowOpenError(device_);
    // A pseudo-terminal or a three-wire adapter has no modem lines; that is
    // no reason to refuse the port. Windows reports that as an unknown error,
    // which must not reach OnError as a lost line.
    {
        const QSignalBlocker quiet(port_);
        port_.setDataTerminalReady(false);
        port_.setRequestToSend(false);
    }
    port_.clearError();
    if (listener_ != nullptr) listener_->OnConnect();
}

void QtSerialPort::ThrowOpenError(const std::string& device) {
    const QSerialPort::SerialPortError error = port_.error();
    const std::string text = port_.errorString().toStdString();
    port_.clearError();
    throw PortOpenError(PortOpenReason(device, error, text));
}

void QtSerialPort::ClearInputBuffer() {
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::Input);
    port_.readAll();  // and what Qt had buffered already
}

void QtSerialPort::SendData(const Bytes& frame) {
    if (trace_) trace_(true, frame);
    // On a port that never opened the frame is lost; the reply time-out ends
    // the transfer.
    if (!port_.isOpen()) return;
    port_.write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    port_.flush();
}

void QtSerialPort::Close() {
    if (!port_.isOpen()) return;
    port_.close();
    if (listener_ != nullptr) listener_->OnDisconnect();
}

void QtSerialPort::ReadAvailable() {
    const QByteArray data = port_.readAll();
    if (data.isEmpty()) return;
    const auto* begin = reinterpret_cast<const std::uint8_t*>(data.constData());
    const Bytes bytes(begin, begin + data.size());
    if (trace_) trace_(false, bytes);
    if (listener_ != nullptr) listener_->OnReceive(bytes);
}

void QtSerialPort::OnError(QSerialPort::SerialPortError error) {
    if (!port_.isOpen() || !EndsTheConnection(error)) return;
    // An unplugged adapter, a far end that hung up, any failed read or write:
    // the line is gone. Left open, a hung-up device would wake the event loop
    // for ever, so the port is closed whatever the listener does.
    const std::string reason = LostConnectionReason(error, port_.errorString().toStdString());
    port_.clearError();
    if (listener_ != nullptr) listener_->OnConnectionLost(reason);
    Close();
}

std::string LostConnectionReason(QSerialPort::SerialPortError error,
                                 const std::string& systemText) {
    switch (error) {
        case QSerialPort::ResourceError:
        case QSerialPort::DeviceNotFoundError:
            return "the serial device went away (" + systemText + ")";
        case QSerialPort::ReadError:
            // A hung-up line reads as end of file, for which the system text
            // is whatever the last failed call left behind.
            return "the serial device hung up or could not be read";
        case QSerialPort::WriteError:
            return "the serial device could not be written (" + systemText + ")";
        default:
            return systemText;
    }
}

bool QtSerialPort::EndsTheConnection(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::ResourceError:
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
        case QSerialPort::DeviceNotFoundError:
        case QSerialPort::UnknownError:
            return true;
        default:
            return false;
    }
}

}  // namespace kvr
