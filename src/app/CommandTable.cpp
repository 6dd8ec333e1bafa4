#include "app/CommandTable.h"

#include <iterator>
#include <stdexcept>

#include "app/AboutBox.h"
#include "app/MainWindowController.h"

namespace kvr {

namespace {

constexpr ToolButton kNoButton{nullptr, nullptr, Picture::New};

void Undo(MainWindowController& c) {
    Workspace& workspace = c.GetWorkspace();
    if (const std::optional<UndoRestore> restore = workspace.History().Undo())
        workspace.RestoreFromHistory(*restore);
}

void Redo(MainWindowController& c) {
    Workspace& workspace = c.GetWorkspace();
    if (const std::optional<UndoRestore> restore = workspace.History().Redo())
        workspace.RestoreFromHistory(*restore);
}

void About(MainWindowController& c) {
    const AboutBox box;
    c.GetWorkspace().Ui().dialogs.ShowAboutBox(box);
}

void New(MainWindowController& c) {
    c.Documents().NewDocument();
}
void Open(MainWindowController& c) {
    c.Documents().OpenDocument();
}
void Save(MainWindowController& c) {
    c.Documents().SaveDocument();
}
void SaveAs(MainWindowController& c) {
    c.Documents().SaveDocumentAs();
}
void ImportCsv(MainWindowController& c) {
    c.Imports().ImportCsv();
}
void CompareWithFile(MainWindowController& c) {
    c.Compares().CompareWithFile();
}
void Print(MainWindowController& c) {
    c.Prints().Print(PrintMode::Print);
}
void PrintPreview(MainWindowController& c) {
    c.Prints().Print(PrintMode::Preview);
}
void ExportPdf(MainWindowController& c) {
    c.Prints().ExportPdf();
}
void Exit(MainWindowController& c) {
    c.GetWorkspace().Ui().frame.CloseMainWindow();
}
void Copy(MainWindowController& c) {
    c.Clipboard().Copy();
}
void Paste(MainWindowController& c) {
    c.Clipboard().Paste();
}
void Read(MainWindowController& c) {
    c.Links().Read();
}
void Program(MainWindowController& c) {
    c.Links().Program();
}
void CompareWithRepeater(MainWindowController& c) {
    c.Compares().CompareWithRepeater();
}
void RestoreBackup(MainWindowController& c) {
    c.Links().RestoreBackup();
}
void ExportText(MainWindowController& c) {
    c.Exports().ExportDocument(ExportFormat::PlainText);
}
void ExportCsv(MainWindowController& c) {
    c.Exports().ExportDocument(ExportFormat::Csv);
}
void History(MainWindowController& c) {
    c.History().ShowHistory();
}
void UserGuide(MainWindowController& c) {
    c.GetWorkspace().Ui().dialogs.ShowUserGuide(GuideSection::Contents);
}
void SaveDiagnostics(MainWindowController& c) {
    c.GetWorkspace().Ui().dialogs.ShowDiagnostics();
}
void EditSystem(MainWindowController& c) {
    c.Systems().EditSystem(SystemEditMode::Edit);
}
void EditChannel(MainWindowController& c) {
    c.Editing().EditChannel();
}
void DeleteChannel(MainWindowController& c) {
    c.Editing().DeleteChannel();
}
void ResetAirtime(MainWindowController& c) {
    c.Editing().ResetChannelAirtime();
}
void EditUser(MainWindowController& c) {
    c.Editing().EditUser();
}
void DeleteUser(MainWindowController& c) {
    c.Editing().DeleteUser();
}

constexpr RowKind kCommand = RowKind::Command;
constexpr RowKind kRecent = RowKind::RecentFiles;
// The menu bar's rows name no context item and the context menu's no command.
constexpr PopupItem kNoItem = PopupItem::NewSystem;
constexpr Command kNoCommand = Command::New;

using M = MenuName;
using E = EnabledWhen;

// Ctrl+W, which closes windows, is left alone; Redo answers both platforms'
// keys. The tool buttons trigger the menu's actions: Save saves under the
// file's name, or asks for one.
// clang-format off
const CommandRow kRows[] = {
    // kind, command, context item, name, caption, keys, menu, separator before, enabled,
    // tool button, handler
    {kCommand, Command::New, kNoItem, "NewMenuItem", "&New", "Ctrl+N", "", M::File, false,
     E::Always, {"NewFileSpeedButton", "New", Picture::New}, &New},
    {kCommand, Command::Open, kNoItem, "OpenMenuItem", "&Open...", "Ctrl+O", "", M::File, false,
     E::Always, {"OpenFileSpeedButton", "Open", Picture::Open}, &Open},
    {kRecent, kNoCommand, kNoItem, "OpenRecentMenu", "Open &Recent", "", "", M::File, false,
     E::Always, kNoButton, nullptr},
    {kCommand, Command::Save, kNoItem, "SaveMenuItem", "&Save", "Ctrl+S", "", M::File, false,
     E::Document, {"SaveFileSpeedButton", "Save", Picture::Save}, &Save},
    {kCommand, Command::SaveAs, kNoItem, "SaveAsMenuItem", "Save &As...", "Ctrl+Shift+S", "",
     M::File, false, E::Document, kNoButton, &SaveAs},
    {kCommand, Command::ImportCsv, kNoItem, "ImportCSVMenuItem", "&Import CSV...", "", "", M::File,
     true, E::Document, kNoButton, &ImportCsv},
    {kCommand, Command::CompareWithFile, kNoItem, "CompareWithFileMenuItem",
     "Co&mpare with File...", "", "", M::File, false, E::Document, kNoButton, &CompareWithFile},
    {kCommand, Command::Print, kNoItem, "PrintMenuItem", "&Print...", "Ctrl+P", "", M::File, true,
     E::Document, kNoButton, &Print},
    {kCommand, Command::PrintPreview, kNoItem, "PrintPreviewMenuItem", "Print Pre&view...", "", "",
     M::File, false, E::Document, kNoButton, &PrintPreview},
    {kCommand, Command::ExportPdf, kNoItem, "ExportPDFMenuItem", "Export as P&DF...", "", "",
     M::File, false, E::Document, kNoButton, &ExportPdf},
    {kCommand, Command::Exit, kNoItem, "ExitMenuItem", "E&xit", "Ctrl+Q", "", M::File, true,
     E::Always, kNoButton, &Exit},

    {kCommand, Command::Undo, kNoItem, "UndoMenuItem", "&Undo", "Ctrl+Z", "", M::Edit, false,
     E::History, kNoButton, &Undo},
    {kCommand, Command::Redo, kNoItem, "RedoMenuItem", "&Redo", "Ctrl+Shift+Z", "Ctrl+Y", M::Edit,
     false, E::History, kNoButton, &Redo},
    {kCommand, Command::Copy, kNoItem, "CopyMenuItem", "&Copy", "Ctrl+C", "", M::Edit, true,
     E::Document, kNoButton, &Copy},
    {kCommand, Command::Paste, kNoItem, "PasteMenuItem", "&Paste", "Ctrl+V", "", M::Edit, false,
     E::Document, kNoButton, &Paste},

    {kCommand, Command::Read, kNoItem, "ReadMenuItem", "&Read", "Ctrl+R", "", M::Repeater, false,
     E::Always, {"ReadSpeedButton", "Read", Picture::Read}, &Read},
    {kCommand, Command::Program, kNoItem, "ProgramMenuItem", "&Program", "Ctrl+Shift+P", "",
     M::Repeater, false, E::Document, {"ProgramSpeedButton", "Program", Picture::Program},
     &Program},
    {kCommand, Command::CompareWithRepeater, kNoItem, "CompareWithRepeaterMenuItem",
     "&Compare with Repeater...", "", "", M::Repeater, false, E::Document, kNoButton,
     &CompareWithRepeater},
    {kCommand, Command::RestoreBackup, kNoItem, "RestoreBackupMenuItem", "Restore &Backup...", "",
     "", M::Repeater, true, E::Always, kNoButton, &RestoreBackup},
    {kCommand, Command::History, kNoItem, "HistoryMenuItem", "&History...", "", "", M::Repeater,
     false, E::Always, kNoButton, &History},

    {kCommand, Command::ExportAsText, kNoItem, "ExportAsTextMenuItem", "Export As &Text", "Ctrl+E",
     "", M::Export, false, E::Document,
     {"ExportAsTextSpeedButton", "Export as Text", Picture::ExportText}, &ExportText},
    {kCommand, Command::ExportAsCsv, kNoItem, "ExportAsCSVMenuItem", "Export As &CSV",
     "Ctrl+Shift+E", "", M::Export, false, E::Document,
     {"ExportAsCSVSpeedButton", "Export as CSV", Picture::ExportCsv}, &ExportCsv},

    {kCommand, Command::UserGuide, kNoItem, "UserGuideMenuItem", "&User Guide", "F1", "", M::Help,
     false, E::Always, kNoButton, &UserGuide},
    {kCommand, Command::SaveDiagnostics, kNoItem, "SaveDiagnosticsMenuItem",
     "Save &Diagnostics...", "", "", M::Help, false, E::Always, kNoButton, &SaveDiagnostics},
    {kCommand, Command::About, kNoItem, "AboutMenuItem", "&About...", "", "", M::Help, true,
     E::Always, kNoButton, &About},

    {kCommand, kNoCommand, PopupItem::NewSystem, "NewSystemPopup", "&New System", "", "",
     M::Context, false, E::Offered, kNoButton, &New},
    {kCommand, kNoCommand, PopupItem::EditSystem, "EditSystemPopup", "&Edit System", "", "",
     M::Context, false, E::Offered, kNoButton, &EditSystem},
    {kCommand, kNoCommand, PopupItem::NewChannel, "NewChannelPopup", "New C&hannel", "", "",
     M::Context, true, E::Offered, kNoButton, &EditChannel},
    {kCommand, kNoCommand, PopupItem::EditChannel, "EditChannelPopup", "Edi&t Channel", "", "",
     M::Context, false, E::Offered, kNoButton, &EditChannel},
    {kCommand, kNoCommand, PopupItem::DeleteChannel, "DeleteChannelPopup", "&Delete Channel",
     "Delete", "", M::Context, false, E::Offered, kNoButton, &DeleteChannel},
    {kCommand, kNoCommand, PopupItem::ResetChannelAirtime, "ResetChannelAirtimePopup",
     "&Reset Channel Airtime", "", "", M::Context, false, E::Offered, kNoButton, &ResetAirtime},
    {kCommand, kNoCommand, PopupItem::NewUser, "NewUserPopup", "New &User", "", "", M::Context,
     true, E::Offered, kNoButton, &EditUser},
    {kCommand, kNoCommand, PopupItem::EditUser, "EditUserPopup", "Ed&it User", "", "", M::Context,
     false, E::Offered, kNoButton, &EditUser},
    {kCommand, kNoCommand, PopupItem::DeleteUser, "DeleteUserPopup", "De&lete User", "Delete", "",
     M::Context, false, E::Offered, kNoButton, &DeleteUser},
    {kCommand, kNoCommand, PopupItem::Copy, "CopyPopup", "&Copy", "Ctrl+C", "", M::Context, true,
     E::Offered, kNoButton, &Copy},
    {kCommand, kNoCommand, PopupItem::Paste, "PastePopup", "&Paste", "Ctrl+V", "", M::Context,
     false, E::Offered, kNoButton, &Paste},
};
// clang-format on

}  // namespace

const MenuTitle kMenuTitles[5] = {
    {MenuName::File, "&File"},     {MenuName::Edit, "&Edit"}, {MenuName::Repeater, "&Repeater"},
    {MenuName::Export, "E&xport"}, {MenuName::Help, "&Help"},
};

CommandRows CommandTable() {
    return {std::begin(kRows), std::end(kRows)};
}

const CommandRow& CommandRowOf(Command command) {
    for (const CommandRow& row : CommandTable())
        if (row.kind == RowKind::Command && row.menu != MenuName::Context && row.command == command)
            return row;
    throw std::logic_error("a command without its row");
}

const CommandRow& CommandRowOf(PopupItem item) {
    for (const CommandRow& row : CommandTable())
        if (row.menu == MenuName::Context && row.item == item) return row;
    throw std::logic_error("a context menu item without its row");
}

}  // namespace kvr
