#pragma once
// One transfer with a repeater as both programs run it: the job on the port
// (backup read, model check, write, verify) and what goes around it: the
// backup kept, the check that the repeater at a named site was not changed
// since it was last programmed, the site's history entries and the trace of
// every frame. The program that runs it shows its progress and answers its
// questions through TransferSessionObserver, and decides nothing else.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/RepeaterImage.h"
#include "link/history/HistoryEntry.h"
#include "link/serial/PortSettings.h"
#include "link/transfer/LinkObserver.h"
#include "link/transfer/OneShotTimer.h"
#include "link/transfer/SerialPort.h"
#include "link/transfer/TransferJob.h"

namespace kvr {

class BackupFolder;
class HistoryStore;
class TraceFolder;
class TransferTrace;

// The repeater at a site holds something else than the site last held, or
// the site's history cannot tell what that was.
struct ChangedSite {
    std::string site;
    // "The repeater at Hilltop was changed since it was last programmed on
    // ...: 3 channels differ.", or why nobody knows what it holds.
    std::string text;
    RepeaterImage lastHeld{};  // what the site last held; heldNow when not known
    RepeaterImage heldNow{};
};

// What the session tells and asks the program that runs it. The link's own
// reports (status, progress, the outcome) come first as they do from a
// TransferJob; the questions come between its conversations.
class TransferSessionObserver : public LinkObserver {
  public:
    // The repeater holds a configuration of another model; `question` names
    // both. True writes it anyway.
    virtual bool WriteOtherModel(const std::string& question) = 0;
    // The repeater at the site was changed since it was last programmed:
    // nothing to go on with the write, or why it stops.
    virtual std::optional<JobStop> StopOverChangedSite(const ChangedSite& changed) = 0;
    // The write's start cannot be kept in the site's history (`error` says
    // why): nothing to write without it, or why it stops. Either way the
    // transfer is not kept in that history.
    virtual std::optional<JobStop> StopWithoutHistory(const std::string& site,
                                                      const std::string& error) = 0;
    // No site was named, and the repeater holds what `holding.site` last held:
    // true keeps this transfer in that site's history.
    virtual bool KeepInHistoryOf(const HistoryEntry& holding) = 0;
    // The finished transfer could not be kept in its site's history; its own
    // outcome stands.
    virtual void HistoryNotKept(const std::string& message) = 0;
    // The transfer's trace could not be kept for a problem report.
    virtual void TraceNotKept(const std::string& message) = 0;
};

// Where a session keeps what it keeps; each may be null: none is kept there.
struct TransferPlaces {
    const BackupFolder* backups = nullptr;
    const HistoryStore* history = nullptr;
    const TraceFolder* traces = nullptr;
};

// Why a backup file is refused when it exists: a backup never replaces a file.
std::string BackupFileTakenText(const std::string& path);

class TransferSession : private LinkObserver, private TransferJobHost {
  public:
    TransferSession(SerialPort& port, OneShotTimer& replyTimer, OneShotTimer& pauseTimer,
                    PortSettings* settings, TransferPlaces places);
    ~TransferSession() override;
    TransferSession(const TransferSession&) = delete;
    TransferSession& operator=(const TransferSession&) = delete;

    // Who is told and asked; null tells nobody and answers every question no.
    void SetObserver(TransferSessionObserver* observer) { observer_ = observer; }

    // The transfer, set before Start.
    void SetMode(LinkMode mode) { job_.SetMode(mode); }
    LinkMode Mode() const { return job_.Mode(); }
    // What a program transfer writes.
    void SetImage(const RepeaterImage& image) { job_.SetImage(image); }
    const RepeaterImage& Image() const { return job_.Image(); }
    void SetSafety(ProgramSafety safety) { job_.SetSafety(safety); }
    ProgramSafety Safety() const { return job_.Safety(); }
    // What a program transfer is for the history (a restore is one), and the
    // file it came from or goes to, "" none.
    void SetHistoryAction(HistoryAction action, std::string file);
    // The repeater's previous configuration goes into this new file instead
    // of the backup folder; "" the folder.
    void SetBackupFile(std::string path) { backupFile_ = std::move(path); }
    // The first line of the kept trace: which program did what.
    void SetTraceTitle(std::string title) { traceTitle_ = std::move(title); }

    // The site the repeater stands at, as typed ("" none): the transfer goes
    // into its history and a program transfer first checks that the repeater
    // was not changed since. Changeable until the port opened.
    void SetSite(const std::string& typed);
    const std::string& Site() const { return site_; }
    bool HasHistory() const { return places_.history != nullptr; }
    // The sites of the history, the one used last first.
    std::vector<std::string> KnownSites() const;
    // With no site chosen: the site the configuration to be written was last
    // programmed to or read from, when the history knows exactly one.
    void ChooseSiteOfImage();

    // One frame sent or bytes received, as the port saw them.
    void Traced(bool sent, const Bytes& bytes);

    // Opens list entry `listIndex`'s port and runs the transfer; a port that
    // does not open leaves it startable.
    void Start(int listIndex);
    // Stops the transfer where it stands: a repeater that answered is rebooted.
    void Cancel() { job_.Cancel(); }
    // Cancels and closes the port at once: nothing more is sent. Finish still
    // keeps what the transfer did.
    void Stop() {
        job_.Cancel();
        job_.Close();
    }
    // Ends the transfer for good and keeps what it did: the port is closed,
    // the history entry and the trace are written. `cancelReason` is what the
    // history says of a transfer that ended without an outcome of its own.
    void Finish(const std::string& cancelReason);
    // Closes the port and keeps nothing: the program is going away.
    void Abandon();
    bool Finished() const { return finished_; }

    const TransferJob& Job() const { return job_; }
    const RepeaterLink& Link() const { return job_.Link(); }

  private:
    void OnStatus(const LinkStatus& status) override;
    void OnProgress(int percent) override;
    void OnPortUnavailable(const std::string& reason) override;
    void OnRunning() override;
    void OnFailure(const std::string& message) override;
    void OnSuccess() override;
    void OnCancelled(const std::string& message) override;
    bool ConfirmOtherModel(const std::string& question) override;
    std::string KeepBackup(const RepeaterImage& image, const std::string& model) override;
    std::optional<JobStop> WhyKeepHeld(const RepeaterImage& held) override;
    std::optional<JobStop> BeforeWrite() override;

    // No site chosen, and the repeater holds what a known site last held:
    // offers to keep the transfer in that site's history.
    void OfferSiteHolding(const RepeaterImage& held);
    void RecordInHistory(LinkOutcome outcome, const std::string& reason);
    void KeepTrace(LinkOutcome outcome, const std::string& reason);

    TransferPlaces places_;
    TransferSessionObserver* observer_ = nullptr;
    HistoryAction historyAction_ = HistoryAction::Program;
    std::string file_;
    std::string backupFile_;
    std::string site_;
    std::string traceTitle_;
    std::optional<RepeaterImage> heldBefore_;  // the backup read of a program transfer
    std::string startEntry_;                   // the entry of the write's start, "" none
    bool unrecorded_ = false;                  // the history cannot be written
    std::string portProblem_;                  // why the port last did not open
    std::unique_ptr<TransferTrace> trace_;     // from the first Start
    bool finished_ = false;
    TransferJob job_;
};

}  // namespace kvr
