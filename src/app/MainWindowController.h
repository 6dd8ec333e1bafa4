#pragma once
// The workspace window without its widgets: owns the one configuration and the
// window state, and routes every event of the window to its command. The Qt
// main window and its small helpers implement MainWindowUi's parts and the
// views; the window builds its actions from the command table and runs their
// rows here, and shows nothing of its own.

#include <cstddef>
#include <string>
#include <vector>

#include "app/CommandContext.h"
#include "app/CommandTable.h"
#include "app/ProgrammingWindow.h"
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
    // What every command runs against.
    CommandContext& Context() { return context_; }

    // Runs a command's handler: what its menu item, tool button, shortcut or
    // context menu item does. A command that needs a document does nothing
    // without one, as its disabled action would.
    void Run(const CommandRow& row);
    void Run(Command command) { Run(CommandRowOf(command)); }
    void Run(PopupItem item) { Run(CommandRowOf(item)); }

    // A .rpt file named on the command line: Open without the chooser.
    void OpenFile(const std::string& path);
    // File > Open Recent: entry `index` of the list, newest first, and Clear List.
    void OpenRecentFile(std::size_t index);
    void ClearRecentFiles();
    // Local files dropped on the window, in the order given.
    void FilesDropped(const std::vector<std::string>& paths);

    // Whether the window may close (every way of closing asks).
    bool MayClose();

    // The context menu is about to open: its items follow the selection.
    void PrepareContextMenu();

    // The operator chose a node or a row. The list handlers take the chosen
    // row; the Qt view reports the operator's choices only, not its own refills.
    void TreeSelectionChanged(NodeAddress node);
    void ChannelSelectionChanged(int row);
    void UserSelectionChanged(int row);
    // A double click on a list's row: its editor.
    void OpenSelectedChannel();
    void OpenSelectedUser();
    // A character typed in a list; each returns whether it was consumed. Any
    // character opens the selected channel, only Enter the selected user.
    bool TypedInChannelList(char key);
    bool TypedInUserList(char key);
    // A key in the tree or a list (`view`); whether it was consumed. Delete
    // deletes the current channel or user, as the view's context menu would;
    // F2 and the menu keys open that menu.
    bool KeyPressed(MenuOrigin view, ViewKey key);

  private:
    Workspace workspace_;
    CommandContext context_;
};

}  // namespace kvr
