#pragma once
// Progress of a transfer on stderr: a bar redrawn in place on a terminal,
// otherwise one line per new status text.

#include <chrono>
#include <ostream>
#include <string>

#include "link/LinkObserver.h"

namespace kvr::cli {

class LinkProgress {
  public:
    LinkProgress(std::ostream& out, bool live);

    void Status(const LinkStatus& status);
    void Progress(int percent);
    // Ends the live line before other output follows.
    void Finish();

    // "[   1.234] > bb 00 00": a frame sent (>) or bytes received (<).
    void Trace(bool sent, const unsigned char* bytes, std::size_t size);

  private:
    void Redraw();

    std::ostream& out_;
    bool live_;
    bool lineOpen_ = false;
    int percent_ = 0;
    LinkStatus last_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace kvr::cli
