#pragma once
// What the link engine reports to the window (or the command-line tool) that hosts it.

#include <cstdint>
#include <string>

namespace kvr {

enum class LinkMode { Unset, Read, Program };

// None before Start; a read has only RxPass.
enum class LinkPass { None, RxPass, TxPass };

enum class LinkOutcome { Open, Success, Failure, Cancelled };

// One status report: the text and the counters shown beside it.
struct LinkStatus {
    std::string text;
    LinkPass pass = LinkPass::None;
    std::uint16_t blockIndex = 0;
    std::int32_t retryCount = 0;
};

class LinkObserver {
  public:
    virtual ~LinkObserver() = default;

    virtual void OnStatus(const LinkStatus& status) = 0;
    // 0..100
    virtual void OnProgress(int percent) = 0;
    // Start could not open the port; the transfer stays startable. `reason` is
    // the port's own explanation (PortOpenError::what()).
    virtual void OnPortUnavailable(const std::string& reason) = 0;
    // The port opened and the conversation begins.
    virtual void OnRunning() = 0;
    // The transfer failed; the port is already closed.
    virtual void OnFailure(const std::string& message) = 0;
    // Every block moved; the port is closed and "Done." reported.
    virtual void OnSuccess() = 0;
    // The operator chose to stop before anything was written (a question
    // answered Cancel); `message` says what and why. The port is closed. A
    // host that tells no choice apart takes it for a failure.
    virtual void OnCancelled(const std::string& message) { OnFailure(message); }
};

}  // namespace kvr
