#pragma once
// Progress of a transfer on stderr: a bar redrawn in place on a terminal,
// otherwise one line per new status text, and the last one again when a
// while has passed without a line, so a log shows the transfer is alive.

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/TerminalLine.h"
#include "link/transfer/LinkObserver.h"

namespace kvr::cli {

class LinkProgress {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // The longest a log goes without a line while a transfer runs.
    static constexpr std::chrono::seconds kQuietLimit{10};

    LinkProgress(std::ostream& out, bool live, Clock clock = std::chrono::steady_clock::now);

    // The terminal a live line is drawn on (by default 80 columns that take escapes).
    void SetTerminal(TerminalLine terminal) { terminal_ = terminal; }

    void Status(const LinkStatus& status);
    void Progress(int percent);
    // Called every second or so: repeats the last status line in a log that
    // has been quiet for kQuietLimit.
    void Heartbeat();
    // Ends the live line before other output follows.
    void Finish();

    // "[   1.234] > bb 00 00": a frame sent (>) or bytes received (<); bytes
    // marked in `hidden` show as "**".
    void Trace(bool sent, const unsigned char* bytes, std::size_t size,
               const std::vector<bool>& hidden = {});

  private:
    void Redraw();
    void PrintLine();

    std::ostream& out_;
    bool live_;
    TerminalLine terminal_;
    std::size_t drawnLength_ = 0;  // of the live line on screen now
    Clock clock_;
    bool lineOpen_ = false;
    bool statusSeen_ = false;
    int percent_ = 0;
    LinkStatus last_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastLine_;
};

}  // namespace kvr::cli
