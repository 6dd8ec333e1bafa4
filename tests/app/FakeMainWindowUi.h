/*
 * Stands in for every interface of the main window, so one object can be bound to the controller
 * in a test. Each call the controller makes is appended to a public record, such as captions,
 * messages, chooser calls, dialogs, and print or PDF calls. A call that needs an answer takes it
 * from the front of a public queue, or runs a script function the test fills in before the command
 * runs. Message questions and open or save choosers with an empty queue add a test failure and
 * return Cancel or no file. Each queued answer is used once, so a test must queue one answer per
 * question the command will ask.
 */
#pragma once
// A scripted operator for the workspace controller: records everything the
// controller shows and answers message boxes, file choosers and dialogs from
// scripts. A dialog "shown modally" is driven through its logic object's own
// operations by the test's script; without a script it is cancelled.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AboutBox.h"
#include "app/MainWindowUi.h"
#include "app/ProgrammingWindow.h"
#include "editors/ChannelEditor.h"
#include "editors/EditorOperator.h"
#include "editors/PasswordPrompt.h"
#include "editors/SystemEditor.h"
#include "editors/UserEditor.h"
#include "files/FileError.h"

namespace kvrtest {

// One message box as the controller opened it; beepsBefore lets a test check whether a beep came
// before the box rather than after it.
struct ShownMessage {
    kvr::MessageKind kind;
    std::string text;
    kvr::MessageButtons buttons;
    int beepsBefore;  // beeps heard before the box opened
};

// One file chooser request: save is true for a save chooser and false for an open one, and chooser
// keeps what the controller offered, such as its filter and initial file name.
struct ChooserCall {
    bool save;
    kvr::FileChooser chooser;
};

// One dialog as the operator met it: its kind and its caption when it opened.
struct ShownDialog {
    std::string kind;
    std::string caption;
};

class FakeMainWindowUi : public kvr::WindowFrame,
                         public kvr::MessageUi,
                         public kvr::FileChooserUi,
                         public kvr::DialogUi,
                         public kvr::ClipboardUi,
                         public kvr::PrintUi,
                         public kvr::RecentFilesStore {
  public:
    // One fake plays every part of the window.
    kvr::MainWindowUi Bind() { return {*this, *this, *this, *this, *this, *this, *this}; }

    void SetCaption(const std::string& text) override { captions.push_back(text); }
    void ShowDocumentStatus(const kvr::DocumentStatus& shown) override { status = shown; }
    void ShowRecentFiles(const std::vector<std::string>& paths) override { recentShown = paths; }
    std::vector<std::string> KeptRecentFiles() const override { return recentKept; }
    void KeepRecentFiles(const std::vector<std::string>& paths) override { recentKept = paths; }
    void SetCommandEnabled(kvr::Command command, bool enabled) override {
        commandEnabled[command] = enabled;
    }
    void SetCommandText(kvr::Command command, const std::string& text) override {
        commandText[command] = text;
    }
    // Every box is recorded first. An Ok-only box needs no script and returns Ok. Any other button
    // set takes the next scripted answer, and an empty queue fails the test and returns Cancel.
    kvr::Answer ShowMessage(kvr::MessageKind kind, const std::string& text,
                            kvr::MessageButtons buttons) override {
        messages.push_back({kind, text, buttons, beeps});
        if (buttons == kvr::MessageButtons::Ok) return kvr::Answer::Ok;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return kvr::Answer::Cancel;
        }
        const kvr::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Beep() override { ++beeps; }
    void ReportError(const std::string& message) override { errors.push_back(message); }

    std::optional<std::string> ChooseFileToOpen(const kvr::FileChooser& chooser) override {
        return Choose(false, chooser);
    }
    // The offered list is recorded even when nothing is chosen. Unlike Choose, an empty
    // backupChoices queue is not a test failure and simply returns no choice.
    std::optional<std::string> ChooseBackup(const std::vector<kvr::BackupEntry>& backups) override {
        backupLists.push_back(backups);
        if (backupChoices.empty()) return std::nullopt;
        auto choice = backupChoices.front();
        backupChoices.pop_front();
        return choice;
    }
    std::optional<std::string> ChooseFileToSave(const kvr::FileChooser& chooser) override {
        return Choose(true, chooser);
    }
    void SetBusyCursor(bool busy) override { busyChanges.push_back(busy); }

    // Each editor is recorded with the caption it had on opening. Then the script works the
    // editor's own operations, or Run cancels it. The editor's own Result, not anything the script
    // returns, decides Ok or Cancel.
    kvr::DialogResult ShowSystemEditor(kvr::SystemEditor& editor) override {
        dialogs.push_back({"system", editor.Caption()});
        Run(onSystemEditor, editor);
        return Result(editor.Result());
    }
    kvr::DialogResult ShowChannelEditor(kvr::ChannelEditor& editor) override {
        dialogs.push_back({"channel", editor.Caption()});
        Run(onChannelEditor, editor);
        return Result(editor.Result());
    }
    kvr::DialogResult ShowUserEditor(kvr::UserEditor& editor) override {
        dialogs.push_back({"user", editor.Caption()});
        Run(onUserEditor, editor);
        return Result(editor.Result());
    }
    kvr::DialogResult ShowPasswordPrompt(kvr::PasswordPrompt& prompt) override {
        dialogs.push_back({"password", prompt.Caption()});
        Run(onPasswordPrompt, prompt);
        return Result(prompt.Result());
    }
    // Unlike the editors, a programming window with no script is not cancelled here. The answer is
    // whatever its logic's Result already holds, so a test that expects a transfer must set
    // onProgrammingWindow.
    kvr::DialogResult ShowProgrammingWindow(kvr::ProgrammingWindow& window) override {
        dialogs.push_back({"programming", window.Logic().Caption()});
        if (onProgrammingWindow) onProgrammingWindow(window);
        return window.Logic().Result() == kvr::WindowResult::Ok ? kvr::DialogResult::Ok
                                                                : kvr::DialogResult::Cancel;
    }
    // Records the fixed about-box caption and always answers Ok.
    kvr::DialogResult ShowAboutBox(const kvr::AboutBox& /*box*/) override {
        dialogs.push_back({"about", kvr::AboutBox::kCaption});
        return kvr::DialogResult::Ok;
    }

    // Returns the origin given by the last ShowContextMenu, or whatever the test stored in origin,
    // so popup commands can ask where the menu was opened.
    kvr::MenuOrigin ContextMenuOrigin() const override { return origin; }
    void ShowContextMenu(int x, int y, kvr::MenuOrigin menuOrigin) override {
        menusShown.push_back({x, y});
        origin = menuOrigin;
    }
    void SetPopupItemEnabled(kvr::PopupItem item, bool enabled) override {
        popupEnabled[item] = enabled;
    }
    // Both forms are kept, and a later paste in the same test reads them back through
    // ClipboardExactForm and ClipboardText.
    void PutOnClipboard(const std::string& exactForm, const std::string& plainText) override {
        clipboardExact = exactForm;
        clipboardText = plainText;
    }
    std::optional<std::string> ClipboardExactForm() const override { return clipboardExact; }
    std::string ClipboardText() const override { return clipboardText; }
    void ShowImportProblems(const std::vector<kvr::ImportProblem>& problems) override {
        importProblems.push_back(problems);
    }
    void ShowComparison(const kvr::ComparisonReport& report) override {
        comparisons.push_back(report);
    }
    // The history window is open only while onHistory runs, so anything the script does through
    // commands happens while the controller is still inside ShowHistory.
    void ShowHistory(kvr::HistoryCommands& commands) override {
        dialogs.push_back({"history", "History"});
        if (onHistory) onHistory(commands);
    }
    void ShowUserGuide(kvr::GuideSection section) override { guideSections.push_back(section); }
    void ShowDiagnostics() override { dialogs.push_back({"diagnostics", "Save Diagnostics"}); }
    // Keeps a copy of the system and returns printOutcome, so the test chooses the outcome before
    // running the command.
    kvr::PrintOutcome PrintListing(const kvr::RepeaterSystem& system, const std::string& fileName,
                                   kvr::PrintMode mode) override {
        printed.push_back({system, fileName, mode});
        return printOutcome;
    }
    void WriteListingPdf(const kvr::RepeaterSystem& system, const std::string& fileName,
                         const std::string& path) override {
        // With pdfError set, the write throws a FileError carrying that text and records nothing.
        // pdfError stays set, so every later write throws too.
        if (pdfError) throw kvr::FileError(*pdfError);
        pdfs.push_back({system, fileName, path});
    }
    void CloseMainWindow() override { ++closeRequests; }

    // Helpers for the tests.
    bool Enabled(kvr::Command command) const {
        // A command that was never set counts as disabled; only an explicit
        // SetCommandEnabled(command, true) makes this true.
        const auto it = commandEnabled.find(command);
        return it != commandEnabled.end() && it->second;
    }
    // Items come out in the map's key order, not in the order the controller enabled them.
    std::vector<kvr::PopupItem> EnabledPopupItems() const {
        std::vector<kvr::PopupItem> items;
        for (const auto& [item, enabled] : popupEnabled)
            if (enabled) items.push_back(item);
        return items;
    }
    // Empty before any SetCaption, otherwise the most recent caption.
    std::string Caption() const { return captions.empty() ? "" : captions.back(); }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : messages) texts.push_back(m.text);
        return texts;
    }
    // Counts every opening of that kind, including the fixed entries made for the about, history
    // and diagnostics windows.
    int DialogCount(const std::string& kind) const {
        int count = 0;
        for (const auto& d : dialogs) count += d.kind == kind ? 1 : 0;
        return count;
    }

    // Scripts.
    std::deque<kvr::Answer> answers;
    // Open and save each have their own queue. A nullopt entry is handed back to the controller as
    // no file chosen.
    std::deque<std::optional<std::string>> openChoices;
    std::deque<std::optional<std::string>> saveChoices;
    std::deque<std::optional<std::string>> backupChoices;
    std::vector<std::vector<kvr::BackupEntry>> backupLists;
    std::function<void(kvr::SystemEditor&)> onSystemEditor;
    std::function<void(kvr::ChannelEditor&)> onChannelEditor;
    std::function<void(kvr::UserEditor&)> onUserEditor;
    std::function<void(kvr::PasswordPrompt&)> onPasswordPrompt;
    std::function<void(kvr::ProgrammingWindow&)> onProgrammingWindow;
    kvr::MenuOrigin origin = kvr::MenuOrigin::Other;
    std::optional<std::string> clipboardExact;  // also what a paste finds
    kvr::PrintOutcome printOutcome = kvr::PrintOutcome::Printed;
    // When set, WriteListingPdf throws instead of recording the call.
    std::optional<std::string> pdfError;

    // Records.
    struct PrintCall {
        kvr::RepeaterSystem system;
        std::string fileName;
        kvr::PrintMode mode;
    };
    struct PdfCall {
        kvr::RepeaterSystem system;
        std::string fileName;
        std::string path;
    };
    std::map<kvr::Command, std::string> commandText;
    std::string clipboardText;  // also what a paste finds without clipboardExact
    std::vector<std::vector<kvr::ImportProblem>> importProblems;
    std::vector<kvr::ComparisonReport> comparisons;
    // Runs inside ShowHistory; without it the history window is recorded and closes at once.
    std::function<void(kvr::HistoryCommands&)> onHistory;  // while the history window is open
    std::vector<kvr::GuideSection> guideSections;
    std::vector<PrintCall> printed;
    std::vector<PdfCall> pdfs;
    std::vector<std::string> captions;
    kvr::DocumentStatus status;            // the status bar as last shown
    std::vector<std::string> recentShown;  // File > Open Recent as last shown
    std::vector<std::string> recentKept;   // as the settings keep it
    std::map<kvr::Command, bool> commandEnabled;
    std::vector<ShownMessage> messages;
    int beeps = 0;
    std::vector<std::string> errors;
    std::vector<ChooserCall> choosers;
    std::vector<bool> busyChanges;
    std::vector<ShownDialog> dialogs;
    std::map<kvr::PopupItem, bool> popupEnabled;
    std::vector<std::pair<int, int>> menusShown;
    int closeRequests = 0;

  private:
    // Shared by open and save. The call is recorded before the queue is checked, so choosers also
    // lists a call that found no scripted answer.
    std::optional<std::string> Choose(bool save, const kvr::FileChooser& chooser) {
        choosers.push_back({save, chooser});
        auto& queue = save ? saveChoices : openChoices;
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected file chooser";
            return std::nullopt;
        }
        auto choice = queue.front();
        queue.pop_front();
        return choice;
    }
    // With no script, the dialog's own Cancel is called, so a test can ignore an editor it does
    // not care about and the outcome is left to the editor's Result.
    template <typename Dialog>
    static void Run(const std::function<void(Dialog&)>& script, Dialog& dialog) {
        if (script) {
            script(dialog);
        } else {
            dialog.Cancel();
        }
    }
    // Only ModalResult::OK maps to Ok; every other result becomes Cancel.
    static kvr::DialogResult Result(kvr::ModalResult result) {
        return result == kvr::ModalResult::OK ? kvr::DialogResult::Ok : kvr::DialogResult::Cancel;
    }
};

// The editors' message boxes, recorded.
class FakeEditorOperator : public kvr::EditorOperator {
  public:
    void Beep() override { ++beeps; }
    void WarningBox(const std::string& text) override { warnings.push_back(text); }
    // Records the text like WarningBox and always answers OK, so a test never has to script an
    // editor's warning.
    kvr::WarningAnswer WarningOkCancel(const std::string& text) override {
        warnings.push_back(text);
        return kvr::WarningAnswer::OK;
    }
    void ErrorBox(const std::string& text) override { errors.push_back(text); }

    int beeps = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

}  // namespace kvrtest
