#include "app/MainWindowController.h"

namespace kvr {

MainWindowController::MainWindowController(MainWindowUi ui, WorkspaceView& view,
                                           EditorOperator& editorOperator,
                                           ProgrammingWindowFactory& programmingWindows)
    : workspace_(ui, view),
      systems_(workspace_, editorOperator),
      documents_(workspace_, systems_, editorOperator),
      editing_(workspace_, editorOperator),
      exports_(workspace_),
      links_(workspace_, documents_, programmingWindows),
      clipboard_(workspace_),
      imports_(workspace_),
      compares_(workspace_, documents_, links_),
      prints_(workspace_),
      drops_(workspace_, documents_, imports_),
      history_(workspace_, documents_, links_, compares_, programmingWindows) {
    workspace_.SetCaption(Titles::StartupCaption);
    workspace_.ClearWorkspace();
    workspace_.LoadRecentFiles();
}

void MainWindowController::Run(const CommandRow& row) {
    if (row.run == nullptr) return;
    const bool needsDocument =
        row.enabled == EnabledWhen::Document || row.enabled == EnabledWhen::History;
    if (needsDocument && !workspace_.DocumentCommandsEnabled()) return;
    row.run(*this);
}

bool MainWindowController::FormCloseQuery() {
    return documents_.CloseQuery();
}

void MainWindowController::MainPopupMenuPopup() {
    const MenuOrigin origin = workspace_.Ui().frame.ContextMenuOrigin();
    editing_.UpdateMenuEnablement(origin);
    // After the items above: for the tree they make its selected node current.
    clipboard_.UpdateMenuEnablement(origin);
}

void MainWindowController::MainTreeViewChange(NodeAddress node) {
    workspace_.Presenter().SelectNode(node);
}

void MainWindowController::ChannelListViewChange(int row) {
    MainWindowState& state = workspace_.State();
    state.SelectedChannel = row >= 0 && row < MainWindowState::kChannels ? row : -1;
    state.SelectedUser = -1;
}

void MainWindowController::UserListViewChange(int row) {
    workspace_.State().SelectedUser = row >= 0 && row < MainWindowState::kSlots ? row : -1;
}

void MainWindowController::EditChannelOfSelectedRow() {
    WorkspaceView& view = workspace_.Presenter().View();
    const int row = view.ShownList() == NodeAddress::kNone ? view.SelectedRow() : -1;
    if (row < 0) return;
    ChannelListViewChange(row);
    editing_.EditChannel();
}

void MainWindowController::EditUserOfSelectedRow() {
    WorkspaceView& view = workspace_.Presenter().View();
    const int row = view.ShownList() != NodeAddress::kNone ? view.SelectedRow() : -1;
    if (row < 0) return;
    UserListViewChange(row);
    editing_.EditUser();
}

void MainWindowController::ChannelListViewDblClick() {
    EditChannelOfSelectedRow();
}

void MainWindowController::UserListViewDblClick() {
    EditUserOfSelectedRow();
}

bool MainWindowController::ChannelListViewKeyPress(char /*key*/) {
    EditChannelOfSelectedRow();
    return false;
}

bool MainWindowController::UserListViewKeyPress(char key) {
    if (key != '\r') return false;
    EditUserOfSelectedRow();
    return true;
}

bool MainWindowController::MainTreeViewKeyDown(ViewKey key) {
    if (key == ViewKey::Delete) return editing_.DeleteOffered(MenuOrigin::Tree);
    return OpenMenuByKey(key, MenuOrigin::Tree);
}

bool MainWindowController::ChannelListViewKeyDown(ViewKey key) {
    if (key == ViewKey::Delete) return editing_.DeleteOffered(MenuOrigin::ChannelList);
    return OpenMenuByKey(key, MenuOrigin::ChannelList);
}

bool MainWindowController::UserListViewKeyDown(ViewKey key) {
    if (key == ViewKey::Delete) return editing_.DeleteOffered(MenuOrigin::UserList);
    return OpenMenuByKey(key, MenuOrigin::UserList);
}

bool MainWindowController::OpenMenuByKey(ViewKey key, MenuOrigin origin) {
    if (key != ViewKey::F2 && key != ViewKey::Menu) return false;
    editing_.UpdateMenuEnablement(origin);
    workspace_.Ui().frame.ShowContextMenu(kF2MenuX, kF2MenuY, origin);
    return true;
}

}  // namespace kvr
