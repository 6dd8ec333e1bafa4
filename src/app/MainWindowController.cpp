/*
 * Turns each window event into a call on a command object built on the spot from the one
 * CommandContext, which holds the workspace, the editor operator and the programming-window
 * factory. Document commands come through SharedCommands(context_) and editing through
 * Editing(context_); neither outlives the call. Selection handlers write the chosen rows into the
 * workspace state, and the open and key handlers store a row there before running the editor that
 * reads it.
 */
#include "app/MainWindowController.h"

#include "app/ClipboardCommands.h"
#include "app/DropCommands.h"
#include "app/EditingCommands.h"
#include "app/ImportCommands.h"

namespace kvr {

namespace {

// Built anew for every event from the context's workspace and editor operator.
EditingCommands Editing(CommandContext& context) {
    return EditingCommands(context.workspace, context.editorOperator);
}

}  // namespace

MainWindowController::MainWindowController(MainWindowUi ui, WorkspaceView& view,
                                           EditorOperator& editorOperator,
                                           ProgrammingWindowFactory& programmingWindows)
    : workspace_(ui, view), context_{workspace_, editorOperator, programmingWindows} {
    // The caption is set first; the workspace is then cleared and the kept recent files loaded
    // into it.
    workspace_.SetCaption(Titles::StartupCaption);
    workspace_.ClearWorkspace();
    workspace_.LoadRecentFiles();
}

void MainWindowController::Run(const CommandRow& row) {
    if (row.run == nullptr) return;
    // Only Document and UndoStep rows are held back without a document; every other row runs
    // regardless.
    const bool needsDocument =
        row.enabled == EnabledWhen::Document || row.enabled == EnabledWhen::UndoStep;
    if (needsDocument && !workspace_.DocumentCommandsEnabled()) return;
    row.run(context_);
}

void MainWindowController::OpenFile(const std::string& path) {
    SharedCommands(context_).documents.OpenDocumentFile(path);
}

void MainWindowController::OpenRecentFile(std::size_t index) {
    SharedCommands(context_).documents.OpenRecentFile(index);
}

void MainWindowController::ClearRecentFiles() {
    workspace_.ClearRecentFiles();
}

void MainWindowController::FilesDropped(const std::vector<std::string>& paths) {
    SharedCommands shared(context_);
    ImportCommands imports(workspace_);
    DropCommands(workspace_, shared.documents, imports).FilesDropped(paths);
}

bool MainWindowController::MayClose() {
    return SharedCommands(context_).documents.CloseQuery();
}

void MainWindowController::PrepareContextMenu() {
    const MenuOrigin origin = workspace_.Ui().frame.ContextMenuOrigin();
    Editing(context_).UpdateMenuEnablement(origin);
    // After the items above: for the tree they make its selected node current.
    ClipboardCommands(workspace_).UpdateMenuEnablement(origin);
}

void MainWindowController::TreeSelectionChanged(NodeAddress node) {
    workspace_.Presenter().SelectNode(node);
}

void MainWindowController::ChannelSelectionChanged(int row) {
    MainWindowState& state = workspace_.State();
    // A row outside 0..kChannels-1 (e.g. 16) means no channel; the user is cleared because its
    // index belongs to the old channel.
    state.SelectedChannel = row >= 0 && row < MainWindowState::kChannels ? row : -1;
    state.SelectedUser = -1;
}

void MainWindowController::UserSelectionChanged(int row) {
    workspace_.State().SelectedUser = row >= 0 && row < MainWindowState::kSlots ? row : -1;
}

void MainWindowController::OpenSelectedChannel() {
    WorkspaceView& view = workspace_.Presenter().View();
    // The channel list is the one shown when ShownList is kNone; while a user list is shown, the
    // row is not a channel and nothing opens.
    const int row = view.ShownList() == NodeAddress::kNone ? view.SelectedRow() : -1;
    if (row < 0) return;
    ChannelSelectionChanged(row);
    Editing(context_).EditChannel();
}

void MainWindowController::OpenSelectedUser() {
    WorkspaceView& view = workspace_.Presenter().View();
    const int row = view.ShownList() != NodeAddress::kNone ? view.SelectedRow() : -1;
    if (row < 0) return;
    UserSelectionChanged(row);
    Editing(context_).EditUser();
}

bool MainWindowController::TypedInChannelList(char /*key*/) {
    // Returns false, so the typed character is not consumed.
    OpenSelectedChannel();
    return false;
}

bool MainWindowController::TypedInUserList(char key) {
    if (key != '\r') return false;
    OpenSelectedUser();
    return true;
}

bool MainWindowController::KeyPressed(MenuOrigin view, ViewKey key) {
    EditingCommands editing = Editing(context_);
    // Delete is consumed only when DeleteOffered says so.
    if (key == ViewKey::Delete) return editing.DeleteOffered(view);
    if (key != ViewKey::F2 && key != ViewKey::Menu) return false;
    // Enablement is refreshed for this view before the menu opens at the fixed position.
    editing.UpdateMenuEnablement(view);
    workspace_.Ui().frame.ShowContextMenu(kF2MenuX, kF2MenuY, view);
    return true;
}

}  // namespace kvr
