/*
 * Implements the file commands around the one document held in the workspace state. Commands that
 * replace the document or close the window first pass through ConfirmUnsavedChanges, which may
 * save. Opening reads the file, then LoadImage decodes it and asks for its password before the
 * views, history and document commands come up. Saving encodes the current system and writes it to
 * FileName; SaveDocumentAs sets FileName for the attempt and puts the old one back on failure.
 */
#include "app/DocumentCommands.h"

#include <filesystem>

#include "app/CommandErrors.h"
#include "app/DialogResults.h"
#include "app/SaveTargets.h"
#include "editors/PasswordPrompt.h"
#include "files/Utf8Path.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"

namespace kvr {

Answer DocumentCommands::ConfirmUnsavedChanges() {
    // Without changes the answer is No, so callers go ahead without asking.
    if (!workspace_.State().DataChanged) return Answer::No;
    const Answer answer = workspace_.AskWarning(Message{MessageId::UnsavedChangesQuestion},
                                                MessageButtons::YesNoCancel);
    // No lets the changes be dropped, and Cancel passes straight through to stop the caller.
    if (answer == Answer::Yes && !SaveDocument()) return Answer::Cancel;
    return answer;
}

void DocumentCommands::NewDocument() {
    if (ConfirmUnsavedChanges() == Answer::Cancel) return;
    // Read before EditSystem runs. With no document open, even a cancelled New sets the untitled
    // caption.
    const bool hadDocument = workspace_.DocumentCommandsEnabled();
    // A cancelled New leaves an open document as it was, caption included.
    if (systemCommands_.EditSystem(SystemEditMode::New) || !hadDocument)
        workspace_.SetCaption(UntitledTitle());
}

void DocumentCommands::OpenDocument() {
    if (ConfirmUnsavedChanges() == Answer::Cancel) return;
    MainWindowState& state = workspace_.State();
    FileChooser chooser{kRepeaterFilter, kRepeaterExtension, state.FileName, false};
    const std::optional<std::string> path = workspace_.Ui().files.ChooseFileToOpen(chooser);
    if (!path || path->empty()) return;
    OpenChosenFile(*path);
}

void DocumentCommands::OpenDocumentFile(const std::string& path) {
    if (ConfirmUnsavedChanges() == Answer::Cancel) return;
    OpenChosenFile(path);
}

void DocumentCommands::OpenChosenFile(const std::string& path) {
    MainWindowState& state = workspace_.State();
    RepeaterImage image{};
    // FileName changes only once the file has been read, so a failed open
    // leaves the window tied to the file it had.
    if (!RunReportingErrors(workspace_.Ui(), [&] { image = ReadImageFile(path); })) return;
    // FileName is set even when the password is then refused, and the caption below names that
    // file either way.
    state.FileName = path;
    state.Site.clear();
    const bool loaded = LoadImage(image);
    workspace_.SetCaption(TitleForFile(state.FileName));
    state.CurrentSystem.ResetAllAirtime();
    // Only a document whose password was given is added to the recent list.
    if (loaded) workspace_.NoteRecentFile(path);
}

void DocumentCommands::OpenRecentFile(std::size_t index) {
    const std::vector<std::string>& paths = workspace_.Recent().Paths();
    if (index >= paths.size()) return;
    // Copied because `paths` refers to the live list, which ForgetRecentFile changes.
    const std::string path = paths[index];
    std::error_code error;
    // With the error_code overload a failed check does not throw; it counts as a file that is
    // gone.
    if (!std::filesystem::is_regular_file(PathFromUtf8(path), error)) {
        workspace_.ForgetRecentFile(path);
        workspace_.Warn(Message{MessageId::RecentFileGone, {path}});
        return;
    }
    // Through OpenDocumentFile, so unsaved changes are still asked about.
    OpenDocumentFile(path);
}

bool DocumentCommands::LoadImage(const RepeaterImage& image) {
    MainWindowState& state = workspace_.State();
    // The reset keeps fields the image does not set from carrying over from the previous document.
    state.CurrentSystem.Reset();
    DecodeImage(state.CurrentSystem, image);
    if (!PasswordGiven(state.CurrentSystem)) {
        // The new image has already replaced the old document, so a refused password leaves
        // nothing to return to.
        workspace_.ClearWorkspace();
        return false;
    }
    workspace_.Presenter().RebuildViews();
    workspace_.StartHistory();
    workspace_.EnableDocumentCommands(true);
    return true;
}

bool DocumentCommands::PasswordGiven(const RepeaterSystem& system) {
    // An empty password opens without a prompt.
    if (system.Password().empty()) return true;
    PasswordPrompt prompt(operator_);
    prompt.SetExpectedPassword(system.Password());
    MainWindowUi& ui = workspace_.Ui();
    return ShowAndAccept(prompt,
                         [&ui](PasswordPrompt& p) { return ui.dialogs.ShowPasswordPrompt(p); });
}

bool DocumentCommands::SaveDocument() {
    MainWindowState& state = workspace_.State();
    // Save As comes back here once FileName holds the chosen path.
    if (state.FileName.empty()) return SaveDocumentAs();
    if (!AcceptSaveTarget(workspace_, state.FileName, std::nullopt)) return false;

    MainWindowUi& ui = workspace_.Ui();
    ui.frame.SetBusyCursor(true);
    // The file is written beside the target and renamed over it, so a failure
    // leaves the file that was there untouched.
    const bool written = RunReportingErrors(ui, [&] {
        RepeaterImage image{};
        EncodeImage(state.CurrentSystem, image);
        WriteImageFile(state.FileName, image);
    });
    // The cursor is restored before the result is checked, so it is restored after a failure too.
    ui.frame.SetBusyCursor(false);
    if (!written) return false;
    workspace_.MarkSaved();
    workspace_.NoteRecentFile(state.FileName);
    workspace_.SetCaption(TitleForFile(state.FileName));
    workspace_.Inform(Message{MessageId::FileSaved, {state.FileName}});
    return true;
}

bool DocumentCommands::SaveDocumentAs() {
    MainWindowState& state = workspace_.State();
    FileChooser chooser{kRepeaterFilter, kRepeaterExtension, state.FileName, true};
    const std::optional<std::string> path = workspace_.Ui().files.ChooseFileToSave(chooser);
    if (!path || path->empty()) return false;
    const std::string previous = state.FileName;
    state.FileName = *path;
    if (SaveDocument()) {
        // Another file: its history starts here.
        workspace_.StartHistory();
        return true;
    }
    // The caption still names the previous file; so does the document.
    state.FileName = previous;
    return false;
}

}  // namespace kvr
