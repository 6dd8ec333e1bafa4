/*
 * Ties the window's state, presenter, undo history and recent-file list together. Record, undo,
 * redo, save and a new history each recompute DataChanged from whether the history sits at its
 * saved step. UpdateHistoryCommands then refreshes the Edit menu and the status bar.
 */
#include "app/Workspace.h"

#include "app/CommandTable.h"
#include "app/MessageCatalogue.h"

namespace kvr {

Workspace::Workspace(MainWindowUi ui, WorkspaceView& view) : ui_(ui), presenter_(state_, view) {}

void Workspace::ClearWorkspace() {
    // Commands go off first, so Undo and Redo are disabled; the later refresh after
    // history_.Clear() gives them their plain texts.
    EnableDocumentCommands(false);
    presenter_.ClearViews();
    state_.DataChanged = false;
    state_.SelectedUser = -1;
    state_.SelectedChannel = -1;
    state_.FileName.clear();
    state_.Site.clear();
    state_.CurrentSystem.Reset();
    history_.Clear();
    UpdateHistoryCommands();
}

void Workspace::EnableDocumentCommands(bool enabled) {
    documentCommandsEnabled_ = enabled;
    for (const CommandRow& row : CommandTable())
        if (row.enabled == EnabledWhen::Document) ui_.frame.SetCommandEnabled(row.command, enabled);
    UpdateHistoryCommands();
}

void Workspace::RecordChange(const std::string& name, const RepeaterSystem& before,
                             UndoSelection at) {
    // Whole configurations are compared, so an edit that changed nothing records no step and
    // leaves DataChanged as it was.
    if (before == state_.CurrentSystem) return;
    history_.Record(name, before, state_.CurrentSystem, at);
    state_.DataChanged = !history_.IsAtSavedState();
    UpdateHistoryCommands();
}

void Workspace::StartHistory() {
    history_.Clear();
    // Clear leaves nothing marked. Marking the empty history makes its start, with no steps
    // applied, the saved state.
    history_.MarkSaved();
    state_.DataChanged = false;
    UpdateHistoryCommands();
}

void Workspace::MarkSaved() {
    history_.MarkSaved();
    state_.DataChanged = false;
    UpdateDocumentStatus();
}

void Workspace::RestoreFromHistory(const UndoRestore& restore) {
    ShowConfiguration(restore.system, restore.selection);
    // Undoing back to the saved step clears DataChanged again; any other step sets it.
    state_.DataChanged = !history_.IsAtSavedState();
    UpdateHistoryCommands();
}

void Workspace::ShowConfiguration(const RepeaterSystem& system, UndoSelection at) {
    state_.CurrentSystem = system;
    presenter_.RebuildViews();
    // A channel below 0 selects the repeater node, and a slot below 0 selects the channel. For
    // example, {3, -1} selects channel 3 and {3, 5} its slot 5.
    presenter_.SelectNode(at.channel < 0 ? NodeAddress::Repeater()
                          : at.slot < 0  ? NodeAddress::Channel(at.channel)
                                         : NodeAddress::User(at.channel, at.slot));
}

void Workspace::UpdateHistoryCommands() {
    const bool document = documentCommandsEnabled_;
    // Without a document, Undo and Redo stay disabled whatever the history holds, while their
    // texts always follow the history.
    ui_.frame.SetCommandEnabled(Command::Undo, document && history_.CanUndo());
    ui_.frame.SetCommandEnabled(Command::Redo, document && history_.CanRedo());
    ui_.frame.SetCommandText(Command::Undo, history_.UndoText());
    ui_.frame.SetCommandText(Command::Redo, history_.RedoText());
    UpdateDocumentStatus();
}

void Workspace::UpdateDocumentStatus() {
    ui_.frame.ShowDocumentStatus(
        StatusOf(state_.CurrentSystem, documentCommandsEnabled_, state_.DataChanged, state_.Site));
}

void Workspace::LoadRecentFiles() {
    recent_ = RecentFiles(ui_.recentFiles.KeptRecentFiles());
    ui_.frame.ShowRecentFiles(recent_.Paths());
}

void Workspace::NoteRecentFile(const std::string& path) {
    recent_.Add(path);
    RecentFilesChanged();
}

void Workspace::ForgetRecentFile(const std::string& path) {
    recent_.Remove(path);
    RecentFilesChanged();
}

void Workspace::ClearRecentFiles() {
    recent_.Clear();
    RecentFilesChanged();
}

void Workspace::RecentFilesChanged() {
    // Each change is both kept in the settings and shown in the menu, so the two stay in step.
    ui_.recentFiles.KeepRecentFiles(recent_.Paths());
    ui_.frame.ShowRecentFiles(recent_.Paths());
}

Answer Workspace::AskWarning(const Message& message, MessageButtons buttons) {
    ui_.messages.Beep();
    return ui_.messages.ShowMessage(MessageKind::Warning, MessageText(message), buttons);
}

void Workspace::Inform(const Message& message) {
    ui_.messages.ShowMessage(MessageKind::Information, MessageText(message), MessageButtons::Ok);
}

}  // namespace kvr
