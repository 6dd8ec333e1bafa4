#pragma once
// One read or program conversation with a repeater over a serial line. Event
// driven: the host calls Start, and the port's deliveries and the timers' expiries
// move the conversation on. Once the outcome is set the engine is inert.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/RepeaterImage.h"
#include "link/transfer/LinkObserver.h"
#include "link/transfer/OneShotTimer.h"
#include "link/transfer/SerialPort.h"

namespace kvr {

class PortSettings;

enum class LinkState {
    Idle,
    SendMode,
    AwaitModeAck,
    SendAddress,
    AwaitAddressAck,
    SendBlock,
    AwaitBlockAck,
    RequestBlock,
    AwaitBlock,
    EndPass,
    Finish,
};

class RepeaterLink : private SerialPortListener {
  public:
    static constexpr int kBaudRate = 19200;
    static constexpr int kReplyTimeoutMs = 2000;
    static constexpr int kEndPauseMs = 1000;
    static constexpr int kOpenAttempts = 5;
    static constexpr int kRetryLimit = 3;
    static constexpr std::size_t kReplySize = kBlockSize + 1;  // data and checksum

    // Frame bytes.
    static constexpr std::uint8_t kOpeningByte = 0x0A;
    static constexpr std::uint8_t kReadModeByte = 0x37;
    static constexpr std::uint8_t kRxModeByte = 0x36;
    static constexpr std::uint8_t kTxModeByte = 0x35;
    static constexpr std::uint8_t kAddressByte = 0xBB;
    static constexpr std::uint8_t kRequestByte = 0xAA;
    static constexpr std::uint8_t kEndByte = 0xEE;
    static constexpr std::uint8_t kModeAck = 0x55;
    static constexpr std::uint8_t kAck = 0xAA;

    // Becomes the port's listener and sets both timers' callbacks. `settings`
    // (may be null) is written each time an open port is closed.
    RepeaterLink(SerialPort& port, OneShotTimer& replyTimer, OneShotTimer& pauseTimer,
                 LinkObserver& observer, PortSettings* settings);
    ~RepeaterLink() override;
    RepeaterLink(const RepeaterLink&) = delete;
    RepeaterLink& operator=(const RepeaterLink&) = delete;

    // Copies the image and takes its channel-present bits (header bytes 12..13).
    void SetImage(const RepeaterImage& image);
    const RepeaterImage& Image() const { return image_; }
    void SetMode(LinkMode mode) { mode_ = mode; }

    // Opens port `listIndex` + 1 and begins. Does nothing unless Idle with the
    // mode set and the outcome open.
    void Start(int listIndex);

    // Makes an engine whose conversation ended successfully ready for another
    // one on the same port: Idle, outcome open, counters cleared. The image,
    // the mode and ReplyReceived stay.
    void Reset();

    // The operator's Cancel: the outcome becomes cancelled; the port is closed
    // when a reply has been seen, else left for Close.
    void Cancel();
    // Closes a port still open and ends the transfer: the window that hosts it
    // closes, or the program ends.
    void Close();

    // Events from the port and the reply timer (the pause timer is internal).
    void Deliver(const Bytes& bytes);
    void ReplyTimerExpired();
    void SetPortOpen(bool open) { portOpen_ = open; }
    // The port failed under the transfer: ends it at once as a failure.
    void ConnectionLost(const std::string& reason);

    LinkState State() const { return state_; }
    LinkMode Mode() const { return mode_; }
    LinkPass Pass() const { return pass_; }
    std::uint16_t BlockIndex() const { return blockIndex_; }
    std::int32_t RetryCount() const { return retryCount_; }
    // Failed tries of the current block, which the address exchange between
    // them does not clear.
    std::int32_t BlockRetryCount() const { return blockRetryCount_; }
    bool ReplyReceived() const { return replyReceived_; }
    bool PortOpen() const { return portOpen_; }
    LinkOutcome Outcome() const { return outcome_; }
    bool ChannelPresent(int channel) const;

    // The current progress value 0..100.
    int Progress() const;

    // Checksum of a block frame: the two's complement of the 8-bit sum.
    static std::uint8_t BlockChecksum(const std::uint8_t* data);
    // Checksum of a block reply: the plain 8-bit sum.
    static std::uint8_t ReplyChecksum(const std::uint8_t* data);

  private:
    void OnReceive(const Bytes& bytes) override { Deliver(bytes); }
    void OnConnect() override { portOpen_ = true; }
    void OnDisconnect() override { portOpen_ = false; }
    void OnConnectionLost(const std::string& reason) override { ConnectionLost(reason); }

    bool Inert() const { return outcome_ != LinkOutcome::Open; }
    void RunStep();
    void SendModeCommand();
    void SendAddressFrame();
    void SendBlockFrame();
    void EndPass();
    void Finish();
    void PauseOver();

    void HandleModeAck(const Bytes& bytes);
    void HandleAddressAck(const Bytes& bytes);
    void HandleBlockAck(const Bytes& bytes);
    void HandleBlockReply(const Bytes& bytes);
    void BlockAccepted(const char* status);

    // Counts one failed exchange; true when it was the last allowed.
    bool CountFailure();
    // Counts one failed try of the current block as well; true when it was the
    // last allowed for the exchange or for the block.
    bool CountBlockFailure();
    void Retry(const char* status, LinkState resendFrom);
    void Fail(const std::string& message);
    void ResetRepeater();
    void CloseLink();
    void Send(const Bytes& frame);
    void Report(const std::string& text);

    SerialPort& port_;
    OneShotTimer& replyTimer_;
    OneShotTimer& pauseTimer_;
    LinkObserver& observer_;
    PortSettings* settings_;

    LinkMode mode_ = LinkMode::Unset;
    LinkState state_ = LinkState::Idle;
    LinkPass pass_ = LinkPass::None;
    std::uint16_t blockIndex_ = 0;
    std::int32_t retryCount_ = 0;
    std::int32_t blockRetryCount_ = 0;
    bool blockSent_ = false;  // a block frame went out: the repeater's memory changed
    bool replyReceived_ = false;
    bool portOpen_ = false;
    bool pausing_ = false;
    LinkOutcome outcome_ = LinkOutcome::Open;

    std::array<std::uint8_t, kReplySize> reply_{};
    std::size_t replyFill_ = 0;
    RepeaterImage image_{};
    std::array<std::uint8_t, 2> presentBits_{};
};

}  // namespace kvr
