#include "files/InterruptCleanup.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <string>
#else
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

// Ctrl-C, Ctrl-Break and closing the console end a console program from a
// control handler on a thread of its own. The handler here removes the
// covered file first; holding the signals is holding the lock it takes.

namespace {

std::atomic<bool> slotTaken{false};
SRWLOCK coverLock = SRWLOCK_INIT;
// Both guarded by coverLock.
std::wstring coveredPath;
bool covered = false;

BOOL WINAPI RemoveCoveredFile(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    AcquireSRWLockExclusive(&coverLock);
    // The file may still be open: it was made to allow this, and goes once closed.
    if (covered) DeleteFileW(coveredPath.c_str());
    covered = false;
    ReleaseSRWLockExclusive(&coverLock);
    // The handlers installed before this one, or the system's, act as before.
    return FALSE;
}

}  // namespace

InterruptCleanup::InterruptCleanup() {
    if (slotTaken.exchange(true)) return;
    active_ = true;
    covered = false;
    SetConsoleCtrlHandler(RemoveCoveredFile, TRUE);
}

InterruptCleanup::~InterruptCleanup() {
    if (!active_) return;
    SetConsoleCtrlHandler(RemoveCoveredFile, FALSE);
    {
        const EndingSignalsHeld held;
        covered = false;
    }
    slotTaken.store(false);
}

void InterruptCleanup::Cover(const std::filesystem::path& file) {
    if (!active_) return;
    coveredPath = file.native();
    covered = true;
}

void InterruptCleanup::Uncover() {
    if (active_) covered = false;
}

EndingSignalsHeld::EndingSignalsHeld() {
    AcquireSRWLockExclusive(&coverLock);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    ReleaseSRWLockExclusive(&coverLock);
}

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
