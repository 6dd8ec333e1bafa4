#pragma once
// The window's state with the operations every command shares: clearing the
// workspace, enabling the document commands, the caption and error reports.

#include <string>

#include "app/MainWindowState.h"
#include "app/MainWindowUi.h"
#include "app/Message.h"
#include "app/RecentFiles.h"
#include "app/TreeAndListPresenter.h"
#include "app/UndoHistory.h"

namespace kvr {

class Workspace {
  public:
    Workspace(MainWindowUi ui, WorkspaceView& view);

    MainWindowState& State() { return state_; }
    const MainWindowState& State() const { return state_; }
    TreeAndListPresenter& Presenter() { return presenter_; }
    MainWindowUi& Ui() { return ui_; }

    // Back to the empty window: no document, no views, document commands off.
    void ClearWorkspace();
    // Save, Save As, Program, the exports and every command that works on a
    // document; Undo and Redo follow the history.
    void EnableDocumentCommands(bool enabled);
    bool DocumentCommandsEnabled() const { return documentCommandsEnabled_; }
    void SetCaption(const std::string& caption) { ui_.frame.SetCaption(caption); }

    // One change of the document, from `before` to CurrentSystem, as a step of
    // the undo history named `name` ("Edit Channel LOCAL"); `at` is the node
    // undo selects again. A change that changed nothing is no step. DataChanged
    // tells whether the document now differs from its file.
    void RecordChange(const std::string& name, const RepeaterSystem& before, UndoSelection at);
    // A new history whose start is the document as its file (or the repeater)
    // holds it: Open, New, Read, Save As.
    void StartHistory();
    // The document was just written to its file.
    void MarkSaved();
    UndoHistory& History() { return history_; }
    // Shows a state the history gave back: the configuration in the views, its
    // node selected, DataChanged and the Edit menu updated.
    void RestoreFromHistory(const UndoRestore& restore);
    // Replaces the configuration in the views and selects the node `at`.
    void ShowConfiguration(const RepeaterSystem& system, UndoSelection at);

    // File > Open Recent: `path` was opened or saved; the list is shown and kept.
    void NoteRecentFile(const std::string& path);
    void ForgetRecentFile(const std::string& path);
    void ClearRecentFiles();
    const RecentFiles& Recent() const { return recent_; }
    // Takes the list the settings kept.
    void LoadRecentFiles();

    // Questions: a beep, then a warning box. The message becomes its
    // catalogue text only here.
    Answer AskWarning(const Message& message, MessageButtons buttons);
    // Refusals of what the operator asked for: a beep, then a warning box.
    void Warn(const Message& message) { AskWarning(message, MessageButtons::Ok); }
    // Completion reports: an information box without a beep.
    void Inform(const Message& message);
    // The status bar, after a change that is no step of the document (its site).
    void UpdateDocumentStatus();

  private:
    MainWindowUi ui_;
    MainWindowState state_;
    TreeAndListPresenter presenter_;
    // The Edit menu's Undo and Redo, and the status bar, after any change.
    void UpdateHistoryCommands();

    UndoHistory history_;
    RecentFiles recent_;
    void RecentFilesChanged();
    bool documentCommandsEnabled_ = false;
};

}  // namespace kvr
