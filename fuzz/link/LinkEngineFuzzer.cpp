// Feeds the link engine random deliveries, timer expiries, cancels and closes.
// The sanitizers catch any access past the reply buffer or the image; the
// checks below catch an engine that acts after its outcome was set.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "link/transfer/RepeaterLink.h"

namespace {

using kvr::Bytes;

// Keeps the listener the link sets, so the loop below can deliver bytes and connection events;
// Open throws when failOpen is set, and otherwise calls OnConnect only when connect is set.
class FuzzPort : public kvr::SerialPort {
  public:
    void SetListener(kvr::SerialPortListener* listener) override { listener_ = listener; }
    void SetPort(int) override {}
    void SetBaudRate(int) override {}
    void Open() override {
        if (failOpen) throw kvr::PortOpenError("busy");
        if (connect && listener_ != nullptr) listener_->OnConnect();
    }
    void ClearInputBuffer() override {}
    void SendData(const Bytes& frame) override {
        // An empty frame, or one longer than kBlockSize + 1 bytes, ends the run.
        if (frame.empty() || frame.size() > kvr::kBlockSize + 1) std::abort();
        ++sent;
    }
    void Close() override {}
    kvr::SerialPortListener* listener_ = nullptr;
    bool failOpen = false;
    bool connect = true;
    std::size_t sent = 0;
};

class FuzzTimer : public kvr::OneShotTimer {
  public:
    void SetCallback(std::function<void()> onExpiry) override { callback = std::move(onExpiry); }
    void Start(int) override { running = true; }
    void Stop() override { running = false; }
    // A stopped timer fires only when evenIfStopped is set, which models an expiry that arrives
    // after Stop; running is cleared before the callback, so the callback can start the timer
    // again.
    void Fire(bool evenIfStopped) {
        if (!running && !evenIfStopped) return;
        running = false;
        if (callback) callback();
    }
    std::function<void()> callback;
    bool running = false;
};

class FuzzObserver : public kvr::LinkObserver {
  public:
    void OnStatus(const kvr::LinkStatus&) override {}
    void OnProgress(int percent) override {
        if (percent < 0 || percent > 100) std::abort();
    }
    void OnPortUnavailable(const std::string&) override {}
    void OnRunning() override {}
    // Success and failure both count as an ending; the loop aborts on a second one.
    void OnFailure(const std::string&) override { ++endings; }
    void OnSuccess() override { ++endings; }
    int endings = 0;
};

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    // Past the end this returns 0, so reads beyond the input are harmless.
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    FuzzPort port;
    FuzzTimer replyTimer;
    FuzzTimer pauseTimer;
    FuzzObserver observer;
    kvr::RepeaterLink link(port, replyTimer, pauseTimer, observer, nullptr);

    // In the setup byte, bit 0 picks Program over Read, and a set bit 1 stops Open from
    // connecting; the next two bytes fill the two bytes at kPresentMapOffset.
    const std::uint8_t setup = in.Byte();
    kvr::RepeaterImage image{};
    image[kvr::kPresentMapOffset] = in.Byte();
    image[kvr::kPresentMapOffset + 1] = in.Byte();
    link.SetImage(image);
    link.SetMode((setup & 1) != 0 ? kvr::LinkMode::Program : kvr::LinkMode::Read);
    port.connect = (setup & 2) == 0;

    std::size_t sentAtEnd = 0;
    bool ended = false;
    while (!in.Empty()) {
        const std::uint8_t op = in.Byte();
        // op % 10 picks the action, and bit 4 (0x10) changes several of them; for example, op 0x35
        // is 53, and 53 % 10 is 3, so one byte is delivered, 0x55 because bit 4 is set.
        switch (op % 10) {
            case 0:
                port.failOpen = (op & 0x10) != 0;
                // The top three bits give 0 to 7; for example, op 0x50 gives 80 % 10 = 0, which
                // opens with failOpen set, and 0x50 >> 5 = 2.
                link.Start(op >> 5);
                break;
            case 1:
            case 2: {
                // A delivery of up to 600 bytes; long ones overrun a block reply.
                std::size_t length = in.Byte();
                // The next byte gives the length, raised by 257 when bit 4 is set; the copy stops
                // early when the input runs out.
                if ((op & 0x10) != 0) length += 257;
                Bytes bytes;
                for (std::size_t i = 0; i < length && !in.Empty(); ++i) bytes.push_back(in.Byte());
                if (port.listener_ != nullptr) port.listener_->OnReceive(bytes);
                break;
            }
            case 3:
                if (port.listener_ != nullptr)
                    port.listener_->OnReceive(
                        {static_cast<std::uint8_t>((op & 0x10) != 0 ? 0x55 : 0xAA)});
                break;
            case 4:
                replyTimer.Fire((op & 0x10) != 0);
                break;
            case 5:
                pauseTimer.Fire((op & 0x10) != 0);
                break;
            case 6:
                link.Cancel();
                break;
            case 7:
                link.Close();
                break;
            case 8:
                if (port.listener_ != nullptr) {
                    // Bit 5 picks a lost connection; otherwise bit 4 picks connect, and anything
                    // else a disconnect.
                    if ((op & 0x20) != 0)
                        port.listener_->OnConnectionLost("the device went away");
                    else if ((op & 0x10) != 0)
                        port.listener_->OnConnect();
                    else
                        port.listener_->OnDisconnect();
                }
                break;
            default:
                (void)link.Image();
                break;
        }
        // The first round in which the outcome leaves Open records the count of frames sent; from
        // then on, any further send aborts.
        if (link.Outcome() != kvr::LinkOutcome::Open) {
            if (!ended) sentAtEnd = port.sent;
            ended = true;
        }
        if (ended && port.sent != sentAtEnd) std::abort();  // nothing sent after the end
        if (observer.endings > 1) std::abort();
        // The block index may reach kBlockCount but never go past it.
        if (link.BlockIndex() > kvr::kBlockCount) std::abort();
    }
    return 0;
}
