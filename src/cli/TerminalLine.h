#pragma once
// What a live progress line may use on the terminal it is drawn on: whether
// the terminal takes the escape that clears the rest of a line, and how wide
// it is, so a redrawn line never wraps into a new one.

#include <cstdio>

namespace kvr::cli {

struct TerminalLine {
    bool clearsWithEscape = true;  // "\033[K" clears; else spaces overwrite
    int columns = 80;
};

// The terminal behind `stream`, prepared for a live line for the object's
// life: a Windows console is asked to take escapes (and put back as it was
// afterwards); one that cannot is drawn on with spaces.
class LiveTerminal {
  public:
    explicit LiveTerminal(std::FILE* stream);
    ~LiveTerminal();
    LiveTerminal(const LiveTerminal&) = delete;
    LiveTerminal& operator=(const LiveTerminal&) = delete;

    TerminalLine Line() const { return line_; }

  private:
    TerminalLine line_;
    void* console_ = nullptr;  // the Windows console whose mode is put back
    unsigned long previousMode_ = 0;
};

}  // namespace kvr::cli
