#include "app/Workspace.h"

namespace kvr {

Workspace::Workspace(MainWindowUi& ui, WorkspaceViews views) : ui_(ui), presenter_(state_, views) {}

void Workspace::ClearWorkspace() {
    EnableDocumentCommands(false);
    presenter_.ClearViews();
    state_.DataChanged = false;
    state_.SelectedUser = -1;
    state_.SelectedChannel = -1;
    state_.FileName.clear();
    state_.CurrentSystem.Reset();
}

void Workspace::EnableDocumentCommands(bool enabled) {
    documentCommandsEnabled_ = enabled;
    for (const Command command : {Command::Program, Command::Save, Command::SaveAs,
                                  Command::ExportAsText, Command::ExportAsCsv}) {
        ui_.SetCommandEnabled(command, enabled);
    }
}

Answer Workspace::AskWarning(const std::string& text, MessageButtons buttons) {
    ui_.Beep();
    return ui_.ShowMessage(MessageKind::Warning, text, buttons);
}

void Workspace::Inform(const std::string& text) {
    ui_.ShowMessage(MessageKind::Information, text, MessageButtons::Ok);
}

}  // namespace kvr
