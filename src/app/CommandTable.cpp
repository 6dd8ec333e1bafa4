/*
 * Holds the static table of every menu-bar and context-menu row. Each row carries its command or
 * context item, object name, caption, shortcuts, menu, separator, enablement rule, tool button and
 * handler. Each handler builds the commands objects it needs for one run from the CommandContext,
 * going through SharedCommands where a command depends on the document, link or compare commands.
 * CommandTable hands out the rows in declaration order. CommandRowOf finds one by command or by
 * context item and throws std::logic_error when none matches.
 */
#include "app/CommandTable.h"

#include <iterator>
#include <stdexcept>

#include "app/AboutBox.h"
#include "app/ClipboardCommands.h"
#include "app/CommandContext.h"
#include "app/EditingCommands.h"
#include "app/ExportCommands.h"
#include "app/HistoryCommands.h"
#include "app/ImportCommands.h"
#include "app/PrintCommands.h"

namespace kvr {

namespace {

// Rows without a tool button carry this value: no name and no caption.
constexpr ToolButton kNoButton{nullptr, nullptr, Picture::New};

void Undo(CommandContext& c) {
    // Undo returns a restore only when there is a step; without one nothing happens. Redo below
    // works the same way.
    if (const std::optional<UndoRestore> restore = c.workspace.History().Undo())
        c.workspace.RestoreFromHistory(*restore);
}
void Redo(CommandContext& c) {
    if (const std::optional<UndoRestore> restore = c.workspace.History().Redo())
        c.workspace.RestoreFromHistory(*restore);
}
void About(CommandContext& c) {
    const AboutBox box;
    c.workspace.Ui().dialogs.ShowAboutBox(box);
}
void Exit(CommandContext& c) {
    // Closing the main window is what lets the shell's event loop return.
    c.workspace.Ui().frame.CloseMainWindow();
}
void UserGuide(CommandContext& c) {
    // Opens the guide at its contents section.
    c.workspace.Ui().dialogs.ShowUserGuide(GuideSection::Contents);
}
void SaveDiagnostics(CommandContext& c) {
    c.workspace.Ui().dialogs.ShowDiagnostics();
}

void New(CommandContext& c) {
    // This SharedCommands lives for this call only, so nothing carries over to the next run.
    SharedCommands(c).documents.NewDocument();
}
void Open(CommandContext& c) {
    SharedCommands(c).documents.OpenDocument();
}
void Save(CommandContext& c) {
    SharedCommands(c).documents.SaveDocument();
}
void SaveAs(CommandContext& c) {
    SharedCommands(c).documents.SaveDocumentAs();
}
void EditSystem(CommandContext& c) {
    // Editing the system needs none of the shared commands, so SystemCommands is built alone here.
    SystemCommands(c.workspace, c.editorOperator).EditSystem(SystemEditMode::Edit);
}

void Read(CommandContext& c) {
    // Read goes through SharedCommands because the link commands replace the document through the
    // document commands.
    SharedCommands(c).links.Read();
}
void Program(CommandContext& c) {
    SharedCommands(c).links.Program();
}
void RestoreBackup(CommandContext& c) {
    SharedCommands(c).links.RestoreBackup();
}
void CompareWithFile(CommandContext& c) {
    // Compare commands are built on the document and link commands, so they come from
    // SharedCommands too.
    SharedCommands(c).compares.CompareWithFile();
}
void CompareWithRepeater(CommandContext& c) {
    SharedCommands(c).compares.CompareWithRepeater();
}
void History(CommandContext& c) {
    // Named so that its members outlive the HistoryCommands that refers to them during
    // ShowHistory.
    SharedCommands shared(c);
    HistoryCommands(c.workspace, shared.documents, shared.links, shared.compares,
                    c.programmingWindows)
        .ShowHistory();
}

void ImportCsv(CommandContext& c) {
    // Import needs only the workspace.
    ImportCommands(c.workspace).ImportCsv();
}
void Print(CommandContext& c) {
    // Print and Print Preview share one class and differ only in the mode passed.
    PrintCommands(c.workspace).Print(PrintMode::Print);
}
void PrintPreview(CommandContext& c) {
    PrintCommands(c.workspace).Print(PrintMode::Preview);
}
void ExportPdf(CommandContext& c) {
    PrintCommands(c.workspace).ExportPdf();
}
void ExportText(CommandContext& c) {
    // Both export commands share ExportDocument and differ only in the format.
    ExportCommands(c.workspace).ExportDocument(ExportFormat::PlainText);
}
void ExportCsv(CommandContext& c) {
    ExportCommands(c.workspace).ExportDocument(ExportFormat::Csv);
}
void Copy(CommandContext& c) {
    // ClipboardCommands builds its text-row paste from the same workspace.
    ClipboardCommands(c.workspace).Copy();
}
void Paste(CommandContext& c) {
    ClipboardCommands(c.workspace).Paste();
}

void EditChannel(CommandContext& c) {
    // Both New Channel and Edit Channel rows run this handler.
    EditingCommands(c.workspace, c.editorOperator).EditChannel();
}
void DeleteChannel(CommandContext& c) {
    EditingCommands(c.workspace, c.editorOperator).DeleteChannel();
}
void ResetAirtime(CommandContext& c) {
    EditingCommands(c.workspace, c.editorOperator).ResetChannelAirtime();
}
void EditUser(CommandContext& c) {
    // Both New User and Edit User rows run this handler.
    EditingCommands(c.workspace, c.editorOperator).EditUser();
}
void DeleteUser(CommandContext& c) {
    // Delete Channel and Delete User both carry the Delete key on their context rows.
    EditingCommands(c.workspace, c.editorOperator).DeleteUser();
}

constexpr RowKind kCommand = RowKind::Command;
// The Open Recent row is of this kind and has no handler.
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
    {kCommand, Command::New, kNoItem, "NewAction", "&New", "Ctrl+N", "", M::File, false,
     E::Always, {"NewButton", "New", Picture::New}, &New},
    {kCommand, Command::Open, kNoItem, "OpenAction", "&Open...", "Ctrl+O", "", M::File, false,
     E::Always, {"OpenButton", "Open", Picture::Open}, &Open},
    {kRecent, kNoCommand, kNoItem, "OpenRecentMenu", "Open &Recent", "", "", M::File, false,
     E::Always, kNoButton, nullptr},
    {kCommand, Command::Save, kNoItem, "SaveAction", "&Save", "Ctrl+S", "", M::File, false,
     E::Document, {"SaveButton", "Save", Picture::Save}, &Save},
    {kCommand, Command::SaveAs, kNoItem, "SaveAsAction", "Save &As...", "Ctrl+Shift+S", "",
     M::File, false, E::Document, kNoButton, &SaveAs},
    {kCommand, Command::ImportCsv, kNoItem, "ImportCsvAction", "&Import CSV...", "", "", M::File,
     true, E::Document, kNoButton, &ImportCsv},
    {kCommand, Command::CompareWithFile, kNoItem, "CompareWithFileAction",
     "Co&mpare with File...", "", "", M::File, false, E::Document, kNoButton, &CompareWithFile},
    {kCommand, Command::Print, kNoItem, "PrintAction", "&Print...", "Ctrl+P", "", M::File, true,
     E::Document, kNoButton, &Print},
    {kCommand, Command::PrintPreview, kNoItem, "PrintPreviewAction", "Print Pre&view...", "", "",
     M::File, false, E::Document, kNoButton, &PrintPreview},
    {kCommand, Command::ExportPdf, kNoItem, "ExportPdfAction", "Export as P&DF...", "", "",
     M::File, false, E::Document, kNoButton, &ExportPdf},
    {kCommand, Command::Exit, kNoItem, "ExitAction", "E&xit", "Ctrl+Q", "", M::File, true,
     E::Always, kNoButton, &Exit},

    {kCommand, Command::Undo, kNoItem, "UndoAction", "&Undo", "Ctrl+Z", "", M::Edit, false,
     E::UndoStep, kNoButton, &Undo},
    {kCommand, Command::Redo, kNoItem, "RedoAction", "&Redo", "Ctrl+Shift+Z", "Ctrl+Y", M::Edit,
     false, E::UndoStep, kNoButton, &Redo},
    {kCommand, Command::Copy, kNoItem, "CopyAction", "&Copy", "Ctrl+C", "", M::Edit, true,
     E::Document, kNoButton, &Copy},
    {kCommand, Command::Paste, kNoItem, "PasteAction", "&Paste", "Ctrl+V", "", M::Edit, false,
     E::Document, kNoButton, &Paste},

    {kCommand, Command::Read, kNoItem, "ReadAction", "&Read", "Ctrl+R", "", M::Repeater, false,
     E::Always, {"ReadButton", "Read", Picture::Read}, &Read},
    {kCommand, Command::Program, kNoItem, "ProgramAction", "&Program", "Ctrl+Shift+P", "",
     M::Repeater, false, E::Document, {"ProgramButton", "Program", Picture::Program},
     &Program},
    {kCommand, Command::CompareWithRepeater, kNoItem, "CompareWithRepeaterAction",
     "&Compare with Repeater...", "", "", M::Repeater, false, E::Document, kNoButton,
     &CompareWithRepeater},
    {kCommand, Command::RestoreBackup, kNoItem, "RestoreBackupAction", "Restore &Backup...", "",
     "", M::Repeater, true, E::Always, kNoButton, &RestoreBackup},
    {kCommand, Command::History, kNoItem, "HistoryAction", "&History...", "", "", M::Repeater,
     false, E::Always, kNoButton, &History},

    {kCommand, Command::ExportAsText, kNoItem, "ExportAsTextAction", "Export As &Text", "Ctrl+E",
     "", M::Export, false, E::Document,
     {"ExportAsTextButton", "Export as Text", Picture::ExportText}, &ExportText},
    {kCommand, Command::ExportAsCsv, kNoItem, "ExportAsCsvAction", "Export As &CSV",
     "Ctrl+Shift+E", "", M::Export, false, E::Document,
     {"ExportAsCsvButton", "Export as CSV", Picture::ExportCsv}, &ExportCsv},

    {kCommand, Command::UserGuide, kNoItem, "UserGuideAction", "&User Guide", "F1", "", M::Help,
     false, E::Always, kNoButton, &UserGuide},
    {kCommand, Command::SaveDiagnostics, kNoItem, "SaveDiagnosticsAction",
     "Save &Diagnostics...", "", "", M::Help, false, E::Always, kNoButton, &SaveDiagnostics},
    {kCommand, Command::About, kNoItem, "AboutAction", "&About...", "", "", M::Help, true,
     E::Always, kNoButton, &About},

    // New System runs New's handler, Copy and Paste the Edit menu's: the same
    // commands, offered for the selection the menu opens on.
    {kCommand, kNoCommand, PopupItem::NewSystem, "ContextMenuNewSystem", "&New System", "", "",
     M::Context, false, E::Offered, kNoButton, &New},
    {kCommand, kNoCommand, PopupItem::EditSystem, "ContextMenuEditSystem", "&Edit System", "", "",
     M::Context, false, E::Offered, kNoButton, &EditSystem},
    {kCommand, kNoCommand, PopupItem::NewChannel, "ContextMenuNewChannel", "New C&hannel", "", "",
     M::Context, true, E::Offered, kNoButton, &EditChannel},
    {kCommand, kNoCommand, PopupItem::EditChannel, "ContextMenuEditChannel", "Edi&t Channel", "",
     "", M::Context, false, E::Offered, kNoButton, &EditChannel},
    {kCommand, kNoCommand, PopupItem::DeleteChannel, "ContextMenuDeleteChannel", "&Delete Channel",
     "Delete", "", M::Context, false, E::Offered, kNoButton, &DeleteChannel},
    {kCommand, kNoCommand, PopupItem::ResetChannelAirtime, "ContextMenuResetChannelAirtime",
     "&Reset Channel Airtime", "", "", M::Context, false, E::Offered, kNoButton, &ResetAirtime},
    {kCommand, kNoCommand, PopupItem::NewUser, "ContextMenuNewUser", "New &User", "", "",
     M::Context, true, E::Offered, kNoButton, &EditUser},
    {kCommand, kNoCommand, PopupItem::EditUser, "ContextMenuEditUser", "Ed&it User", "", "",
     M::Context, false, E::Offered, kNoButton, &EditUser},
    {kCommand, kNoCommand, PopupItem::DeleteUser, "ContextMenuDeleteUser", "De&lete User",
     "Delete", "", M::Context, false, E::Offered, kNoButton, &DeleteUser},
    {kCommand, kNoCommand, PopupItem::Copy, "ContextMenuCopy", "&Copy", "Ctrl+C", "", M::Context,
     true, E::Offered, kNoButton, &Copy},
    {kCommand, kNoCommand, PopupItem::Paste, "ContextMenuPaste", "&Paste", "Ctrl+V", "", M::Context,
     false, E::Offered, kNoButton, &Paste},
};
// clang-format on

}  // namespace

// One title for each menu-bar menu, holding its name and its caption with the & mnemonic.
// MenuName::Context has no entry here.
const MenuTitle kMenuTitles[5] = {
    {MenuName::File, "File", "&File"},
    {MenuName::Edit, "Edit", "&Edit"},
    {MenuName::Repeater, "Repeater", "&Repeater"},
    {MenuName::Export, "Export", "E&xport"},
    {MenuName::Help, "Help", "&Help"},
};

CommandRows CommandTable() {
    // Built from kRows' begin and end, so the rows keep their declaration order.
    return {std::begin(kRows), std::end(kRows)};
}

const CommandRow& CommandRowOf(Command command) {
    // Context rows are skipped because their kNoCommand equals Command::New, and New System's row
    // would otherwise match New. The Open Recent row, which also holds kNoCommand, is skipped by
    // its kind. The first match wins.
    for (const CommandRow& row : CommandTable())
        if (row.kind == RowKind::Command && row.menu != MenuName::Context && row.command == command)
            return row;
    // Each Command below Count has a menu-bar row in kRows, so only Count reaches this.
    throw std::logic_error("a command without its row");
}

const CommandRow& CommandRowOf(PopupItem item) {
    // Only context rows are searched, because menu-bar rows hold kNoItem, which equals
    // PopupItem::NewSystem.
    for (const CommandRow& row : CommandTable())
        if (row.menu == MenuName::Context && row.item == item) return row;
    // Each PopupItem below Count has a context row, so only Count reaches this.
    throw std::logic_error("a context menu item without its row");
}

}  // namespace kvr
