/*
 * Runs the system editor either to start a new configuration or to change the current one, and
 * applies the result only when the dialog is accepted. New clears the selection, file name and
 * site and starts a fresh history. Edit keeps the document and records the change so it can be
 * undone.
 */
#include "app/SystemCommands.h"

#include "app/DialogResults.h"
#include "editors/SystemEditor.h"
#include "model/ValueTables.h"

namespace kvr {

bool SystemCommands::EditSystem(SystemEditMode mode) {
    MainWindowState& state = workspace_.State();
    SystemEditor editor(operator_);
    if (mode == SystemEditMode::New) {
        editor.SetCaption("New System");
    } else {
        editor.LoadSystem(state.CurrentSystem);
        editor.SetCaption("Edit System");
    }
    MainWindowUi& ui = workspace_.Ui();
    if (!ShowAndAccept(editor, [&ui](SystemEditor& e) { return ui.dialogs.ShowSystemEditor(e); }))
        return false;

    const RepeaterSystem edited = editor.GetSystem();
    if (mode == SystemEditMode::New) {
        // The selection is cleared before the views rebuild, so that no index points into the
        // configuration being replaced.
        state.SelectedChannel = -1;
        state.SelectedUser = -1;
        state.FileName.clear();
        state.Site.clear();
        state.CurrentSystem.Reset();
        state.CurrentSystem.CopyFieldsFrom(edited);
        workspace_.StartHistory();
        workspace_.EnableDocumentCommands(true);
        workspace_.Presenter().RebuildViews();
        return true;
    }

    // A new password or model is an unsaved change of the document.
    const RepeaterSystem before = state.CurrentSystem;
    state.CurrentSystem.CopyFieldsFrom(edited);
    workspace_.Presenter().ShowRepeaterChanged();
    workspace_.RecordChange("Edit System", before, UndoSelection{});
    return true;
}

}  // namespace kvr
