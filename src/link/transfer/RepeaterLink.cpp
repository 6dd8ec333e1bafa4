/*
 * Runs one read or program conversation as a state machine. Start opens the port and sends the
 * opening byte. RunStep performs sending states until one waits, and Deliver or the reply timer
 * moves the waiting states on. Each block is addressed, then either sent with its checksum or
 * requested and checked. A program transfer makes an RxPass and then a TxPass, each ended by the
 * end byte and a one-second pause. Failed exchanges are retried up to kRetryLimit; once outcome_
 * leaves Open, Inert makes every entry point return.
 */
#include "link/transfer/RepeaterLink.h"

#include <algorithm>
#include <cstring>

#include "image/BitFunctions.h"
#include "link/serial/PortSettings.h"
#include "link/transfer/LinkTexts.h"

namespace kvr {

namespace {

// Index of the final block; a pass ends once blockIndex_ goes past it.
constexpr std::uint16_t kLastBlock = static_cast<std::uint16_t>(kBlockCount - 1);

// A reply counts as an acknowledgement only when it is exactly one byte of that value, so a split
// or merged reply counts as a failure.
bool IsSingle(const Bytes& bytes, std::uint8_t value) {
    return bytes.size() == 1 && bytes[0] == value;
}

}  // namespace

RepeaterLink::RepeaterLink(SerialPort& port, OneShotTimer& replyTimer, OneShotTimer& pauseTimer,
                           LinkObserver& observer, PortSettings* settings)
    : port_(port),
      replyTimer_(replyTimer),
      pauseTimer_(pauseTimer),
      observer_(observer),
      settings_(settings) {
    // The lambdas and the listener capture this, so the destructor stops the timers and clears all
    // three before the engine goes away.
    port_.SetListener(this);
    replyTimer_.SetCallback([this] { ReplyTimerExpired(); });
    pauseTimer_.SetCallback([this] { PauseOver(); });
}

RepeaterLink::~RepeaterLink() {
    replyTimer_.Stop();
    pauseTimer_.Stop();
    replyTimer_.SetCallback(nullptr);
    pauseTimer_.SetCallback(nullptr);
    port_.SetListener(nullptr);
}

void RepeaterLink::SetImage(const RepeaterImage& image) {
    image_ = image;
    // Two bytes give one present bit per channel 0..15, in TestBit's numbering.
    presentBits_ = {image_[kPresentMapOffset], image_[kPresentMapOffset + 1]};
}

bool RepeaterLink::ChannelPresent(int channel) const {
    // Channels outside 0..15 have no bit and count as absent.
    if (channel < 0 || channel > 15) return false;
    return TestBit(static_cast<unsigned>(channel), presentBits_.data());
}

int RepeaterLink::Progress() const {
    // Whole-number arithmetic, so 100 * x never lands just below an integer.
    const int blocks = blockIndex_;
    const int count = static_cast<int>(kBlockCount);
    // A read uses 100 * blocks / count; a program run gives each pass half. With, say, 40 blocks,
    // TxPass at block 10 gives 50 + 1000 / 80 = 50 + 12 = 62.
    if (mode_ != LinkMode::Program) return 100 * blocks / count;
    return (pass_ == LinkPass::TxPass ? 50 : 0) + 100 * blocks / (2 * count);
}

// Sum of the kBlockSize data bytes modulo 256; the repeater's reply carries this plain sum.
std::uint8_t RepeaterLink::ReplyChecksum(const std::uint8_t* data) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < kBlockSize; ++i) sum += data[i];
    return static_cast<std::uint8_t>(sum & 0xFFu);
}

std::uint8_t RepeaterLink::BlockChecksum(const std::uint8_t* data) {
    // Makes data plus checksum sum to 0 modulo 256: a sum of 0x30 gives 0xD0, and a sum of 0 gives
    // 0x100 & 0xFF = 0.
    return static_cast<std::uint8_t>((0x100u - ReplyChecksum(data)) & 0xFFu);
}

// Leaves mode_, image_, portOpen_ and replyReceived_ untouched; a port still marked open makes
// Start skip its open loop.
void RepeaterLink::Reset() {
    replyTimer_.Stop();
    pauseTimer_.Stop();
    pausing_ = false;
    state_ = LinkState::Idle;
    pass_ = LinkPass::None;
    blockIndex_ = 0;
    retryCount_ = 0;
    blockRetryCount_ = 0;
    blockSent_ = false;
    replyFill_ = 0;
    outcome_ = LinkOutcome::Open;
}

// --- Opening ---------------------------------------------------------------

void RepeaterLink::Start(int listIndex) {
    if (Inert() || state_ != LinkState::Idle || mode_ == LinkMode::Unset) return;
    Report(LinkText::kOpening);
    port_.SetBaudRate(kBaudRate);
    port_.SetPort(listIndex + 1);
    retryCount_ = 0;
    try {
        // Stops once OnConnect sets portOpen_ or after kOpenAttempts (5) tries; the first
        // PortOpenError thrown leaves the loop.
        while (!portOpen_ && retryCount_ < kOpenAttempts) {
            port_.Open();
            port_.ClearInputBuffer();
            ++retryCount_;
        }
    } catch (const PortOpenError& error) {
        // State stays Idle and the outcome Open, so Start can be called again.
        observer_.OnPortUnavailable(error.what());
        return;
    }
    // The operator may have closed the window from inside a port event.
    if (Inert()) return;
    observer_.OnRunning();
    if (Inert()) return;
    // No reply is awaited for the opening byte; the mode command follows at once from RunStep.
    Send({kOpeningByte});
    state_ = LinkState::SendMode;
    pass_ = LinkPass::RxPass;
    // retryCount_ counted open attempts until here; clearing it gives the first exchange its full
    // kRetryLimit.
    retryCount_ = 0;
    RunStep();
}

// --- The step --------------------------------------------------------------

void RepeaterLink::RunStep() {
    // Each state change made by an event runs the step; the sending states
    // hand over at once, so loop until a state that waits.
    while (!Inert()) {
        switch (state_) {
            case LinkState::SendMode:
                SendModeCommand();
                break;
            case LinkState::SendAddress:
                SendAddressFrame();
                break;
            case LinkState::SendBlock:
                SendBlockFrame();
                break;
            case LinkState::RequestBlock:
                // Each sender sets the waiting state before Send, so a reply the port delivers
                // from inside SendData is handled in that state.
                state_ = LinkState::AwaitBlock;
                Send({kRequestByte});
                break;
            case LinkState::EndPass:
                EndPass();
                // EndPass and Finish return instead of looping: EndPass waits for the pause timer,
                // and Finish ends the conversation.
                return;
            case LinkState::Finish:
                Finish();
                return;
            case LinkState::AwaitModeAck:
            case LinkState::AwaitAddressAck:
            case LinkState::AwaitBlockAck:
            case LinkState::AwaitBlock:
                // Arms the 2000 ms reply time-out; Deliver stops it, and an expiry retries or
                // fails.
                if (!Inert()) replyTimer_.Start(kReplyTimeoutMs);
                return;
            case LinkState::Idle:
                return;
        }
    }
}

void RepeaterLink::SendModeCommand() {
    // Read mode sends kReadModeByte; program mode sends kRxModeByte on RxPass and kTxModeByte on
    // TxPass, reporting a status only on the first pass.
    std::uint8_t command = kReadModeByte;
    if (mode_ == LinkMode::Program) {
        if (pass_ == LinkPass::RxPass) {
            Report(LinkText::kSettingProgramMode);
            command = kRxModeByte;
        } else {
            command = kTxModeByte;
        }
    } else {
        Report(LinkText::kSettingReadMode);
    }
    if (Inert()) return;
    state_ = LinkState::AwaitModeAck;
    // Every pass restarts at block 0, the header.
    blockIndex_ = 0;
    Send({command, 0x0A});
}

void RepeaterLink::SendAddressFrame() {
    // Channel c owns blocks 3c+1 to 3c+3: with channel 0 absent, blocks 1, 2 and 3 (each (i-1)/3 =
    // 0) are skipped and addressing resumes at block 4.
    if (mode_ == LinkMode::Program) {
        // Header block always; channel blocks only for present channels.
        while (blockIndex_ > 0 && blockIndex_ <= kLastBlock &&
               !ChannelPresent((blockIndex_ - 1) / 3)) {
            ++blockIndex_;
        }
    }
    // Only the skip can carry blockIndex_ past the last block here, when the final channels are
    // absent; BlockAccepted routes the last block to EndPass itself.
    if (blockIndex_ > kLastBlock) {
        state_ = LinkState::EndPass;
        return;
    }
    // A retried request starts its reply in an empty buffer.
    replyFill_ = 0;
    state_ = LinkState::AwaitAddressAck;
    // The address goes low byte first: block 258 is sent as BB 02 01.
    Send({kAddressByte, static_cast<std::uint8_t>(blockIndex_ & 0xFFu),
          static_cast<std::uint8_t>(blockIndex_ >> 8)});
}

void RepeaterLink::SendBlockFrame() {
    state_ = LinkState::AwaitBlockAck;
    // Set before the send, so a loss during even the first block's write reports a possibly
    // partial program.
    blockSent_ = true;
    // Block i is image bytes i*kBlockSize onward; the frame is those bytes and BlockChecksum.
    const std::uint8_t* block = image_.data() + std::size_t{blockIndex_} * kBlockSize;
    Bytes frame(block, block + kBlockSize);
    frame.push_back(BlockChecksum(block));
    Send(frame);
}

void RepeaterLink::EndPass() {
    // The end byte gets no reply; the step resumes on the pause alone.
    Send({kEndByte});
    if (Inert()) return;
    // A program transfer repeats every present block in TxPass; a read, and a TxPass, end in
    // Finish.
    if (mode_ == LinkMode::Program && pass_ == LinkPass::RxPass) {
        pass_ = LinkPass::TxPass;
        state_ = LinkState::SendMode;
    } else {
        state_ = LinkState::Finish;
    }
    // The repeater needs a second to take the end command; the step goes on
    // when the pause is over, unless the transfer ended meanwhile.
    pausing_ = true;
    pauseTimer_.Start(kEndPauseMs);
}

void RepeaterLink::PauseOver() {
    // Fail, Cancel and Close clear pausing_, so a late expiry after them does nothing.
    if (!pausing_) return;
    pausing_ = false;
    if (Inert()) return;
    RunStep();
}

void RepeaterLink::Finish() {
    if (mode_ == LinkMode::Program) {
        Report(LinkText::kResetting);
        // Closing the port is what resets the repeater after a program; a read only closes.
        ResetRepeater();
    } else {
        CloseLink();
    }
    if (Inert()) return;
    replyTimer_.Stop();
    Report(LinkText::kDone);
    if (Inert()) return;
    // Set after the status, so a window closed while "Done." is shown leaves the cancelled
    // outcome.
    outcome_ = LinkOutcome::Success;
    observer_.OnSuccess();
}

// --- Replies ---------------------------------------------------------------

void RepeaterLink::Deliver(const Bytes& bytes) {
    if (Inert()) return;
    replyTimer_.Stop();
    // Any bytes, even unexpected ones, stop the timer and make a later Cancel close the port.
    replyReceived_ = true;
    switch (state_) {
        case LinkState::AwaitModeAck:
            HandleModeAck(bytes);
            break;
        case LinkState::AwaitAddressAck:
            HandleAddressAck(bytes);
            break;
        case LinkState::AwaitBlockAck:
            HandleBlockAck(bytes);
            break;
        case LinkState::AwaitBlock:
            HandleBlockReply(bytes);
            break;
        default:
            break;
    }
}

void RepeaterLink::HandleModeAck(const Bytes& bytes) {
    if (IsSingle(bytes, kModeAck)) {
        retryCount_ = 0;
        state_ = LinkState::SendAddress;
        RunStep();
    } else if (CountFailure()) {
        Fail(LinkText::kNoCommandAck);
    } else {
        Retry(LinkText::kRetryCommand, LinkState::SendMode);
    }
}

void RepeaterLink::HandleAddressAck(const Bytes& bytes) {
    if (IsSingle(bytes, kAck)) {
        retryCount_ = 0;
        // Program mode sends the block next; a read requests it.
        state_ = mode_ == LinkMode::Program ? LinkState::SendBlock : LinkState::RequestBlock;
        RunStep();
    } else if (CountFailure()) {
        Fail(LinkText::kNoAddressAck);
    } else {
        Retry(LinkText::kRetryAddress, LinkState::SendAddress);
    }
}

void RepeaterLink::HandleBlockAck(const Bytes& bytes) {
    if (IsSingle(bytes, kAck)) {
        BlockAccepted(LinkText::kSending);
    } else if (CountBlockFailure()) {
        Fail(LinkText::kNoDataAck);
    } else {
        // A refused block is resent from its address, whose acknowledgement clears retryCount_;
        // blockRetryCount_ carries across the tries.
        Retry(LinkText::kRetryData, LinkState::SendAddress);
    }
}

void RepeaterLink::HandleBlockReply(const Bytes& bytes) {
    // The buffer never takes more than one reply; anything beyond it makes the
    // reply overlong.
    const std::size_t room = kReplySize - replyFill_;
    // With 10 bytes held and room for 7, a 9-byte delivery copies 7 and then fails as overlong.
    const std::size_t taken = std::min(room, bytes.size());
    std::copy_n(bytes.begin(), taken, reply_.begin() + static_cast<std::ptrdiff_t>(replyFill_));
    replyFill_ += taken;
    if (bytes.size() > room) {
        if (CountBlockFailure()) {
            Fail(LinkText::kNoData);
        } else {
            Retry(LinkText::kRetryRequest, LinkState::SendAddress);
        }
        return;
    }
    if (replyFill_ < kReplySize) {
        // The rest is still on its way; a reply that stops half-way times out
        // like one that never came.
        replyTimer_.Start(kReplyTimeoutMs);
        return;
    }

    // Copied before the check; a retry overwrites it.
    std::copy_n(
        reply_.begin(), kBlockSize,
        image_.begin() + static_cast<std::ptrdiff_t>(std::size_t{blockIndex_} * kBlockSize));
    const bool allErased = std::all_of(reply_.begin(), reply_.begin() + kBlockSize,
                                       [](std::uint8_t byte) { return byte == 0xFF; });
    if (reply_[kBlockSize] == ReplyChecksum(reply_.data()) && !allErased) {
        BlockAccepted(LinkText::kReading);
    } else if (CountBlockFailure()) {
        // The address acknowledgements between the tries clear the exchange's
        // counter; the block's own count ends a repeater that keeps sending
        // a bad block.
        Fail(LinkText::kNoData);
    } else {
        Retry(LinkText::kRetryRequest, LinkState::SendAddress);
    }
}

void RepeaterLink::BlockAccepted(const char* status) {
    retryCount_ = 0;
    blockRetryCount_ = 0;
    Report(status);
    if (Inert()) return;
    ++blockIndex_;
    // Accepting block kBlockCount-1 makes blockIndex_ equal kBlockCount and ends the pass.
    state_ = std::size_t{blockIndex_} >= kBlockCount ? LinkState::EndPass : LinkState::SendAddress;
    observer_.OnProgress(Progress());
    RunStep();
}

void RepeaterLink::ReplyTimerExpired() {
    if (Inert()) return;
    replyTimer_.Stop();
    const char* retryText = nullptr;
    const char* failText = nullptr;
    // Only a mode time-out resends the mode command; the others resend from the address.
    LinkState resendFrom = LinkState::SendAddress;
    bool blockLevel = false;
    switch (state_) {
        case LinkState::AwaitModeAck:
            retryText = LinkText::kRetryCommand;
            failText =
                pass_ == LinkPass::TxPass ? LinkText::kNoProgrammingAck : LinkText::kNoResponse;
            resendFrom = LinkState::SendMode;
            break;
        case LinkState::AwaitAddressAck:
            retryText = LinkText::kRetryAddress;
            failText = LinkText::kNoAddressCommandAck;
            break;
        case LinkState::AwaitBlockAck:
            retryText = LinkText::kRetryData;
            failText = LinkText::kNoDataResponse;
            blockLevel = true;
            break;
        case LinkState::AwaitBlock:
            retryText = LinkText::kRetryRequest;
            failText = LinkText::kNoRequestResponse;
            blockLevel = true;
            break;
        default:
            // An expiry in any other state, such as during the end pause, is ignored.
            return;
    }
    if (blockLevel ? CountBlockFailure() : CountFailure()) {
        Fail(failText);
    } else {
        Retry(retryText, resendFrom);
    }
}

bool RepeaterLink::CountFailure() {
    ++retryCount_;
    return retryCount_ >= kRetryLimit;
}

bool RepeaterLink::CountBlockFailure() {
    ++blockRetryCount_;
    const bool exchangeSpent = CountFailure();
    // An address acknowledgement clears retryCount_ but not blockRetryCount_, so three bad replies
    // to one block fail even when every address exchange succeeds.
    return exchangeSpent || blockRetryCount_ >= kRetryLimit;
}

void RepeaterLink::Retry(const char* status, LinkState resendFrom) {
    Report(status);
    if (Inert()) return;
    // Returns when the observer ended the transfer while handling the status.
    state_ = resendFrom;
    RunStep();
}

// --- Ending ----------------------------------------------------------------

void RepeaterLink::Fail(const std::string& message) {
    // Set first: whatever the port or the window does from here is ignored.
    outcome_ = LinkOutcome::Failure;
    // Keeps a pending pause expiry from resuming the step.
    pausing_ = false;
    pauseTimer_.Stop();
    // With no port open there is nothing to reset.
    if (portOpen_) {
        Report(LinkText::kErrorResetting);
        ResetRepeater();
    }
    replyTimer_.Stop();
    // Called last, with the port closed as LinkObserver promises.
    observer_.OnFailure(message);
}

void RepeaterLink::ConnectionLost(const std::string& reason) {
    if (Inert()) return;
    std::string message = LinkText::kConnectionLost + reason;
    // A reason such as "device removed" becomes "...lost: device removed."
    if (!message.empty() && message.back() != '.') message += '.';
    // Only after a block frame went out can the repeater's memory be partly new.
    if (mode_ == LinkMode::Program && blockSent_) {
        message += ' ';
        message += LinkText::kPartlyProgrammed;
    }
    Fail(message);
}

void RepeaterLink::Cancel() {
    // On an engine that already ended, Cancel only stops the timers.
    const bool wasOpen = !Inert();
    if (wasOpen) outcome_ = LinkOutcome::Cancelled;
    pausing_ = false;
    pauseTimer_.Stop();
    replyTimer_.Stop();
    if (!wasOpen) return;
    // Before any reply the port stays open for Close; after one, closing it resets the repeater.
    if (replyReceived_) {
        Report(LinkText::kCancelledRebooting);
        ResetRepeater();
    } else {
        Report(LinkText::kCancelled);
    }
}

void RepeaterLink::Close() {
    // A conversation that already failed or succeeded keeps that outcome.
    if (!Inert()) outcome_ = LinkOutcome::Cancelled;
    pausing_ = false;
    pauseTimer_.Stop();
    if (portOpen_) {
        Report(LinkText::kClosingResetting);
        ResetRepeater();
    }
    replyTimer_.Stop();
}

void RepeaterLink::ResetRepeater() {
    // Nothing is sent: closing the port is what resets the repeater.
    replyTimer_.Stop();
    CloseLink();
}

void RepeaterLink::CloseLink() {
    if (!portOpen_) return;
    if (settings_ != nullptr) settings_->Write();
    Report(LinkText::kClosing);
    // Cleared first, so the repeated calls from Fail, Cancel and Close close the port and write
    // the settings only once.
    portOpen_ = false;
    port_.Close();
}

void RepeaterLink::Send(const Bytes& frame) {
    port_.SendData(frame);
}

void RepeaterLink::Report(const std::string& text) {
    // Each status carries the pass, block and retry counters as they stand at the report.
    observer_.OnStatus({text, pass_, blockIndex_, retryCount_});
}

}  // namespace kvr
