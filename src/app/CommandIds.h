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
};

// The context menu's items, in menu order.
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
};
constexpr int kPopupItemCount = 11;

// The control the context menu is opened for.
enum class MenuOrigin { Tree, ChannelList, UserList, Other };

}  // namespace kvr
