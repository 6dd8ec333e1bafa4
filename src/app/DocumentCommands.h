#pragma once
// The configuration as a .rpt file: New, Open, Save, Save As and the close
// query, with the unsaved-changes prompt that guards them.

#include "app/SystemCommands.h"
#include "app/Workspace.h"
#include "editors/EditorOperator.h"
#include "image/RepeaterImage.h"

namespace kvr {

class DocumentCommands {
  public:
    static constexpr const char* kRepeaterFilter = "Repeater File (*.rpt)|*.rpt";
    static constexpr const char* kRepeaterExtension = "rpt";

    DocumentCommands(Workspace& workspace, SystemCommands& systemCommands,
                     EditorOperator& editorOperator)
        : workspace_(workspace), systemCommands_(systemCommands), operator_(editorOperator) {}

    // No when nothing is unsaved. After Yes the document is saved; a save that
    // is cancelled or fails answers Cancel, so the caller stops and nothing is lost.
    Answer ConfirmUnsavedChanges();

    void NewDocument();
    void OpenDocument();
    // Open with the file already chosen, e.g. one a file manager hands the program.
    void OpenDocumentFile(const std::string& path);
    // File > Open Recent: entry `index` of the list, newest first. A file that
    // is gone is taken off the list, saying so.
    void OpenRecentFile(std::size_t index);
    void ClearRecentFiles() { workspace_.ClearRecentFiles(); }
    // Decodes an image into the window, asking for its password; false when the
    // prompt was cancelled and the workspace cleared.
    bool LoadImage(const RepeaterImage& image);
    // Whether the operator may see `system`: it has no password, or the
    // password prompt was answered with it.
    bool PasswordGiven(const RepeaterSystem& system);

    // Each returns whether the file was written.
    bool SaveDocument();
    bool SaveDocumentAs();

    // Whether the window may close.
    bool CloseQuery() { return ConfirmUnsavedChanges() != Answer::Cancel; }

  private:
    void OpenChosenFile(const std::string& path);

    Workspace& workspace_;
    SystemCommands& systemCommands_;
    EditorOperator& operator_;
};

}  // namespace kvr
