#pragma once
// The window's state with the operations every command shares: clearing the
// workspace, enabling the document commands, the caption and error reports.

#include <string>

#include "app/MainWindowState.h"
#include "app/MainWindowUi.h"
#include "app/TreeAndListPresenter.h"

namespace kvr {

class Workspace {
  public:
    Workspace(MainWindowUi& ui, WorkspaceViews views);

    MainWindowState& State() { return state_; }
    const MainWindowState& State() const { return state_; }
    TreeAndListPresenter& Presenter() { return presenter_; }
    MainWindowUi& Ui() { return ui_; }

    // Back to the empty window: no document, no views, document commands off.
    void ClearWorkspace();
    // Save, Save As, Program and both exports.
    void EnableDocumentCommands(bool enabled);
    bool DocumentCommandsEnabled() const { return documentCommandsEnabled_; }
    void SetCaption(const std::string& caption) { ui_.SetCaption(caption); }

    // Questions: a beep, then a warning box.
    Answer AskWarning(const std::string& text, MessageButtons buttons);
    // Completion reports: an information box without a beep.
    void Inform(const std::string& text);

  private:
    MainWindowUi& ui_;
    MainWindowState state_;
    TreeAndListPresenter presenter_;
    bool documentCommandsEnabled_ = false;
};

}  // namespace kvr
