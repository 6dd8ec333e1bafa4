#pragma once
// The programming window without its widgets: the modal window in which one
// read or program transfer runs. The real window forwards its events here and
// shows the state after each Refresh.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/history/HistoryEntry.h"
#include "link/serial/PortSettings.h"
#include "link/transfer/LinkObserver.h"
#include "link/transfer/OneShotTimer.h"
#include "link/transfer/RepeaterLink.h"
#include "link/transfer/SerialPort.h"
#include "link/transfer/TransferJob.h"
#include "link/transfer/TransferSession.h"

namespace kvr {

enum class WindowResult { Ok, Cancel };

// The operator's answer when the repeater at a site was changed since it was
// last programmed: see the differences, write anyway, or stop.
enum class ChangedAnswer { Compare, ProgramAnyway, Cancel };

// What the logic needs from the real window.
class ProgramWindowView {
  public:
    virtual ~ProgramWindowView() = default;
    // Panels, progress, enabled states or selection changed: show them now,
    // repainting the status bar at once even while the window is busy.
    virtual void Refresh() = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    virtual void Beep() = 0;
    // A modal error box (error icon, OK button).
    virtual void ShowErrorBox(const std::string& message) = 0;
    // A modal warning question with OK and Cancel, Cancel the default: true
    // for OK.
    virtual bool AskOkCancel(const std::string& question) = 0;
    // A modal information box (information icon, OK button, no beep).
    virtual void ShowInformationBox(const std::string& message) = 0;
    // A modal question with Yes and No, No the default: true for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    // Hides and closes the window; its modal run returns `result`.
    virtual void CloseWithResult(WindowResult result) = 0;
    // The repeater at the site was changed since it was last programmed
    // (`text` says when and by whom): Compare, Program Anyway or Cancel, with
    // Cancel the default.
    virtual ChangedAnswer AskChangedRepeater(const std::string& text) = 0;
    // The differences between what the site last held and what it holds now.
    virtual void ShowChangedRepeater(const RepeaterImage& lastHeld, const RepeaterImage& heldNow,
                                     const std::string& site) = 0;
};

// The programming window's presentation of one TransferSession: it turns the
// operator's clicks into the session's events, keeps everything the window
// shows and puts the session's questions to the operator.
class ProgramWindowLogic : private TransferSessionObserver {
  public:
    static constexpr int kPortCount = 20;  // "COM1".."COM20"

    // Reads the port settings and selects that port. Talks to `view` only from
    // the first event on.
    ProgramWindowLogic(TransferSession& session, PortSettings& settings, ProgramWindowView& view);
    ~ProgramWindowLogic() override;
    ProgramWindowLogic(const ProgramWindowLogic&) = delete;
    ProgramWindowLogic& operator=(const ProgramWindowLogic&) = delete;

    // Set by the caller before the window is shown.
    void SetImage(const RepeaterImage& image) { session_.SetImage(image); }
    const RepeaterImage& Image() const { return session_.Image(); }
    void SetMode(LinkMode mode) { session_.SetMode(mode); }
    LinkMode Mode() const { return session_.Mode(); }
    // The backup before and the verify after a program transfer; both off
    // unless asked for. Changeable until Start.
    void SetSafety(ProgramSafety safety) { session_.SetSafety(safety); }
    ProgramSafety Safety() const { return session_.Safety(); }
    void SetCaption(std::string caption);
    const std::string& Caption() const { return caption_; }

    // What the transfer is for the history of its site (a restore is a
    // program), and `documentFile` the document's file, "" none.
    void SetHistoryAction(HistoryAction action, std::string documentFile) {
        session_.SetHistoryAction(action, std::move(documentFile));
    }
    // The site the repeater stands at, as typed ("" none). Changeable until Start.
    void SetSite(const std::string& typed) { session_.SetSite(typed); }
    const std::string& Site() const { return session_.Site(); }
    bool HasHistory() const { return session_.HasHistory(); }
    // The sites of the history, the one used last first.
    std::vector<std::string> KnownSites() const { return session_.KnownSites(); }
    // With no site chosen: the site the configuration to be written was last
    // programmed to or read from, when the history knows exactly one.
    void ChooseSiteOfImage() { session_.ChooseSiteOfImage(); }

    // Events of the window.
    void StartClicked();
    void CancelClicked();
    // The operator picked list entry `index` (0-based).
    void PortSelected(int index);
    // The close box, or any close the window did not ask for itself.
    void CloseBoxPressed();

    // "COMn" for list entry `index`.
    static std::string PortName(int index);

    // What the window shows.
    // "Status: ...", "Rx"/"Tx", "S:n", "E:n".
    const std::array<std::string, 4>& Panels() const { return panels_; }
    int Progress() const { return progress_; }
    // The list entry selected; -1 when none (a remembered index of 20 or more).
    int SelectedPort() const { return selectedPort_; }
    bool StartEnabled() const { return startEnabled_; }
    bool PortListEnabled() const { return portListEnabled_; }
    bool CancelEnabled() const { return cancelEnabled_; }
    bool Busy() const { return busy_; }
    // Set once the window has closed.
    std::optional<WindowResult> Result() const { return result_; }

    const RepeaterLink& Link() const { return session_.Link(); }
    const TransferJob& Job() const { return session_.Job(); }
    // Where the repeater's configuration before the program transfer was
    // kept; empty when none was.
    const std::string& BackupPath() const { return session_.Job().BackupPath(); }

  private:
    void OnStatus(const LinkStatus& status) override;
    void OnProgress(int percent) override;
    void OnPortUnavailable(const std::string& reason) override;
    void OnRunning() override;
    void OnFailure(const std::string& message) override;
    void OnSuccess() override;
    void OnCancelled(const std::string& message) override;
    bool WriteOtherModel(const std::string& question) override;
    std::optional<JobStop> StopOverChangedSite(const ChangedSite& changed) override;
    std::optional<JobStop> StopWithoutHistory(const std::string& site,
                                              const std::string& error) override;
    bool KeepInHistoryOf(const HistoryEntry& holding) override;
    void HistoryNotKept(const std::string& message) override;
    void TraceNotKept(const std::string& message) override;

    void ShowStatus(const std::string& text);
    void SetBusy(bool busy);
    // Around a question: the hourglass off while it is up, and back on after
    // while the window runs on.
    bool PauseBusy();
    void ResumeBusy(bool wasBusy);
    void Close(WindowResult result);

    TransferSession& session_;
    PortSettings& settings_;
    ProgramWindowView& view_;

    std::string caption_;
    std::array<std::string, 4> panels_;
    int progress_ = 0;
    int selectedPort_ = -1;
    bool startEnabled_ = true;
    bool portListEnabled_ = true;
    bool cancelEnabled_ = true;
    bool busy_ = false;
    bool closing_ = false;  // being destroyed: the view may be gone
    std::optional<WindowResult> result_;
};

}  // namespace kvr
