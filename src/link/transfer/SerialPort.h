#pragma once
// The serial line to a repeater, as the link engine sees it. Qt plugs in a real
// port; tests plug in a stub that records frames and scripts deliveries.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvr {

using Bytes = std::vector<std::uint8_t>;

// The port could not be opened; what() is a sentence for the operator saying
// why and what to try (join a group, close another program, pick another port).
class PortOpenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Events of an open port. Every received byte arrives exactly once, in order,
// on the thread that runs the engine.
class SerialPortListener {
  public:
    virtual ~SerialPortListener() = default;
    virtual void OnReceive(const Bytes& bytes) = 0;
    virtual void OnConnect() = 0;
    virtual void OnDisconnect() = 0;
    // The open port failed under the transfer: the adapter was pulled, the far
    // end hung up, a read or write failed. `reason` is the system's words. The
    // port is still open; the listener closes it (the adapter closes it anyway
    // afterwards).
    virtual void OnConnectionLost(const std::string& reason) = 0;
};

class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // nullptr detaches the listener; events then go nowhere.
    virtual void SetListener(SerialPortListener* listener) = 0;

    // `number` is the COM number: list index + 1.
    virtual void SetPort(int number) = 0;
    virtual void SetBaudRate(int baud) = 0;

    // Opens the port (8N1, no flow control, modem lines low); throws PortOpenError.
    virtual void Open() = 0;
    virtual void ClearInputBuffer() = 0;
    // One frame, handed over in one write.
    virtual void SendData(const Bytes& frame) = 0;
    virtual void Close() = 0;
};

}  // namespace kvr
