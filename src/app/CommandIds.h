#pragma once
// The names the window and the commands share for the main window's commands,
// its context menu's items and the control a menu opens for.

namespace kvr {

// One command stands for its menu item, its tool button and its shortcut.
enum class Command {
    New,
    Open,
    Save,
    SaveAs,
    Exit,
    Read,
    Program,
    RestoreBackup,
    ExportAsText,
    ExportAsCsv,
    About,
    Undo,
    Redo,
    Copy,
    Paste,
    ImportCsv,
    CompareWithFile,
    CompareWithRepeater,
    Print,
    PrintPreview,
    ExportPdf,
    History,
    UserGuide,
    SaveDiagnostics,
    // Not a command: how many there are. A new command goes above it.
    Count,
};
constexpr int kCommandCount = static_cast<int>(Command::Count);

// The context menu's items, in menu order. New System does what New does, and
// Copy and Paste what the Edit menu's do; they are items of their own because
// the context menu offers each for the selection it opens on.
enum class PopupItem {
    NewSystem,
    EditSystem,
    NewChannel,
    EditChannel,
    DeleteChannel,
    ResetChannelAirtime,
    NewUser,
    EditUser,
    DeleteUser,
    Copy,
    Paste,
    // Not an item: how many there are. A new item goes above it.
    Count,
};
constexpr int kPopupItemCount = static_cast<int>(PopupItem::Count);

// The control the context menu is opened for.
enum class MenuOrigin { Tree, ChannelList, UserList, Other };

}  // namespace kvr
