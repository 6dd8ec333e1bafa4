/*
 * Wraps a TransferJob for a program that follows it through a TransferSessionObserver. The session
 * is both the job's observer, forwarding each report only while an observer is set, and its host,
 * answering the backup, changed-site and before-write questions from the backup folder and history
 * store in `places_`. A trace is made at the first Start. Finish keeps the trace together with the
 * site's history entry, and that entry is linked to the start entry recorded before the first
 * write. `finished_` lets Finish or Abandon run once, and the destructor closes the job only when
 * neither ran.
 */
#include "link/transfer/TransferSession.h"

#include <ctime>

#include "image/ImageFile.h"
#include "link/diagnostics/PrivateTexts.h"
#include "link/diagnostics/TransferTrace.h"
#include "link/history/BackupFolder.h"
#include "link/history/ComputerUser.h"
#include "link/history/HistoryStore.h"
#include "link/history/SiteHistory.h"
#include "link/serial/PortOpenReasons.h"

namespace kvr {

namespace {

// Seconds since the epoch, the time stamp of history entries and traces.
std::int64_t Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

std::string BackupFileTakenText(const std::string& path) {
    return "'" + path + "' exists; a backup never replaces a file: name a new one.";
}

TransferSession::TransferSession(SerialPort& port, OneShotTimer& replyTimer,
                                 OneShotTimer& pauseTimer, PortSettings* settings,
                                 TransferPlaces places)
    : places_(places), job_(port, replyTimer, pauseTimer, *this, settings, this) {}

TransferSession::~TransferSession() {
    // Whoever was told may be gone already: nothing more is told.
    observer_ = nullptr;
    // `observer_` is cleared before the job is closed, so reports made while it closes reach
    // nobody.
    if (!finished_) job_.Close();
}

void TransferSession::SetHistoryAction(HistoryAction action, std::string file) {
    historyAction_ = action;
    file_ = std::move(file);
}

void TransferSession::SetSite(const std::string& typed) {
    // Once the port opened, the site stays what it was.
    if (job_.Started()) return;
    site_ = SiteName(typed);
}

std::vector<std::string> TransferSession::KnownSites() const {
    return places_.history ? places_.history->Sites() : std::vector<std::string>{};
}

void TransferSession::ChooseSiteOfImage() {
    // Only a suggestion: with no history, a site already chosen, or a started job, nothing
    // changes; a FileError leaves the site empty.
    if (places_.history == nullptr || !site_.empty() || job_.Started()) return;
    try {
        site_ = SiteOfConfiguration(*places_.history, job_.Image());
    } catch (const FileError&) {
        // A history that cannot be read suggests nothing.
    }
}

void TransferSession::Traced(bool sent, const Bytes& bytes) {
    if (trace_) trace_->Add(sent, bytes);
}

void TransferSession::Start(int listIndex) {
    // After Finish a Start is ignored. The trace is made only once, so retries with another port
    // add to the same trace.
    if (finished_) return;
    // One trace for the whole transfer, a port that would not open included:
    // that is what most problem reports are about.
    if (!trace_ && places_.traces != nullptr)
        trace_ = std::make_unique<TransferTrace>(traceTitle_, Now());
    job_.Start(listIndex);
}

void TransferSession::Finish(const std::string& cancelReason) {
    if (finished_) return;
    finished_ = true;
    // Closed before the outcome is read. An outcome still Open is recorded as Cancelled, and the
    // job's own reason wins over `cancelReason`.
    job_.Close();
    const LinkOutcome outcome =
        job_.Outcome() == LinkOutcome::Open ? LinkOutcome::Cancelled : job_.Outcome();
    const std::string reason = job_.Reason().empty() ? cancelReason : job_.Reason();
    RecordInHistory(outcome, reason);
    KeepTrace(outcome, reason);
}

void TransferSession::Abandon() {
    if (finished_) return;
    finished_ = true;
    // Unlike Finish, neither a history entry nor a trace is written.
    job_.Close();
}

void TransferSession::OnStatus(const LinkStatus& status) {
    if (observer_) observer_->OnStatus(status);
}

void TransferSession::OnProgress(int percent) {
    if (observer_) observer_->OnProgress(percent);
}

void TransferSession::OnPortUnavailable(const std::string& reason) {
    // Remembered so that the trace of a port that never opened says why.
    portProblem_ = PortUnavailableMessage(reason);
    if (observer_) observer_->OnPortUnavailable(reason);
}

void TransferSession::OnRunning() {
    if (observer_) observer_->OnRunning();
}

void TransferSession::OnFailure(const std::string& message) {
    if (observer_) observer_->OnFailure(message);
}

void TransferSession::OnSuccess() {
    // Offered before the observer hears of success, so an accepted site is set in time for Finish
    // to record the read there.
    if (job_.Mode() == LinkMode::Read) OfferSiteHolding(job_.Image());
    if (observer_) observer_->OnSuccess();
}

void TransferSession::OnCancelled(const std::string& message) {
    if (observer_) observer_->OnCancelled(message);
}

bool TransferSession::ConfirmOtherModel(const std::string& question) {
    // With no observer, the answer is no.
    return observer_ != nullptr && observer_->WriteOtherModel(question);
}

std::string TransferSession::KeepBackup(const RepeaterImage& image, const std::string& model) {
    // A named file is only ever created new; otherwise the backup folder keeps the image. A
    // FileError thrown here makes the job fail before anything is written.
    if (!backupFile_.empty()) {
        // Made only under a free name, so that a file that came after the
        // checks before the transfer is not replaced either.
        if (!CreateImageFile(backupFile_, image)) throw FileError(BackupFileTakenText(backupFile_));
        return backupFile_;
    }
    if (places_.backups == nullptr) throw FileError("No folder for backups is set.");
    return places_.backups->Keep(image, model, std::time(nullptr));
}

void TransferSession::OfferSiteHolding(const RepeaterImage& held) {
    // Offered only with a history, no site chosen yet, and an observer to ask.
    if (places_.history == nullptr || !site_.empty() || observer_ == nullptr) return;
    std::optional<HistoryEntry> holding;
    try {
        holding = SiteLastHolding(*places_.history, held);
    } catch (const std::exception&) {
        // Only an offer: a history that cannot be read has nothing to say.
        return;
    }
    // The site is taken only when the observer accepts the offer.
    if (holding && observer_->KeepInHistoryOf(*holding)) site_ = holding->site;
}

std::optional<JobStop> TransferSession::WhyKeepHeld(const RepeaterImage& held) {
    // The image read is what the repeater held before, even when no backup
    // file is kept of it.
    heldBefore_ = held;
    // May choose a site before the check below, so a site the operator accepts is checked as well.
    OfferSiteHolding(held);
    // Closed while asked: the job has ended.
    if (finished_ || places_.history == nullptr || site_.empty()) return std::nullopt;
    ChangedSite changed;
    changed.site = site_;
    changed.heldNow = held;
    std::optional<std::string> text;
    try {
        // A text comes back only when the repeater differs from what the site last held;
        // `lastHeld` is filled with that image.
        text = SiteHistory(*places_.history, site_).ChangedText(held, &changed.lastHeld);
    } catch (const FileError& error) {
        // A history that cannot be read is no reason to write unasked.
        text = "The history of " + site_ + " cannot be read: " + error.what();
        // What the site last held is unknown, so `lastHeld` is given the image now held, as
        // ChangedSite expects.
        changed.lastHeld = held;
    }
    // No change found: the write goes on.
    if (!text) return std::nullopt;
    changed.text = *text;
    // With no one to ask, the stop is not chosen, so it fails the job.
    if (observer_ == nullptr) return JobStop{changed.text};
    return observer_->StopOverChangedSite(changed);
}

std::optional<JobStop> TransferSession::BeforeWrite() {
    // After one failed attempt the history is not written again for this transfer, and
    // RecordInHistory skips it too.
    if (places_.history == nullptr || site_.empty() || unrecorded_) return std::nullopt;
    FinishedTransfer start;
    start.action = historyAction_;
    start.before = heldBefore_;
    start.after = job_.Image();
    start.file = file_;
    try {
        // The entry is kept so that the final entry can point back to it through `completes`.
        startEntry_ =
            SiteHistory(*places_.history, site_).RecordStart(start, Now(), ComputerUserName());
        return std::nullopt;
    } catch (const FileError& error) {
        // Whatever the answer, the transfer's end cannot be recorded either.
        unrecorded_ = true;
        if (observer_ == nullptr) return JobStop{error.what()};
        return observer_->StopWithoutHistory(site_, error.what());
    }
}

void TransferSession::RecordInHistory(LinkOutcome outcome, const std::string& reason) {
    // Nothing sent, nothing to keep: the port never opened.
    if (places_.history == nullptr || site_.empty() || !job_.Started() || unrecorded_) return;
    FinishedTransfer transfer =
        FinishedJob(job_, historyAction_, outcome, heldBefore_, file_, reason);
    // Links the final entry to the start entry; it is "" when none was recorded.
    transfer.completes = startEntry_;
    try {
        SiteHistory(*places_.history, site_).Record(transfer, Now(), ComputerUserName());
    } catch (const std::exception& error) {
        // The transfer's own outcome stands; only the observer is told.
        if (observer_)
            observer_->HistoryNotKept("The transfer could not be kept in the history of " + site_ +
                                      ". " + error.what());
    }
}

void TransferSession::KeepTrace(LinkOutcome outcome, const std::string& reason) {
    if (places_.traces == nullptr || !trace_) return;
    // A port that never opened is traced as a failure with the port's own reason.
    if (!job_.Started() && !portProblem_.empty())
        trace_->SetOutcome(portProblem_, true);
    else
        trace_->SetOutcome(outcome == LinkOutcome::Success ? "done" : reason,
                           outcome == LinkOutcome::Failure);
    trace_->SetPrivateTexts(UsersOwnTexts(site_));
    try {
        places_.traces->Save(*trace_, Now());
    } catch (const std::exception& error) {
        if (observer_)
            observer_->TraceNotKept(std::string("The transfer's trace could not be kept: ") +
                                    error.what());
    }
    // Dropped once it has been handed on, so a trace is kept at most once.
    trace_.reset();
}

}  // namespace kvr
