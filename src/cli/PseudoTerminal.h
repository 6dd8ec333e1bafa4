#pragma once
// A new pseudo-terminal whose far end stands in for a repeater's serial port: a
// program opens SlavePath() as if it were one, and this side reads and writes
// the master.

#include <string>

namespace kvr::cli {

class PseudoTerminal {
  public:
    // Opens a new pseudo-terminal in raw mode with a non-blocking master.
    // Throws std::runtime_error saying what failed.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    int MasterFd() const { return master_; }

  private:
    int master_ = -1;
    // Held open for the whole run: while no program has the port open, the master
    // would otherwise report a hang-up, and a program that closes the port could
    // not find it in the same state when it opens it again.
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace kvr::cli
