/*
 * Runs one transfer window: the constructor selects the remembered port, clicks are forwarded to
 * the TransferJob, and the job calls back through the observer and host methods to update panels,
 * ask questions, keep backups and consult the site history. For a program transfer, WhyKeepHeld
 * compares what the repeater holds with the site's last known holding, BeforeWrite records a start
 * entry, and RecordInHistory, called from Close, records the end linked to that start. Close is
 * the only way out and runs once. The busy cursor is dropped around each modal question and
 * restored only if the window is still open.
 */
#include "link/ProgramWindowLogic.h"

#include <ctime>

#include "image/ImageFile.h"
#include "link/BackupFolder.h"
#include "link/ComputerUser.h"
#include "link/HistoryStore.h"
#include "link/LinkTexts.h"
#include "link/PortOpenReasons.h"
#include "link/PrivateTexts.h"
#include "link/SiteHistory.h"
#include "link/TransferTrace.h"

namespace kvr {

ProgramWindowLogic::ProgramWindowLogic(SerialPort& port, OneShotTimer& replyTimer,
                                       OneShotTimer& pauseTimer, PortSettings& settings,
                                       ProgramWindowView& view, const BackupFolder* backups)
    : settings_(settings),
      view_(view),
      backups_(backups),
      job_(port, replyTimer, pauseTimer, *this, &settings, this) {
    const int index = settings_.Read();
    // A remembered index of 20 or more leaves no port selected, and Start is then given -1.
    selectedPort_ = index < kPortCount ? index : -1;
    panels_ = {std::string("Status: ") + LinkText::kWaiting, "Tx", "S:0", "E:0"};
}

ProgramWindowLogic::~ProgramWindowLogic() {
    // A window destroyed without closing still lets go of its port; the view
    // may already be gone, so nothing is shown.
    if (!result_) {
        // Set first, so status events raised while the job lets go only update the panels and
        // never touch the view.
        closing_ = true;
        job_.WindowClosing();
    }
}

std::string ProgramWindowLogic::PortName(int index) {
    // Index 0 gives "COM1", 19 gives "COM20".
    return "COM" + std::to_string(index + 1);
}

void ProgramWindowLogic::StartClicked() {
    // Ignored once Start is disabled by OnRunning, or after the window has closed.
    if (!startEnabled_ || result_) return;
    job_.Start(selectedPort_);
}

void ProgramWindowLogic::CancelClicked() {
    if (!cancelEnabled_ || result_) return;
    cancelEnabled_ = false;
    job_.Cancel();
    view_.Refresh();
    Close(WindowResult::Cancel);
}

void ProgramWindowLogic::PortSelected(int index) {
    // Out-of-range indexes and picks while the list is locked are ignored; the choice only reaches
    // the settings in memory, since Write is not called here.
    if (!portListEnabled_ || index < 0 || index >= kPortCount) return;
    selectedPort_ = index;
    settings_.SetPortIndex(static_cast<std::uint8_t>(index));
}

void ProgramWindowLogic::CloseBoxPressed() {
    Close(WindowResult::Cancel);
}

void ProgramWindowLogic::SetSite(const std::string& typed) {
    // Ignored once the job has started.
    if (job_.Started()) return;
    site_ = SiteName(typed);
}

std::vector<std::string> ProgramWindowLogic::KnownSites() const {
    return history_ ? history_->Sites() : std::vector<std::string>{};
}

void ProgramWindowLogic::ChooseSiteOfImage() {
    // Only a window with a history and no typed site gets a suggestion.
    if (history_ == nullptr || !site_.empty() || job_.Started()) return;
    try {
        site_ = SiteOfConfiguration(*history_, job_.Image());
    } catch (const FileError&) {
        // A history that cannot be read suggests nothing.
    }
}

void ProgramWindowLogic::OfferSiteHolding(const RepeaterImage& held) {
    if (history_ == nullptr || !site_.empty()) return;
    std::optional<HistoryEntry> holding;
    try {
        holding = SiteLastHolding(*history_, held);
    } catch (const FileError&) {
        return;
    }
    if (!holding) return;
    // The cursor is restored only if it was busy before and the question did not close the window.
    const bool wasBusy = busy_;
    SetBusy(false);
    if (view_.AskYesNo(HeldBySiteText(*holding) + " Keep this transfer in the history of " +
                       holding->site + "?"))
        site_ = holding->site;
    if (wasBusy && !result_) SetBusy(true);
}

void ProgramWindowLogic::Close(WindowResult result) {
    // Later calls return at once, so the history entry and trace are kept only once; both are
    // taken after the job has been told of the close.
    if (result_) return;
    result_ = result;
    job_.WindowClosing();
    RecordInHistory();
    KeepTrace();
    SetBusy(false);
    view_.CloseWithResult(result);
}

void ProgramWindowLogic::ShowStatus(const std::string& text) {
    panels_[0] = "Status: " + text;
    view_.Refresh();
}

void ProgramWindowLogic::SetBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    view_.SetBusyCursor(busy);
}

void ProgramWindowLogic::OnStatus(const LinkStatus& status) {
    panels_[1] = status.pass == LinkPass::RxPass ? "Rx" : "Tx";
    panels_[2] = "S:" + std::to_string(status.blockIndex);
    panels_[3] = "E:" + std::to_string(status.retryCount);
    // During destruction only the panel text changes, since the view may be gone.
    if (closing_) {
        panels_[0] = "Status: " + status.text;
        return;
    }
    ShowStatus(status.text);
}

void ProgramWindowLogic::OnProgress(int percent) {
    progress_ = percent;
    view_.Refresh();
}

void ProgramWindowLogic::OnPortUnavailable(const std::string& reason) {
    // The window stays startable; the port's own reason says what to try.
    view_.ShowErrorBox(PortUnavailableMessage(reason));
}

void ProgramWindowLogic::OnRunning() {
    startEnabled_ = false;
    portListEnabled_ = false;
    SetBusy(true);
    view_.Refresh();
}

void ProgramWindowLogic::OnFailure(const std::string& message) {
    SetBusy(false);
    // A job that fails after a conversation that went well (a verify that
    // finds a difference, a backup that cannot be kept) would leave that
    // conversation's "Done." behind the error box.
    if (job_.Link().Outcome() == LinkOutcome::Success)
        ShowStatus(job_.Phase() == TransferPhase::Verify ? LinkText::kVerifyFailed
                                                         : LinkText::kFailed);
    view_.Beep();
    view_.ShowErrorBox(message);
    Close(WindowResult::Cancel);
}

bool ProgramWindowLogic::ConfirmOtherModel(const std::string& question) {
    SetBusy(false);
    const bool write = view_.AskOkCancel(question);
    // Busy again only if the window did not close while the question was open.
    if (write && !result_) SetBusy(true);
    return write;
}

std::string ProgramWindowLogic::KeepBackup(const RepeaterImage& image, const std::string& model) {
    if (backups_ == nullptr) throw FileError("No folder for backups is set.");
    return backups_->Keep(image, model, std::time(nullptr));
}

std::optional<JobStop> ProgramWindowLogic::WhyKeepHeld(const RepeaterImage& held) {
    // Kept so BeforeWrite and RecordInHistory can give the entry what the repeater held before the
    // write.
    heldBefore_ = held;
    OfferSiteHolding(held);
    // The job has ended, so nothing is asked or stopped.
    if (result_) return std::nullopt;  // closed while asked: the job has ended
    if (history_ == nullptr || site_.empty()) return std::nullopt;
    RepeaterImage lastHeld{};
    std::optional<std::string> changed;
    try {
        changed = SiteHistory(*history_, site_).ChangedText(held, &lastHeld);
    } catch (const FileError& error) {
        // Unreadable history is no reason to write unasked.
        changed = "The history of " + site_ + " cannot be read: " + error.what();
        // With no history to compare, Compare shows the held image against itself.
        lastHeld = held;
    }
    if (!changed) return std::nullopt;
    SetBusy(false);
    // Compare shows the differences and asks again; Program Anyway lets the write go ahead; Cancel
    // leaves the switch and stops the job with nothing written.
    for (;;) {
        switch (view_.AskChangedRepeater(*changed)) {
            case ChangedAnswer::Compare:
                view_.ShowChangedRepeater(lastHeld, held, site_);
                continue;
            case ChangedAnswer::ProgramAnyway:
                if (!result_) SetBusy(true);
                return std::nullopt;
            case ChangedAnswer::Cancel:
                break;
        }
        return JobStop{std::string(LinkText::kNothingWritten) + " " + *changed, true};
    }
}

std::optional<JobStop> ProgramWindowLogic::BeforeWrite() {
    // Skipped without a history or site, or once the history is known to be unwritable.
    if (history_ == nullptr || site_.empty() || unrecorded_) return std::nullopt;
    FinishedTransfer start;
    start.action = historyAction_;
    start.before = heldBefore_;
    start.after = job_.Image();
    start.file = documentFile_;
    try {
        // The start entry's name is later stored in the finished transfer's completes field,
        // linking the end to the start.
        startEntry_ = SiteHistory(*history_, site_)
                          .RecordStart(start, static_cast<std::int64_t>(std::time(nullptr)),
                                       ComputerUserName());
        return std::nullopt;
    } catch (const FileError& error) {
        const std::string why = "The history of " + site_ + " cannot be written: " + error.what();
        // Whatever the answer, the transfer's end cannot be recorded either.
        unrecorded_ = true;
        SetBusy(false);
        if (view_.AskOkCancel(why +
                              " Write into the repeater without keeping it in the history?")) {
            if (!result_) SetBusy(true);
            return std::nullopt;
        }
        return JobStop{std::string(LinkText::kNothingWritten) + " " + why, true};
    }
}

void ProgramWindowLogic::OnCancelled(const std::string& message) {
    SetBusy(false);
    ShowStatus(LinkText::kCancelled);
    view_.ShowInformationBox(message);
    Close(WindowResult::Cancel);
}

void ProgramWindowLogic::Traced(bool sent, const Bytes& bytes) {
    if (traces_ == nullptr) return;
    // Created at the first frame, stamped with that moment and the window's caption.
    if (!trace_)
        trace_ = std::make_unique<TransferTrace>("kvrprog " + caption_,
                                                 static_cast<std::int64_t>(std::time(nullptr)));
    trace_->Add(sent, bytes);
}

void ProgramWindowLogic::KeepTrace() {
    if (traces_ == nullptr || !trace_) return;
    // The outcome text is whatever the status panel last showed.
    trace_->SetOutcome(panels_[0], job_.Outcome() == LinkOutcome::Failure);
    trace_->SetPrivateTexts(UsersOwnTexts(site_));
    try {
        traces_->Save(*trace_, static_cast<std::int64_t>(std::time(nullptr)));
    } catch (const FileError&) {
        // Kept only for a problem report: a transfer is not failed for it.
    }
    // Dropped after saving, whether or not the save worked.
    trace_.reset();
}

void ProgramWindowLogic::RecordInHistory() {
    // Nothing sent, nothing to keep: the port never opened.
    if (history_ == nullptr || site_.empty() || !job_.Started() || unrecorded_) return;
    // A job still open when the window closes is recorded as cancelled, and an empty reason gets
    // the operator's cancel text.
    const LinkOutcome outcome =
        job_.Outcome() == LinkOutcome::Open ? LinkOutcome::Cancelled : job_.Outcome();
    const std::string reason =
        job_.Reason().empty() ? "The operator cancelled the transfer." : job_.Reason();
    FinishedTransfer transfer =
        FinishedJob(job_, historyAction_, outcome, heldBefore_, documentFile_, reason);
    transfer.completes = startEntry_;
    try {
        SiteHistory(*history_, site_)
            .Record(transfer, static_cast<std::int64_t>(std::time(nullptr)), ComputerUserName());
    } catch (const FileError& error) {
        // While the window is being destroyed the view may be gone, so the failure goes
        // unreported.
        if (!closing_)
            view_.ShowErrorBox("The transfer could not be kept in the history of " + site_ + ". " +
                               error.what());
    }
}

void ProgramWindowLogic::OnSuccess() {
    SetBusy(false);
    // Only a successful read offers the site whose last holding matches what was read.
    if (job_.Mode() == LinkMode::Read) OfferSiteHolding(job_.Image());
    Close(WindowResult::Ok);
}

}  // namespace kvr
