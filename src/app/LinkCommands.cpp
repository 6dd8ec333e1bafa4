/*
 * Runs transfers with a repeater through a programming window created for each call. Read loads
 * what a repeater holds as an untitled document. Program encodes the document and sends it, and
 * RestoreBackup sends a chosen backup file. ProgramImage is the shared sending path, also used by
 * History. It sets the window's image, mode, history action and site. Afterwards it reports the
 * outcome, with verify and backup notes, or a cancel that came after the transfer started. Only
 * Program, not a restore, moves the document's site to where it was written.
 */
#include "app/LinkCommands.h"

#include "app/CommandErrors.h"
#include "app/MessageCatalogue.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"
#include "link/transfer/CancelledProgram.h"

namespace kvr {

bool LinkCommands::RunTransfer(ProgrammingWindow& window) {
    const DialogResult shown = workspace_.Ui().dialogs.ShowProgrammingWindow(window);
    // Success needs both the dialog closing with OK and the window logic's own result being Ok.
    return shown == DialogResult::Ok && window.Logic().Result() == WindowResult::Ok;
}

std::optional<RepeaterImage> LinkCommands::ReadRepeater(const char* caption) {
    const std::unique_ptr<ProgrammingWindow> window = windows_.CreateProgrammingWindow();
    ProgramWindowLogic& logic = window->Logic();
    logic.SetCaption(caption);
    logic.SetMode(LinkMode::Read);
    // A read records no file name in the history.
    logic.SetHistoryAction(HistoryAction::Read, "");
    logic.SetSite(workspace_.State().Site);
    if (!RunTransfer(*window)) return std::nullopt;
    // Kept so Read can give the document the site after loading the image.
    lastSite_ = logic.Site();
    return logic.Image();
}

void LinkCommands::Read() {
    // Asked before the repeater is read, so a Cancel costs no transfer.
    if (documents_.ConfirmUnsavedChanges() == Answer::Cancel) return;
    const std::optional<RepeaterImage> image = ReadRepeater(kReadCaption);
    if (!image) return;
    workspace_.Inform(Message{MessageId::ReadDone});
    documents_.LoadImage(*image);
    workspace_.State().FileName.clear();
    workspace_.State().Site = lastSite_;
    workspace_.SetCaption(UntitledTitle());
    workspace_.UpdateDocumentStatus();
}

void LinkCommands::Program() {
    RepeaterImage image{};
    // Encoded before the window opens: a configuration that cannot be encoded
    // sends nothing.
    const MainWindowState& state = workspace_.State();
    if (!RunReportingErrors(workspace_.Ui(), [&] { EncodeImage(state.CurrentSystem, image); })) {
        return;
    }
    ProgramImage(image, kProgramCaption, Message{MessageId::ProgramDone}, HistoryAction::Program);
}

void LinkCommands::ProgramImage(const RepeaterImage& image, const char* caption,
                                const Message& done, HistoryAction action, const std::string& file,
                                const std::string& site) {
    const std::unique_ptr<ProgrammingWindow> window = windows_.CreateProgrammingWindow();
    ProgramWindowLogic& logic = window->Logic();
    MainWindowState& state = workspace_.State();
    logic.SetImage(image);
    logic.SetCaption(caption);
    logic.SetMode(LinkMode::Program);
    // Program logs the document's file name; any other action logs the file it was given.
    logic.SetHistoryAction(action, action == HistoryAction::Program ? state.FileName : file);
    // An empty site falls back to the document's site.
    logic.SetSite(site.empty() ? state.Site : site);
    // A reopened document is still what its site was last programmed with.
    if (action == HistoryAction::Program) logic.ChooseSiteOfImage();
    if (RunTransfer(*window)) {
        // The document now stands for what is on that site; a restore does not.
        if (action == HistoryAction::Program) {
            state.Site = logic.Site();
            workspace_.UpdateDocumentStatus();
        }
        // The report joins sentences: done, then verified when it was, then either that the
        // repeater held nothing or where the backup was kept.
        std::vector<Message> report{done};
        if (logic.Job().Verified()) report.push_back({MessageId::VerifiedNote, {}});
        if (logic.Job().RepeaterWasBlank())
            report.push_back({MessageId::HeldNothing, {}});
        else if (!logic.BackupPath().empty())
            report.push_back({MessageId::BackupKept, {logic.BackupPath()}});
        workspace_.Inform(JoinedSentences(report));
        return;
    }
    // A failure said so in the window, backup and all, and so did a cancel
    // the operator chose in a question of the window; a Cancel said nothing.
    // Cancelled before the port opened, nothing was sent: nothing to tell.
    const TransferJob& job = logic.Job();
    // Only a cancel after the transfer started, with no reason already given, is reported here.
    if (job.Outcome() != LinkOutcome::Cancelled || !job.Started() || !job.Reason().empty()) return;
    const CancelledProgram report =
        DescribeCancelledProgram(job.Phase(), job.Started(), job.BackupPath());
    const Message text{MessageId::ProgramCancelled, {report.text}};
    // A partial write is a warning; any other cancel is only information.
    if (report.partlyWritten) {
        workspace_.Warn(text);
    } else {
        workspace_.Inform(text);
    }
}

void LinkCommands::RestoreBackup() {
    // With no backups kept, no chooser opens.
    const std::vector<BackupEntry> backups = windows_.ListBackups();
    if (backups.empty()) {
        workspace_.Inform(Message{MessageId::NoBackups});
        return;
    }
    const std::optional<std::string> chosen = workspace_.Ui().files.ChooseBackup(backups);
    if (!chosen) return;
    RepeaterImage image{};
    if (!RunReportingErrors(workspace_.Ui(), [&] { image = ReadImageFile(*chosen); })) return;
    // The backup's path is logged as the file; with no site given, the document's site is used.
    ProgramImage(image, kRestoreCaption, Message{MessageId::BackupWritten, {*chosen}},
                 HistoryAction::Restore, *chosen);
}

}  // namespace kvr
