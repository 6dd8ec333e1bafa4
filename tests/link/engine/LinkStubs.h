#pragma once
// Stand-ins for the serial port, the timers and the link's observer, and a
// scripted repeater that answers the frames the engine sends.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/transfer/LinkObserver.h"
#include "link/transfer/OneShotTimer.h"
#include "link/transfer/RepeaterLink.h"
#include "link/transfer/SerialPort.h"

namespace kvrtest {

using kvr::Bytes;

class StubPort : public kvr::SerialPort {
  public:
    void SetListener(kvr::SerialPortListener* listener) override { listener_ = listener; }
    void SetPort(int number) override { portNumber = number; }
    void SetBaudRate(int baud) override { baudRate = baud; }
    void Open() override {
        ++opens;
        const bool fails = failFromOpen > 0 ? opens >= failFromOpen : !openFailure.empty();
        if (fails) throw kvr::PortOpenError(openFailure);
        isOpen = true;
        if (connectOnOpen && listener_ != nullptr) listener_->OnConnect();
    }
    void ClearInputBuffer() override { ++clears; }
    void SendData(const Bytes& frame) override {
        frames.push_back(frame);
        if (trace) trace(true, frame);
    }
    void Close() override {
        ++closes;
        isOpen = false;
    }

    // Hands `bytes` to the listener as one delivery.
    void Deliver(const Bytes& bytes) {
        if (trace) trace(false, bytes);
        if (listener_ != nullptr) listener_->OnReceive(bytes);
    }
    // The device fails under the open port, as an unplugged adapter does.
    void Lose(const std::string& reason) {
        if (listener_ != nullptr) listener_->OnConnectionLost(reason);
    }

    int portNumber = 0;
    int baudRate = 0;
    int opens = 0;
    int clears = 0;
    int closes = 0;
    bool isOpen = false;
    bool connectOnOpen = true;
    std::string openFailure;  // non-empty: Open throws with this reason
    // > 0: this open (counting from 1) and every later one throw openFailure,
    // even an empty one, and the ones before succeed.
    int failFromOpen = 0;
    std::vector<Bytes> frames;
    // Sees every frame sent and every delivery, as the real port's trace does.
    std::function<void(bool sent, const Bytes& bytes)> trace;

  private:
    kvr::SerialPortListener* listener_ = nullptr;
};

class StubTimer : public kvr::OneShotTimer {
  public:
    void SetCallback(std::function<void()> onExpiry) override { callback_ = std::move(onExpiry); }
    void Start(int milliseconds) override {
        running = true;
        lastStart = milliseconds;
        ++starts;
    }
    void Stop() override { running = false; }

    // Expires a running timer, as the event loop would.
    void Fire() {
        if (!running) return;
        running = false;
        if (callback_) callback_();
    }
    // Runs the callback even though the timer was stopped: an expiry already
    // queued when Stop came.
    void FireLate() {
        if (callback_) callback_();
    }

    bool running = false;
    int lastStart = 0;
    int starts = 0;

  private:
    std::function<void()> callback_;
};

class RecordingObserver : public kvr::LinkObserver {
  public:
    void OnStatus(const kvr::LinkStatus& status) override {
        statuses.push_back(status);
        if (onStatus) onStatus(status);
    }
    void OnProgress(int percent) override { progress.push_back(percent); }
    void OnPortUnavailable(const std::string& reason) override { unavailable.push_back(reason); }
    void OnRunning() override { ++running; }
    void OnFailure(const std::string& message) override { failures.push_back(message); }
    void OnSuccess() override { ++successes; }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& status : statuses) texts.push_back(status.text);
        return texts;
    }
    bool Saw(const std::string& text) const {
        for (const auto& status : statuses)
            if (status.text == text) return true;
        return false;
    }

    std::vector<kvr::LinkStatus> statuses;
    std::vector<int> progress;
    std::vector<std::string> unavailable;
    std::vector<std::string> failures;
    int running = 0;
    int successes = 0;
    std::function<void(const kvr::LinkStatus&)> onStatus;
};

// Answers every frame as a well-behaved repeater would, from its own memory.
// A fault hook may replace any answer: it returns the deliveries to make
// (none = silence, so the reply timer runs out).
class ScriptedRepeater {
  public:
    using Fault = std::function<std::optional<std::vector<Bytes>>(const Bytes& frame)>;

    ScriptedRepeater(StubPort& port, StubTimer& replyTimer, StubTimer& pauseTimer)
        : port_(port), replyTimer_(replyTimer), pauseTimer_(pauseTimer) {}

    kvr::RepeaterImage memory{};
    Fault fault;
    std::vector<int> blocksWritten;  // block index of every block frame taken

    // Runs until the engine waits for nothing more; fires time-outs and pauses.
    // With `stopWhen`, stops before the first event at which it holds.
    void Run(const kvr::RepeaterLink& link, const std::function<bool()>& stopWhen = {},
             int maxEvents = 100000) {
        for (int event = 0; event < maxEvents && link.Outcome() == kvr::LinkOutcome::Open;
             ++event) {
            if (stopWhen && stopWhen()) return;
            if (answered_ < port_.frames.size()) {
                const Bytes frame = port_.frames[answered_++];
                for (const Bytes& reply : Answer(frame)) port_.Deliver(reply);
            } else if (pauseTimer_.running) {
                pauseTimer_.Fire();
            } else if (replyTimer_.running) {
                replyTimer_.Fire();
            } else {
                return;
            }
        }
    }

    std::vector<Bytes> Answer(const Bytes& frame) {
        if (fault) {
            if (auto replies = fault(frame)) return *replies;
        }
        return Normal(frame);
    }

    std::vector<Bytes> Normal(const Bytes& frame) {
        if (frame.size() == 2 && frame[1] == 0x0A) return {{0x55}};
        if (frame.size() == 3 && frame[0] == 0xBB) {
            block_ = static_cast<std::size_t>(frame[1] | (frame[2] << 8));
            return {{0xAA}};
        }
        if (frame == Bytes{0xAA}) return {BlockReply(block_)};
        if (frame.size() == kvr::kBlockSize + 1) {
            std::copy_n(frame.begin(), kvr::kBlockSize,
                        memory.begin() + static_cast<std::ptrdiff_t>(block_ * kvr::kBlockSize));
            blocksWritten.push_back(static_cast<int>(block_));
            return {{0xAA}};
        }
        return {};  // opening byte and end command are not answered
    }

    Bytes BlockReply(std::size_t block) const {
        const auto begin = memory.begin() + static_cast<std::ptrdiff_t>(block * kvr::kBlockSize);
        Bytes reply(begin, begin + static_cast<std::ptrdiff_t>(kvr::kBlockSize));
        reply.push_back(kvr::RepeaterLink::ReplyChecksum(reply.data()));
        return reply;
    }

    std::size_t CurrentBlock() const { return block_; }

    // From now on the repeater stores `block` with one bit wrong, but
    // acknowledges it as written: only a read back finds it.
    void StoreBlockWrongly(std::size_t block) {
        fault = [this, block](const Bytes& frame) -> std::optional<std::vector<Bytes>> {
            if (frame.size() != kvr::kBlockSize + 1 || block_ != block) return std::nullopt;
            Bytes spoiled = frame;
            spoiled[10] ^= 0x01;
            Normal(spoiled);
            return std::vector<Bytes>{{0xAA}};
        };
    }

  private:
    StubPort& port_;
    StubTimer& replyTimer_;
    StubTimer& pauseTimer_;
    std::size_t answered_ = 0;
    std::size_t block_ = 0;
};

}  // namespace kvrtest
