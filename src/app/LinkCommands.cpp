#include "app/LinkCommands.h"

#include "app/CommandErrors.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"

namespace kvr {

bool LinkCommands::RunTransfer(ProgrammingWindow& window) {
    const DialogResult shown = workspace_.Ui().ShowProgrammingWindow(window);
    return shown == DialogResult::Ok && window.Logic().Result() == WindowResult::Ok;
}

std::optional<RepeaterImage> LinkCommands::ReadRepeater(const char* caption) {
    const std::unique_ptr<ProgrammingWindow> window = windows_.CreateProgrammingWindow();
    ProgramWindowLogic& logic = window->Logic();
    logic.SetCaption(caption);
    logic.SetMode(LinkMode::Read);
    if (!RunTransfer(*window)) return std::nullopt;
    return logic.Image();
}

void LinkCommands::Read() {
    if (documents_.ConfirmUnsavedChanges() == Answer::Cancel) return;
    const std::optional<RepeaterImage> image = ReadRepeater(kReadCaption);
    if (!image) return;
    workspace_.Inform(kReadDone);
    documents_.LoadImage(*image);
    workspace_.State().FileName.clear();
    workspace_.SetCaption(UntitledTitle());
}

void LinkCommands::Program() {
    RepeaterImage image{};
    // Encoded before the window opens: a configuration that cannot be encoded
    // sends nothing.
    const MainWindowState& state = workspace_.State();
    if (!RunReportingErrors(workspace_.Ui(), [&] { EncodeImage(state.CurrentSystem, image); })) {
        return;
    }
    ProgramImage(image, kProgramCaption, kProgramDone);
}

void LinkCommands::ProgramImage(const RepeaterImage& image, const char* caption,
                                const std::string& done) {
    const std::unique_ptr<ProgrammingWindow> window = windows_.CreateProgrammingWindow();
    ProgramWindowLogic& logic = window->Logic();
    logic.SetImage(image);
    logic.SetCaption(caption);
    logic.SetMode(LinkMode::Program);
    if (RunTransfer(*window)) {
        std::string message = done;
        if (logic.Job().Verified()) message += kVerifiedNote;
        if (!logic.BackupPath().empty())
            message += " The configuration the repeater held before is kept in '" +
                       logic.BackupPath() + "'.";
        workspace_.Inform(message);
        return;
    }
    // A failure said so in the window, backup and all; a cancel said nothing.
    if (logic.Job().Outcome() == LinkOutcome::Cancelled && !logic.BackupPath().empty()) {
        workspace_.Inform(
            "The program transfer was cancelled: the repeater may hold part of the new "
            "configuration. The configuration it held before is kept in '" +
            logic.BackupPath() + "'.");
    }
}

void LinkCommands::RestoreBackup() {
    const std::vector<BackupEntry> backups = windows_.ListBackups();
    if (backups.empty()) {
        workspace_.Inform(kNoBackups);
        return;
    }
    const std::optional<std::string> chosen = workspace_.Ui().ChooseBackup(backups);
    if (!chosen) return;
    RepeaterImage image{};
    if (!RunReportingErrors(workspace_.Ui(), [&] { image = ReadImageFile(*chosen); })) return;
    ProgramImage(image, kRestoreCaption,
                 "The backup '" + *chosen + "' has been written to the repeater.");
}

}  // namespace kvr
