#include "cli/LinkSession.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "cli/CliArgs.h"
#include "cli/IsTerminal.h"
#include "cli/LinkProgress.h"
#include "image/ImageFile.h"
#include "link/BackupFolder.h"
#include "link/ComputerUser.h"
#include "link/LinkTexts.h"
#include "link/PortOpenReasons.h"
#include "link/PrivateTexts.h"
#include "link/RepeaterLink.h"
#include "link/SiteHistory.h"
#include "link/TracePasswordMask.h"
#include "link/TransferTrace.h"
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

class SessionObserver : public LinkObserver {
  public:
    SessionObserver(LinkProgress& progress, QEventLoop& loop) : progress_(progress), loop_(loop) {}

    void OnStatus(const LinkStatus& status) override { progress_.Status(status); }
    void OnProgress(int percent) override { progress_.Progress(percent); }
    void OnPortUnavailable(const std::string& reason) override {
        End(LinkOutcome::Failure, PortUnavailableMessage(reason));
    }
    void OnRunning() override {}
    void OnFailure(const std::string& message) override { End(LinkOutcome::Failure, message); }
    void OnSuccess() override { End(LinkOutcome::Success, {}); }

    void End(LinkOutcome outcome, const std::string& message) {
        if (ended_) return;
        ended_ = true;
        outcome_ = outcome;
        message_ = message;
        loop_.quit();
    }
    bool Ended() const { return ended_; }
    LinkOutcome Outcome() const { return outcome_; }
    const std::string& Message() const { return message_; }

  private:
    LinkProgress& progress_;
    QEventLoop& loop_;
    bool ended_ = false;
    LinkOutcome outcome_ = LinkOutcome::Failure;
    std::string message_;
};

// A site name as it would be typed after --site: in double quotes unless it
// is one plain word.
std::string QuotedForShell(const std::string& site) {
    const bool plain = site.find_first_not_of(
                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                           "0123456789_.-") == std::string::npos;
    return plain ? site : '"' + site + '"';
}

// Without --site, a repeater that holds what a known site last held: the
// command line asks nothing, so it says which --site would keep the transfer.
void NoteSiteHolding(const HistoryStore& history, const RepeaterImage& held) {
    try {
        if (const std::optional<HistoryEntry> holding = SiteLastHolding(history, held))
            std::cerr << "kvrtool: note: " << HeldBySiteText(*holding) << " Give --site "
                      << QuotedForShell(holding->site)
                      << " to keep its transfers in that site's history.\n";
    } catch (const std::exception&) {
        // Only a note: a history that cannot be read has nothing to say.
    }
}

// The command line asks nothing: the options decide.
class SessionHost : public TransferJobHost {
  public:
    SessionHost(const LinkSessionOptions& options, const HistoryStore& history)
        : options_(options), history_(history) {}

    bool ConfirmOtherModel(const std::string& /*question*/) override {
        refused_ = !options_.forceModel;
        return options_.forceModel;
    }
    std::string KeepBackup(const RepeaterImage& image, const std::string& model) override {
        backup_ = image;
        if (options_.backupFile.empty())
            return BackupFolder(DefaultBackupFolder()).Keep(image, model, std::time(nullptr));
        // Made only under a free name, so that a file that came after the
        // check before the transfer is not replaced either.
        if (!CreateImageFile(options_.backupFile, image))
            throw FileError(BackupFileTakenText(options_.backupFile));
        return options_.backupFile;
    }
    std::optional<JobStop> WhyKeepHeld(const RepeaterImage& held) override {
        // The image read is the backup even when it is not kept.
        backup_ = held;
        if (options_.site.empty()) {
            NoteSiteHolding(history_, held);
            return std::nullopt;
        }
        if (options_.forceChanged) return std::nullopt;
        std::optional<std::string> changed;
        try {
            changed = SiteHistory(history_, options_.site).ChangedText(held);
        } catch (const FileError& error) {
            changedRefused_ = true;
            return JobStop{std::string("Nothing was written: the history of ") + options_.site +
                           " cannot be read. " + error.what() +
                           " Give --force-changed to write anyway."};
        }
        if (!changed) return std::nullopt;
        changedRefused_ = true;
        return JobStop{*changed + " Nothing was written. Give --force-changed to write it anyway."};
    }
    std::optional<JobStop> BeforeWrite() override {
        if (options_.site.empty()) return std::nullopt;
        FinishedTransfer start;
        start.action = HistoryAction::Program;
        start.before = backup_;
        start.after = image_;
        start.file = options_.file;
        try {
            startEntry_ = SiteHistory(history_, options_.site)
                              .RecordStart(start, static_cast<std::int64_t>(std::time(nullptr)),
                                           ComputerUserName());
        } catch (const FileError& error) {
            historyUnwritable_ = true;
            return JobStop{"Nothing was written: the history of " + options_.site +
                           " cannot be written. " + error.what() +
                           " Leave out --site to write without keeping the transfer in a "
                           "site's history."};
        }
        return std::nullopt;
    }
    void SetImage(const RepeaterImage& image) { image_ = image; }
    bool Refused() const { return refused_; }
    bool ChangedRefused() const { return changedRefused_; }
    bool HistoryUnwritable() const { return historyUnwritable_; }
    const std::string& StartEntry() const { return startEntry_; }
    const std::optional<RepeaterImage>& Backup() const { return backup_; }

  private:
    const LinkSessionOptions& options_;
    const HistoryStore& history_;
    bool refused_ = false;
    bool changedRefused_ = false;
    bool historyUnwritable_ = false;
    std::optional<RepeaterImage> backup_;
    RepeaterImage image_{};
    std::string startEntry_;
};

// The finished transfer as the site's history keeps it, completing its
// started entry. A failure to keep it is told, and changes nothing of the
// transfer's own outcome.
void RecordInHistory(const HistoryStore& history, const LinkSessionOptions& options, LinkMode mode,
                     const TransferJob& job, const SessionHost& host, LinkOutcome outcome,
                     const std::string& reason) {
    FinishedTransfer transfer =
        FinishedJob(job, mode == LinkMode::Program ? HistoryAction::Program : HistoryAction::Read,
                    outcome, host.Backup(), options.file, reason);
    transfer.completes = host.StartEntry();
    try {
        SiteHistory(history, options.site)
            .Record(transfer, static_cast<std::int64_t>(std::time(nullptr)), ComputerUserName());
    } catch (const std::exception& error) {
        std::cerr << "kvrtool: warning: the transfer could not be kept in the history of "
                  << options.site << ": " << error.what() << '\n';
    }
}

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

std::string BackupFileTakenText(const std::string& path) {
    return "'" + path + "' exists; a backup never replaces a file: name a new one.";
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
    SessionObserver observer(progress, loop);

    QtSerialPort port([&options, device](int) -> std::string {
        if (!device.empty()) return device;
        throw PortOpenError(options.device +
                            " stands for no serial device on this computer "
                            "('kvrtool ports' lists them).");
    });
    TracePasswordMask mask;
    // Every transfer is traced for a problem report; --trace shows it as well.
    TransferTrace kept(std::string("kvrtool ") + (mode == LinkMode::Program ? "program" : "read") +
                           " on " + (device.empty() ? options.device : device),
                       static_cast<std::int64_t>(std::time(nullptr)));
    port.SetTrace([&, show = options.trace, raw = options.traceRaw](bool sent, const Bytes& bytes) {
        kept.Add(sent, bytes);
        if (!show) return;
        const std::vector<bool> hidden = sent ? mask.HostFrame(bytes) : mask.RepeaterBytes(bytes);
        progress.Trace(sent, bytes.data(), bytes.size(), raw ? std::vector<bool>{} : hidden);
    });
    // The job's own deadline is the user's and is not scaled.
    QtOneShotTimer replyTimer(*timeScale);
    QtOneShotTimer pauseTimer(*timeScale);
    const HistoryStore history(DefaultHistoryFolder());
    SessionHost host(options, history);
    host.SetImage(image);
    // The command line keeps no remembered port: nothing is written to KVR.cfg.
    TransferJob link(port, replyTimer, pauseTimer, observer, nullptr, &host);
    link.SetImage(image);
    link.SetMode(mode);
    link.SetSafety(options.safety);

    InterruptGuard guard;
    QTimer interruptPoll;
    QObject::connect(&interruptPoll, &QTimer::timeout, [&] {
        if (!interrupted.load() || observer.Ended()) return;
        // As the window's Cancel followed by its close: the port is closed
        // and nothing more is sent.
        link.Cancel();
        link.WindowClosing();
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
        link.Cancel();
        link.WindowClosing();
        observer.End(LinkOutcome::Cancelled, "timed out");
    });
    deadline.start(std::chrono::seconds(options.timeoutSeconds));

    QTimer::singleShot(0, &loop, [&] {
        link.Start(0);
        if (link.Link().State() == LinkState::Idle && !observer.Ended())
            observer.End(LinkOutcome::Failure, LinkText::kPortUnavailable);
    });
    loop.exec();
    interruptPoll.stop();
    heartbeat.stop();
    deadline.stop();
    if (link.Link().PortOpen()) link.WindowClosing();
    progress.Finish();

    LinkSessionResult result;
    result.outcome = observer.Outcome();
    result.message = observer.Message();
    result.timedOut = timedOut;
    result.modelRefused = host.Refused();
    result.changedRefused = host.ChangedRefused();
    result.verified = link.Verified();
    result.repeaterWasBlank = link.RepeaterWasBlank();
    result.backupPath = link.BackupPath();
    result.started = link.Started();
    result.phase = link.Phase();
    if (result.outcome == LinkOutcome::Success) result.image = link.Image();
    if (!options.site.empty() && !host.HistoryUnwritable()) {
        std::string reason = result.message;
        if (timedOut)
            reason =
                "The transfer did not end within " + std::to_string(options.timeoutSeconds) + " s.";
        else if (result.outcome == LinkOutcome::Cancelled)
            reason = "Cancelled by Ctrl-C or a signal.";
        RecordInHistory(history, options, mode, link, host, result.outcome, reason);
    } else if (options.site.empty() && mode == LinkMode::Read &&
               result.outcome == LinkOutcome::Success) {
        NoteSiteHolding(history, result.image);
    }
    kept.SetOutcome(result.outcome == LinkOutcome::Success ? "done" : result.message,
                    result.outcome == LinkOutcome::Failure);
    kept.SetPrivateTexts(UsersOwnTexts(options.site));
    try {
        TraceFolder(DefaultTraceFolder()).Save(kept, static_cast<std::int64_t>(std::time(nullptr)));
    } catch (const std::exception& error) {
        std::cerr << "kvrtool: warning: the transfer's trace could not be kept: " << error.what()
                  << '\n';
    }
    return result;
}

}  // namespace kvr::cli
