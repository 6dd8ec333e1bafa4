/*
 * Turns the window's clicks into calls on a TransferSession, and turns the session's observer
 * callbacks into the state the view shows: four status panels, progress, enabled flags and the
 * busy cursor. The constructor registers this object as the session's observer and the destructor
 * removes it, so callbacks reach it only while it lives. Every path that ends the window goes
 * through Close, which sets result_ once; later clicks and a second Close are then ignored. Around
 * each question from the session, the busy cursor is turned off and is restored only while the
 * window is still running.
 */
#include "link/window/ProgramWindowLogic.h"

#include "link/history/SiteHistory.h"
#include "link/serial/PortOpenReasons.h"
#include "link/transfer/LinkTexts.h"

namespace kvr {

ProgramWindowLogic::ProgramWindowLogic(TransferSession& session, PortSettings& settings,
                                       ProgramWindowView& view)
    : session_(session), settings_(settings), view_(view) {
    session_.SetObserver(this);
    const int index = settings_.Read();
    // A stored index of kPortCount or more leaves no port selected; for example, a stored 3
    // selects list entry "COM4".
    selectedPort_ = index < kPortCount ? index : -1;
    panels_ = {std::string("Status: ") + LinkText::kWaiting, "Tx", "S:0", "E:0"};
}

ProgramWindowLogic::~ProgramWindowLogic() {
    // A window destroyed without closing still lets go of its port; the view
    // may already be gone, so nothing is shown.
    if (!result_) {
        // Set before Abandon so that status callbacks raised during it only update the panels, and
        // HistoryNotKept shows no box.
        closing_ = true;
        session_.Abandon();
    }
    // Removed last, so no callback can reach this object once it is destroyed.
    session_.SetObserver(nullptr);
}

std::string ProgramWindowLogic::PortName(int index) {
    // Entry 0 is "COM1" and entry 19 is "COM20".
    return "COM" + std::to_string(index + 1);
}

void ProgramWindowLogic::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    session_.SetTraceTitle("kvrprog " + caption_);
}

void ProgramWindowLogic::StartClicked() {
    // Ignored once OnRunning has disabled Start or the window has a result; a selectedPort_ of -1
    // is passed on as it is.
    if (!startEnabled_ || result_) return;
    session_.Start(selectedPort_);
}

void ProgramWindowLogic::CancelClicked() {
    if (!cancelEnabled_ || result_) return;
    // Disabled and repainted before the session cancels, so a second click while cancelling is
    // dropped.
    cancelEnabled_ = false;
    session_.Cancel();
    view_.Refresh();
    Close(WindowResult::Cancel);
}

void ProgramWindowLogic::PortSelected(int index) {
    // Clicks while the list is disabled (from OnRunning on) and indices outside 0..kPortCount-1
    // are ignored; a valid choice is saved to the settings at once.
    if (!portListEnabled_ || index < 0 || index >= kPortCount) return;
    selectedPort_ = index;
    settings_.SetPortIndex(static_cast<std::uint8_t>(index));
}

void ProgramWindowLogic::CloseBoxPressed() {
    Close(WindowResult::Cancel);
}

void ProgramWindowLogic::Close(WindowResult result) {
    // Cancel, the close box and each session outcome can all arrive here; only the first result
    // counts.
    if (result_) return;
    result_ = result;
    // Finish is called on every close, Ok included, and the cursor is cleared before the view goes
    // away.
    session_.Finish("The operator cancelled the transfer.");
    SetBusy(false);
    view_.CloseWithResult(result);
}

void ProgramWindowLogic::ShowStatus(const std::string& text) {
    panels_[0] = "Status: " + text;
    view_.Refresh();
}

void ProgramWindowLogic::SetBusy(bool busy) {
    // Only real changes reach the view.
    if (busy_ == busy) return;
    busy_ = busy;
    view_.SetBusyCursor(busy);
}

bool ProgramWindowLogic::PauseBusy() {
    const bool wasBusy = busy_;
    SetBusy(false);
    return wasBusy;
}

void ProgramWindowLogic::ResumeBusy(bool wasBusy) {
    // Once the window has a result, the cursor stays off.
    if (wasBusy && !result_) SetBusy(true);
}

void ProgramWindowLogic::OnStatus(const LinkStatus& status) {
    // Any pass other than RxPass shows "Tx".
    panels_[1] = status.pass == LinkPass::RxPass ? "Rx" : "Tx";
    panels_[2] = "S:" + std::to_string(status.blockIndex);
    panels_[3] = "E:" + std::to_string(status.retryCount);
    // During destruction, only the panel text is kept and nothing is refreshed.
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
    // From here until close, Start and the port list stay disabled; Cancel stays enabled.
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
    if (session_.Link().Outcome() == LinkOutcome::Success)
        ShowStatus(session_.Job().Phase() == TransferPhase::Verify ? LinkText::kVerifyFailed
                                                                   : LinkText::kFailed);
    view_.Beep();
    view_.ShowErrorBox(message);
    Close(WindowResult::Cancel);
}

void ProgramWindowLogic::OnCancelled(const std::string& message) {
    SetBusy(false);
    ShowStatus(LinkText::kCancelled);
    view_.ShowInformationBox(message);
    Close(WindowResult::Cancel);
}

void ProgramWindowLogic::OnSuccess() {
    SetBusy(false);
    Close(WindowResult::Ok);
}

bool ProgramWindowLogic::WriteOtherModel(const std::string& question) {
    const bool wasBusy = PauseBusy();
    const bool write = view_.AskOkCancel(question);
    // On Cancel the cursor stays off, because the job will not go on.
    if (write) ResumeBusy(wasBusy);
    return write;
}

std::optional<JobStop> ProgramWindowLogic::StopOverChangedSite(const ChangedSite& changed) {
    const bool wasBusy = PauseBusy();
    // Compare shows the differences and asks again. The loop ends only on ProgramAnyway (nullopt,
    // so the job goes on) or Cancel (a JobStop that begins with kNothingWritten).
    for (;;) {
        switch (view_.AskChangedRepeater(changed.text)) {
            case ChangedAnswer::Compare:
                view_.ShowChangedRepeater(changed.lastHeld, changed.heldNow, changed.site);
                continue;
            case ChangedAnswer::ProgramAnyway:
                ResumeBusy(wasBusy);
                return std::nullopt;
            case ChangedAnswer::Cancel:
                break;
        }
        return JobStop{std::string(LinkText::kNothingWritten) + " " + changed.text, true};
    }
}

std::optional<JobStop> ProgramWindowLogic::StopWithoutHistory(const std::string& site,
                                                              const std::string& error) {
    // For example, site "Hill" and error "disk full" give "The history of Hill cannot be written:
    // disk full".
    const std::string why = "The history of " + site + " cannot be written: " + error;
    const bool wasBusy = PauseBusy();
    if (view_.AskOkCancel(why + " Write into the repeater without keeping it in the history?")) {
        ResumeBusy(wasBusy);
        return std::nullopt;
    }
    return JobStop{std::string(LinkText::kNothingWritten) + " " + why, true};
}

bool ProgramWindowLogic::KeepInHistoryOf(const HistoryEntry& holding) {
    const bool wasBusy = PauseBusy();
    const bool keep = view_.AskYesNo(HeldBySiteText(holding) +
                                     " Keep this transfer in the history of " + holding.site + "?");
    // Unlike the other questions, both answers restore the cursor, since the transfer goes on
    // either way.
    ResumeBusy(wasBusy);
    return keep;
}

void ProgramWindowLogic::HistoryNotKept(const std::string& message) {
    // While being destroyed, no error box is shown.
    if (!closing_) view_.ShowErrorBox(message);
}

void ProgramWindowLogic::TraceNotKept(const std::string& /*message*/) {
    // Kept only for a problem report: the window has nothing to say of it.
}

}  // namespace kvr
