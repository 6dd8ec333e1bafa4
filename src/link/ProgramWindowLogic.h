#pragma once
// The programming window without its widgets: the modal window in which one
// read or program transfer runs. It owns the link engine, turns the operator's
// clicks into engine events and keeps everything the window shows. The real
// window forwards its events here and shows the state after each Refresh.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/HistoryEntry.h"
#include "link/LinkObserver.h"
#include "link/OneShotTimer.h"
#include "link/PortSettings.h"
#include "link/RepeaterLink.h"
#include "link/SerialPort.h"
#include "link/TransferJob.h"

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

class BackupFolder;
class HistoryStore;
class TraceFolder;
class TransferTrace;

class ProgramWindowLogic : private LinkObserver, private TransferJobHost {
  public:
    static constexpr int kPortCount = 20;  // "COM1".."COM20"

    // Reads the port settings and selects that port. Talks to `view` only from
    // the first event on. Backups of the repeater's configuration go to
    // `backups`; without one a program transfer keeps none.
    ProgramWindowLogic(SerialPort& port, OneShotTimer& replyTimer, OneShotTimer& pauseTimer,
                       PortSettings& settings, ProgramWindowView& view,
                       const BackupFolder* backups = nullptr);
    ~ProgramWindowLogic() override;
    ProgramWindowLogic(const ProgramWindowLogic&) = delete;
    ProgramWindowLogic& operator=(const ProgramWindowLogic&) = delete;

    // Set by the caller before the window is shown.
    void SetImage(const RepeaterImage& image) { job_.SetImage(image); }
    const RepeaterImage& Image() const { return job_.Image(); }
    void SetMode(LinkMode mode) { job_.SetMode(mode); }
    LinkMode Mode() const { return job_.Mode(); }
    // The backup before and the verify after a program transfer; both off
    // unless asked for. Changeable until Start.
    void SetSafety(ProgramSafety safety) { job_.SetSafety(safety); }
    ProgramSafety Safety() const { return job_.Safety(); }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    const std::string& Caption() const { return caption_; }

    // The history of named sites; without one the window keeps none. `action`
    // is what the transfer is for the history (a restore is a program), and
    // `documentFile` the document's file, "" none.
    void SetHistory(const HistoryStore* history) { history_ = history; }
    void SetHistoryAction(HistoryAction action, std::string documentFile) {
        historyAction_ = action;
        documentFile_ = std::move(documentFile);
    }
    // The site the repeater stands at, as typed ("" none): the transfer goes
    // into its history and a program transfer first checks that the repeater
    // was not changed since. Changeable until Start.
    void SetSite(const std::string& typed);
    const std::string& Site() const { return site_; }
    bool HasHistory() const { return history_ != nullptr; }
    // The sites of the history, the one used last first.
    std::vector<std::string> KnownSites() const;
    // With no site chosen: the site the configuration to be written was last
    // programmed to or read from, when the history knows exactly one.
    void ChooseSiteOfImage();

    // Every frame of the transfer, kept in `traces` when the window closes
    // for a problem report; null keeps none.
    void SetTraceFolder(const TraceFolder* traces) { traces_ = traces; }
    // One frame sent or bytes received, as the port saw them.
    void Traced(bool sent, const Bytes& bytes);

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

    const RepeaterLink& Link() const { return job_.Link(); }
    const TransferJob& Job() const { return job_; }
    // Where the repeater's configuration before the program transfer was
    // kept; empty when none was.
    const std::string& BackupPath() const { return job_.BackupPath(); }

  private:
    void OnStatus(const LinkStatus& status) override;
    void OnProgress(int percent) override;
    void OnPortUnavailable(const std::string& reason) override;
    void OnRunning() override;
    void OnFailure(const std::string& message) override;
    void OnSuccess() override;
    bool ConfirmOtherModel(const std::string& question) override;
    std::string KeepBackup(const RepeaterImage& image, const std::string& model) override;
    std::optional<JobStop> WhyKeepHeld(const RepeaterImage& held) override;
    std::optional<JobStop> BeforeWrite() override;
    void OnCancelled(const std::string& message) override;
    // No site chosen, and the repeater holds what a known site last held:
    // offers to keep the transfer in that site's history.
    void OfferSiteHolding(const RepeaterImage& held);
    // The finished transfer as an entry of the site's history.
    void RecordInHistory();
    void KeepTrace();

    void ShowStatus(const std::string& text);
    void SetBusy(bool busy);
    void Close(WindowResult result);

    PortSettings& settings_;
    ProgramWindowView& view_;
    const BackupFolder* backups_;
    const HistoryStore* history_ = nullptr;
    HistoryAction historyAction_ = HistoryAction::Read;
    std::string documentFile_;
    std::string site_;
    std::optional<RepeaterImage> heldBefore_;  // the backup read of a program transfer
    std::string startEntry_;                   // the entry of the write's start, "" none
    bool unrecorded_ = false;                  // the history cannot be written
    const TraceFolder* traces_ = nullptr;
    std::unique_ptr<TransferTrace> trace_;  // from the first frame
    TransferJob job_;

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
