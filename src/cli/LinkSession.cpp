#include "cli/LinkSession.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/IsTerminal.h"
#include "cli/LinkProgress.h"
#include "link/diagnostics/TracePasswordMask.h"
#include "link/diagnostics/TransferTrace.h"
#include "link/history/BackupFolder.h"
#include "link/history/HistoryStore.h"
#include "link/history/SiteHistory.h"
#include "link/serial/PortOpenReasons.h"
#include "link/transfer/LinkTexts.h"
#include "link/transfer/RepeaterLink.h"
#include "link/transfer/TransferSession.h"
#include "qtadapters/DataFolders.h"
#include "qtadapters/QtOneShotTimer.h"
#include "qtadapters/QtSerialPort.h"
#include "qtadapters/SerialDevices.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace kvr::cli {

namespace {

// Set by the signal handler (on Windows also by the console's control
// handler, on a thread of its own), polled on the event loop: nothing else is
// safe to do inside a handler.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set by a signal handler");

extern "C" void OnInterrupt(int) {
    interrupted.store(true);
}

#ifdef _WIN32
// Set once the session has closed its port and ended.
std::atomic<bool> sessionOver{false};
// Windows gives a closing console's program 5 s before it ends it.
constexpr int kCloseWaitMs = 4000;
constexpr int kCloseWaitStepMs = 20;

// Ctrl-C and Ctrl-Break cancel as SIGINT does. Closing the console ends the
// process once this returns, so the cancel is waited for (a while) first:
// the port is closed and no half-written file is left.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            interrupted.store(true);
            return TRUE;
        case CTRL_CLOSE_EVENT:
            interrupted.store(true);
            for (int waited = 0; !sessionOver.load() && waited < kCloseWaitMs;
                 waited += kCloseWaitStepMs)
                Sleep(kCloseWaitStepMs);
            return TRUE;
        default:
            return FALSE;
    }
}
#endif

constexpr int kInterruptPollMs = 50;
constexpr int kHeartbeatMs = 1000;

// A site name as it would be typed after --site: in double quotes unless it
// is one plain word.
std::string QuotedForShell(const std::string& site) {
    const bool plain = site.find_first_not_of(
                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                           "0123456789_.-") == std::string::npos;
    return plain ? site : '"' + site + '"';
}

// Shows the session's progress and answers its questions from the options:
// the command line asks nothing. Notes and warnings wait for the progress
// line to finish.
class SessionObserver : public TransferSessionObserver {
  public:
    SessionObserver(const LinkSessionOptions& options, LinkProgress& progress, QEventLoop& loop)
        : options_(options), progress_(progress), loop_(loop) {}

    void OnStatus(const LinkStatus& status) override { progress_.Status(status); }
    void OnProgress(int percent) override { progress_.Progress(percent); }
    void OnPortUnavailable(const std::string& reason) override {
        End(LinkOutcome::Failure, PortUnavailableMessage(reason));
    }
    void OnRunning() override {}
    void OnFailure(const std::string& message) override { End(LinkOutcome::Failure, message); }
    void OnSuccess() override { End(LinkOutcome::Success, {}); }

    bool WriteOtherModel(const std::string& /*question*/) override {
        modelRefused_ = !options_.forceModel;
        return options_.forceModel;
    }
    std::optional<JobStop> StopOverChangedSite(const ChangedSite& changed) override {
        if (options_.forceChanged) return std::nullopt;
        changedRefused_ = true;
        return JobStop{changed.text + " " + LinkText::kNothingWritten +
                       " Give --force-changed to write it anyway."};
    }
    std::optional<JobStop> StopWithoutHistory(const std::string& site,
                                              const std::string& error) override {
        return JobStop{"Nothing was written: the history of " + site + " cannot be written. " +
                       error +
                       " Leave out --site to write without keeping the transfer in a "
                       "site's history."};
    }
    bool KeepInHistoryOf(const HistoryEntry& holding) override {
        notes_.push_back("kvrtool: note: " + HeldBySiteText(holding) + " Give --site " +
                         QuotedForShell(holding.site) +
                         " to keep its transfers in that site's history.");
        return false;
    }
    void HistoryNotKept(const std::string& message) override {
        notes_.push_back("kvrtool: warning: " + message);
    }
    void TraceNotKept(const std::string& message) override {
        notes_.push_back("kvrtool: warning: " + message);
    }

    void End(LinkOutcome outcome, const std::string& message) {
        if (ended_) return;
        ended_ = true;
        outcome_ = outcome;
        message_ = message;
        loop_.quit();
    }
    // The notes and warnings, once the progress line is done with.
    void TellNotes() {
        for (const std::string& note : notes_) std::cerr << note << '\n';
        notes_.clear();
    }
    bool Ended() const { return ended_; }
    LinkOutcome Outcome() const { return outcome_; }
    const std::string& Message() const { return message_; }
    bool ModelRefused() const { return modelRefused_; }
    bool ChangedRefused() const { return changedRefused_; }

  private:
    const LinkSessionOptions& options_;
    LinkProgress& progress_;
    QEventLoop& loop_;
    bool ended_ = false;
    LinkOutcome outcome_ = LinkOutcome::Failure;
    std::string message_;
    bool modelRefused_ = false;
    bool changedRefused_ = false;
    std::vector<std::string> notes_;
};

// Installs the Ctrl-C handler for the session's lifetime.
class InterruptGuard {
  public:
    InterruptGuard() {
        interrupted.store(false);
        previousInt_ = std::signal(SIGINT, OnInterrupt);
        previousTerm_ = std::signal(SIGTERM, OnInterrupt);
#ifndef _WIN32
        // A closed terminal or a logged-out session ends the transfer as
        // SIGTERM does: the port closed, the history told.
        previousHangUp_ = std::signal(SIGHUP, OnInterrupt);
#endif
#ifdef _WIN32
        sessionOver.store(false);
        SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#endif
    }
    ~InterruptGuard() {
#ifdef _WIN32
        sessionOver.store(true);
        SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
#endif
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
#ifndef _WIN32
        std::signal(SIGHUP, previousHangUp_);
#endif
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

  private:
    void (*previousInt_)(int);
    void (*previousTerm_)(int);
#ifndef _WIN32
    void (*previousHangUp_)(int) = nullptr;
#endif
};

}  // namespace

std::optional<int> ParseTimeoutSeconds(const std::string& text, std::string& error) {
    constexpr long kLongestTimeout = 24L * 60 * 60;
    const bool digits = !text.empty() && text.size() <= 6 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    const long seconds = digits ? std::stol(text) : 0;
    if (seconds < 1 || seconds > kLongestTimeout) {
        error = "--timeout takes a whole number of seconds from 1 to " +
                std::to_string(kLongestTimeout) + ", not '" + text + "'";
        return std::nullopt;
    }
    return static_cast<int>(seconds);
}

LinkSessionResult RunLinkSession(LinkMode mode, const RepeaterImage& image,
                                 const LinkSessionOptions& options) {
    std::string scaleError;
    const std::optional<double> timeScale = TestTimeScale(scaleError);
    if (!timeScale) {
        LinkSessionResult refused;
        refused.message = scaleError;
        return refused;
    }
    if (const std::string notice = TestTimeScaleNotice(*timeScale); !notice.empty())
        std::cerr << "kvrtool: " << notice << std::endl;
    const std::string device = ResolveDeviceName(options.device);
    const bool live = !options.trace && IsTerminal(stderr);
    const LiveTerminal terminal(stderr);
    LinkProgress progress(std::cerr, live);
    progress.SetTerminal(terminal.Line());
    QEventLoop loop;
    SessionObserver observer(options, progress, loop);

    QtSerialPort port([&options, device](int) -> std::string {
        if (!device.empty()) return device;
        throw PortOpenError(options.device +
                            " stands for no serial device on this computer "
                            "('kvrtool ports' lists them).");
    });
    // The job's own deadline is the user's and is not scaled.
    QtOneShotTimer replyTimer(*timeScale);
    QtOneShotTimer pauseTimer(*timeScale);
    const BackupFolder backups(DefaultBackupFolder());
    const HistoryStore history(DefaultHistoryFolder());
    const TraceFolder traces(DefaultTraceFolder());
    // The command line keeps no remembered port: nothing is written to KVR.cfg.
    TransferSession session(port, replyTimer, pauseTimer, nullptr, {&backups, &history, &traces});
    session.SetObserver(&observer);
    session.SetMode(mode);
    session.SetImage(image);
    session.SetSafety(options.safety);
    session.SetBackupFile(options.backupFile);
    session.SetHistoryAction(HistoryAction::Program, options.file);
    session.SetSite(options.site);
    // Every transfer is traced for a problem report; --trace shows it as well.
    session.SetTraceTitle(std::string("kvrtool ") +
                          (mode == LinkMode::Program ? "program" : "read") + " on " +
                          (device.empty() ? options.device : device));
    TracePasswordMask mask;
    port.SetTrace([&, show = options.trace, raw = options.traceRaw](bool sent, const Bytes& bytes) {
        session.Traced(sent, bytes);
        if (!show) return;
        const std::vector<bool> hidden = sent ? mask.HostFrame(bytes) : mask.RepeaterBytes(bytes);
        progress.Trace(sent, bytes.data(), bytes.size(), raw ? std::vector<bool>{} : hidden);
    });

    InterruptGuard guard;
    QTimer interruptPoll;
    QObject::connect(&interruptPoll, &QTimer::timeout, [&] {
        if (!interrupted.load() || observer.Ended()) return;
        // As the window's Cancel followed by its close: the port is closed
        // and nothing more is sent.
        session.Stop();
        observer.End(LinkOutcome::Cancelled, "cancelled");
    });
    interruptPoll.start(kInterruptPollMs);

    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&progress] { progress.Heartbeat(); });
    heartbeat.start(kHeartbeatMs);

    // However the repeater behaves, the job ends: the engine's retries are
    // bounded, and this bounds everything else.
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::CoarseTimer);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        if (observer.Ended()) return;
        timedOut = true;
        session.Stop();
        observer.End(LinkOutcome::Cancelled, "timed out");
    });
    deadline.start(std::chrono::seconds(options.timeoutSeconds));

    QTimer::singleShot(0, &loop, [&] {
        session.Start(0);
        if (session.Link().State() == LinkState::Idle && !observer.Ended())
            observer.End(LinkOutcome::Failure, LinkText::kPortUnavailable);
    });
    loop.exec();
    interruptPoll.stop();
    heartbeat.stop();
    deadline.stop();
    const std::string cancelReason = timedOut ? "The transfer did not end within " +
                                                    std::to_string(options.timeoutSeconds) + " s."
                                              : "Cancelled by Ctrl-C or a signal.";
    session.Finish(cancelReason);
    progress.Finish();
    observer.TellNotes();

    LinkSessionResult result;
    result.outcome = observer.Outcome();
    result.message = observer.Message();
    result.timedOut = timedOut;
    result.modelRefused = observer.ModelRefused();
    result.changedRefused = observer.ChangedRefused();
    const TransferJob& job = session.Job();
    result.verified = job.Verified();
    result.repeaterWasBlank = job.RepeaterWasBlank();
    result.backupPath = job.BackupPath();
    result.started = job.Started();
    result.phase = job.Phase();
    if (result.outcome == LinkOutcome::Success) result.image = job.Image();
    return result;
}

}  // namespace kvr::cli
