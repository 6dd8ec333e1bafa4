#include "image/InterruptCleanup.h"

#ifndef _WIN32
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#endif

namespace kvr {

#ifdef _WIN32

// A console program on Windows is ended from the control handler's own thread;
// the temporary file's odd name keeps it out of the way there.
InterruptCleanup::InterruptCleanup() = default;
InterruptCleanup::~InterruptCleanup() = default;
void InterruptCleanup::Cover(const std::filesystem::path&) {}
void InterruptCleanup::Uncover() {}
EndingSignalsHeld::EndingSignalsHeld() = default;
EndingSignalsHeld::~EndingSignalsHeld() = default;

#else

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kSignalCount = std::size(kEndingSignals);

// What the handler needs, kept where it can read it without allocating.
std::atomic<bool> slotTaken{false};
char coveredPath[4096];
// Set only once coveredPath holds the whole name.
std::atomic<bool> covered{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read by a signal handler");
struct sigaction previousActions[kSignalCount];
bool installed[kSignalCount];

extern "C" void RemoveCoveredFileAndRaise(int signalNumber) {
    const int savedErrno = errno;
    if (covered.exchange(false)) unlink(coveredPath);
    for (std::size_t i = 0; i < kSignalCount; ++i)
        if (kEndingSignals[i] == signalNumber)
            sigaction(signalNumber, &previousActions[i], nullptr);
    // Blocked until this handler returns, then handled as before.
    raise(signalNumber);
    errno = savedErrno;
}

sigset_t EndingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signalNumber : kEndingSignals) sigaddset(&set, signalNumber);
    return set;
}

}  // namespace

InterruptCleanup::InterruptCleanup() {
    if (slotTaken.exchange(true)) return;
    active_ = true;
    covered.store(false);
    struct sigaction cleanup {};
    cleanup.sa_handler = RemoveCoveredFileAndRaise;
    sigemptyset(&cleanup.sa_mask);
    cleanup.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        installed[i] = false;
        if (sigaction(kEndingSignals[i], nullptr, &previousActions[i]) != 0) continue;
        if (previousActions[i].sa_handler == SIG_IGN) continue;
        installed[i] = sigaction(kEndingSignals[i], &cleanup, nullptr) == 0;
    }
}

InterruptCleanup::~InterruptCleanup() {
    if (!active_) return;
    covered.store(false);
    for (std::size_t i = 0; i < kSignalCount; ++i)
        if (installed[i]) sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    slotTaken.store(false);
}

void InterruptCleanup::Cover(const std::filesystem::path& file) {
    const std::string& name = file.native();
    // A name too long for the buffer stays uncovered rather than cut short.
    if (!active_ || name.size() >= sizeof coveredPath) return;
    std::memcpy(coveredPath, name.c_str(), name.size() + 1);
    covered.store(true);
}

void InterruptCleanup::Uncover() {
    if (active_) covered.store(false);
}

EndingSignalsHeld::EndingSignalsHeld() {
    const sigset_t ending = EndingSignalSet();
    pthread_sigmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

#endif

}  // namespace kvr
