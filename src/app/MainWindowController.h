#pragma once
// The workspace window without its widgets: owns the one configuration and the
// window state, and routes every event of the window to its command. The Qt
// main window and its small helpers implement MainWindowUi's parts and the
// views; the window builds its actions from the command table and runs their
// rows here, and shows nothing of its own.

#include "app/ClipboardCommands.h"
#include "app/CommandTable.h"
#include "app/CompareCommands.h"
#include "app/DocumentCommands.h"
#include "app/DropCommands.h"
#include "app/EditingCommands.h"
#include "app/ExportCommands.h"
#include "app/HistoryCommands.h"
#include "app/ImportCommands.h"
#include "app/LinkCommands.h"
#include "app/PrintCommands.h"
#include "app/ProgrammingWindow.h"
#include "app/SystemCommands.h"
#include "app/Workspace.h"
#include "editors/EditorOperator.h"

namespace kvr {

// The keys the tree and the lists react to besides typed characters: F2, and
// the keyboard's own menu keys (Shift+F10, the Menu key), open the context menu.
enum class ViewKey { F2, Menu, Delete, Other };

class MainWindowController {
  public:
    static constexpr int kF2MenuX = 100;
    static constexpr int kF2MenuY = 100;

    // Sets the start-up caption and clears the workspace. `editorOperator`
    // serves the editor dialogs' message boxes; `programmingWindows` builds the
    // window of each Read and Program.
    MainWindowController(MainWindowUi ui, WorkspaceView& view, EditorOperator& editorOperator,
                         ProgrammingWindowFactory& programmingWindows);
    MainWindowController(const MainWindowController&) = delete;
    MainWindowController& operator=(const MainWindowController&) = delete;

    const MainWindowState& State() const { return workspace_.State(); }
    Workspace& GetWorkspace() { return workspace_; }
    DocumentCommands& Documents() { return documents_; }
    SystemCommands& Systems() { return systems_; }
    EditingCommands& Editing() { return editing_; }
    ExportCommands& Exports() { return exports_; }
    LinkCommands& Links() { return links_; }
    ClipboardCommands& Clipboard() { return clipboard_; }
    ImportCommands& Imports() { return imports_; }
    CompareCommands& Compares() { return compares_; }
    PrintCommands& Prints() { return prints_; }
    DropCommands& Drops() { return drops_; }
    HistoryCommands& History() { return history_; }

    // Runs a command's handler: what its menu item, tool button, shortcut or
    // context menu item does. A command that needs a document does nothing
    // without one, as its disabled action would.
    void Run(const CommandRow& row);
    void Run(Command command) { Run(CommandRowOf(command)); }
    void Run(PopupItem item) { Run(CommandRowOf(item)); }
    // A .rpt file named on the command line: Open without the chooser.
    void OpenFile(const std::string& path) { documents_.OpenDocumentFile(path); }

    // Whether the window may close (every way of closing asks).
    bool FormCloseQuery();

    // The context menu is about to open: its items follow the selection.
    void MainPopupMenuPopup();

    // Views. The list handlers take the changed row; the Qt view reports the
    // operator's changes only, not its own refills.
    void MainTreeViewChange(NodeAddress node);
    void ChannelListViewChange(int row);
    void UserListViewChange(int row);
    void ChannelListViewDblClick();
    void UserListViewDblClick();
    // Each returns whether the key was consumed.
    bool ChannelListViewKeyPress(char key);
    bool UserListViewKeyPress(char key);
    bool MainTreeViewKeyDown(ViewKey key);
    // Delete in a list deletes its current channel or user, as its context menu would.
    bool ChannelListViewKeyDown(ViewKey key);
    bool UserListViewKeyDown(ViewKey key);

  private:
    // F2 and the menu keys: the context menu for `origin`'s selection.
    bool OpenMenuByKey(ViewKey key, MenuOrigin origin);
    void EditChannelOfSelectedRow();
    void EditUserOfSelectedRow();

    Workspace workspace_;
    SystemCommands systems_;
    DocumentCommands documents_;
    EditingCommands editing_;
    ExportCommands exports_;
    LinkCommands links_;
    ClipboardCommands clipboard_;
    ImportCommands imports_;
    CompareCommands compares_;
    PrintCommands prints_;
    DropCommands drops_;
    HistoryCommands history_;
};

}  // namespace kvr
