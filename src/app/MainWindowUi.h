#pragma once
// What the workspace controller needs from the window system, in small parts:
// the main window's frame (caption, command enabling, context menu, busy
// cursor), message boxes, file choosers, modal dialogs, the clipboard, printing
// and the kept recent files. Small window-side classes implement them; tests
// script them.

#include <optional>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/ComparisonReport.h"
#include "app/DocumentStatus.h"
#include "app/GuideSection.h"
#include "link/history/BackupFolder.h"
#include "model/ImportProblem.h"

namespace kvr {

class SystemEditor;
class ChannelEditor;
class UserEditor;
class PasswordPrompt;
class ProgrammingWindow;
class HistoryCommands;
class AboutBox;

enum class MessageKind { Warning, Information, Error };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

enum class DialogResult { Ok, Cancel };

// How the listing goes to paper: straight to a printer the operator picks, or
// first into a preview window that can print it.
enum class PrintMode { Print, Preview };
// NoPrinter: the system offers no printer to choose.
enum class PrintOutcome { Printed, Cancelled, Failed, NoPrinter };

struct FileChooser {
    std::string filter;            // "Repeater File (*.rpt)|*.rpt"
    std::string defaultExtension;  // without the dot; added to a name typed without one
    std::string initialFileName;
    bool confirmOverwrite = false;  // save only
};

// The main window itself: its caption, status bar, menus and context menu.
class WindowFrame {
  public:
    virtual ~WindowFrame() = default;

    virtual void SetCaption(const std::string& caption) = 0;
    // The status bar: the document's model, what is in use, whether it is modified.
    virtual void ShowDocumentStatus(const DocumentStatus& status) = 0;
    // File > Open Recent, newest first.
    virtual void ShowRecentFiles(const std::vector<std::string>& paths) = 0;
    virtual void SetCommandEnabled(Command command, bool enabled) = 0;
    // The menu text of Undo and Redo, which names the step they act on.
    virtual void SetCommandText(Command command, const std::string& text) = 0;

    virtual MenuOrigin ContextMenuOrigin() const = 0;
    // Opens the context menu at a screen position, for `origin`.
    virtual void ShowContextMenu(int x, int y, MenuOrigin origin) = 0;
    virtual void SetPopupItemEnabled(PopupItem item, bool enabled) = 0;

    virtual void SetBusyCursor(bool busy) = 0;
    // Closes the main window; the window asks MayClose first.
    virtual void CloseMainWindow() = 0;
};

class MessageUi {
  public:
    virtual ~MessageUi() = default;

    virtual Answer ShowMessage(MessageKind kind, const std::string& text,
                               MessageButtons buttons) = 0;
    virtual void Beep() = 0;
    // A failed command's error (a file that cannot be read or written): the
    // platform's standard error report.
    virtual void ReportError(const std::string& message) = 0;
};

class FileChooserUi {
  public:
    virtual ~FileChooserUi() = default;

    // The chosen path, or nothing when cancelled. Open offers only existing files.
    virtual std::optional<std::string> ChooseFileToOpen(const FileChooser& chooser) = 0;
    virtual std::optional<std::string> ChooseFileToSave(const FileChooser& chooser) = 0;
    // One of the backups listed (newest first), or nothing when cancelled.
    virtual std::optional<std::string> ChooseBackup(const std::vector<BackupEntry>& backups) = 0;
};

// The windows a command opens over the main window.
class DialogUi {
  public:
    virtual ~DialogUi() = default;

    // Each shows the prepared dialog modally and returns its result; the
    // dialog's logic object holds what the operator did.
    virtual DialogResult ShowSystemEditor(SystemEditor& editor) = 0;
    virtual DialogResult ShowChannelEditor(ChannelEditor& editor) = 0;
    virtual DialogResult ShowUserEditor(UserEditor& editor) = 0;
    virtual DialogResult ShowPasswordPrompt(PasswordPrompt& prompt) = 0;
    virtual DialogResult ShowProgrammingWindow(ProgrammingWindow& window) = 0;
    virtual DialogResult ShowAboutBox(const AboutBox& box) = 0;
    // Every refused line of a CSV import.
    virtual void ShowImportProblems(const std::vector<ImportProblem>& problems) = 0;
    // The differences between the document and another configuration.
    virtual void ShowComparison(const ComparisonReport& report) = 0;
    // The sites and their transfers, with what can be done with them.
    virtual void ShowHistory(HistoryCommands& commands) = 0;
    // The user guide at `section`, beside the main window.
    virtual void ShowUserGuide(GuideSection section) = 0;
    // The report for a problem, shown before it is saved.
    virtual void ShowDiagnostics() = 0;
};

// The clipboard: a copy in our exact form with its plain-text form for other
// programs, and the exact form a paste reads back (nothing when the clipboard
// holds none).
class ClipboardUi {
  public:
    virtual ~ClipboardUi() = default;

    virtual void PutOnClipboard(const std::string& exactForm, const std::string& plainText) = 0;
    virtual std::optional<std::string> ClipboardExactForm() const = 0;
    // The clipboard's plain text as 8-bit text, "" when it holds none.
    virtual std::string ClipboardText() const = 0;
};

class PrintUi {
  public:
    virtual ~PrintUi() = default;

    // The document's listing on paper, `fileName` (UTF-8, "" untitled) in its title.
    virtual PrintOutcome PrintListing(const RepeaterSystem& system, const std::string& fileName,
                                      PrintMode mode) = 0;
    // The same pages as a PDF at `path`; throws FileError when it cannot be written.
    virtual void WriteListingPdf(const RepeaterSystem& system, const std::string& fileName,
                                 const std::string& path) = 0;
};

// File > Open Recent as the program's settings keep it until the next start.
class RecentFilesStore {
  public:
    virtual ~RecentFilesStore() = default;

    virtual std::vector<std::string> KeptRecentFiles() const = 0;
    virtual void KeepRecentFiles(const std::vector<std::string>& paths) = 0;
};

// Everything the commands reach outside themselves, each part behind its own
// small interface.
struct MainWindowUi {
    WindowFrame& frame;
    MessageUi& messages;
    FileChooserUi& files;
    DialogUi& dialogs;
    ClipboardUi& clipboard;
    PrintUi& printing;
    RecentFilesStore& recentFiles;
};

}  // namespace kvr
