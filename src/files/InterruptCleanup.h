#pragma once
// Temporary files that an interrupted program does not leave behind.

#include <filesystem>

#ifndef _WIN32
#include <signal.h>
#endif

namespace kvr {

// While it lives, SIGINT, SIGTERM and SIGHUP first remove the covered file and
// then take the action they had before, by default ending the program. A
// signal the program ignores stays ignored. On Windows the console's Ctrl-C,
// Ctrl-Break and close events do the same. One file at a time is covered:
// a second InterruptCleanup made meanwhile (by another thread) covers nothing.
class InterruptCleanup {
  public:
    InterruptCleanup();
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

    // Call both with the signals held (EndingSignalsHeld), so that a file is
    // never there uncovered, and a covered name never belongs to another file.
    void Cover(const std::filesystem::path& file);
    void Uncover();

  private:
    bool active_ = false;
};

// Holds back SIGINT, SIGTERM and SIGHUP in this thread while it lives; they
// arrive when it ends. On Windows it holds back the console events' cleanup
// above, for all threads; it must not be nested.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
#ifndef _WIN32
    sigset_t previous_{};
#endif
};

}  // namespace kvr
