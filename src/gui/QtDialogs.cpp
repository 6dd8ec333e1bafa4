/*
 * Opens each command's window modally over the main window. The editors, password prompt, about
 * box, import problems, comparison and history windows are built on the stack around the caller's
 * object, run with exec and destroyed on return. ResultOf reduces their exit codes to Ok or
 * Cancel. The programming window is different: the caller creates and owns it, and here it is only
 * parented and run.
 */
#include "gui/QtDialogs.h"

#include <QCoreApplication>
#include <QDialog>

#include "gui/AboutDialog.h"
#include "gui/ChannelEditorDialog.h"
#include "gui/CompareDialog.h"
#include "gui/DiagnosticsWindow.h"
#include "gui/DialogGeometry.h"
#include "gui/HistoryWindow.h"
#include "gui/ImportProblemsDialog.h"
#include "gui/PasswordDialog.h"
#include "gui/ProgrammingDialog.h"
#include "gui/SystemEditorDialog.h"
#include "gui/UserEditorDialog.h"
#include "gui/UserGuideWindow.h"

namespace {

// Only Accepted counts as Ok; Rejected and any other exec code become Cancel.
kvr::DialogResult ResultOf(int code) {
    return code == QDialog::Accepted ? kvr::DialogResult::Ok : kvr::DialogResult::Cancel;
}

}  // namespace

kvr::DialogResult QtDialogs::ShowSystemEditor(kvr::SystemEditor& editor) {
    SystemEditorDialog form(editor, parent_);
    return ResultOf(form.exec());
}

kvr::DialogResult QtDialogs::ShowChannelEditor(kvr::ChannelEditor& editor) {
    ChannelEditorDialog form(editor, parent_);
    return ResultOf(form.exec());
}

kvr::DialogResult QtDialogs::ShowUserEditor(kvr::UserEditor& editor) {
    UserEditorDialog form(editor, parent_);
    return ResultOf(form.exec());
}

kvr::DialogResult QtDialogs::ShowPasswordPrompt(kvr::PasswordPrompt& prompt) {
    PasswordDialog form(prompt, parent_);
    return ResultOf(form.exec());
}

kvr::DialogResult QtDialogs::ShowProgrammingWindow(kvr::ProgrammingWindow& window) {
    auto* form = dynamic_cast<ProgrammingDialog*>(&window);
    // A window of any other class is answered with Cancel and never shown. For a
    // ProgrammingDialog, setParent below is given the dialog's own window flags, because setParent
    // alone resets them and would embed the dialog as a child widget of the main window.
    if (form == nullptr) return kvr::DialogResult::Cancel;
    // Owned by the command, yet over the main window, so that it stays in front of it.
    if (form->parentWidget() == nullptr) form->setParent(parent_, form->windowFlags());
    return ResultOf(form->exec());
}

kvr::DialogResult QtDialogs::ShowAboutBox(const kvr::AboutBox& box) {
    AboutDialog form(box, parent_);
    return ResultOf(form.exec());
}

void QtDialogs::ShowImportProblems(const std::vector<kvr::ImportProblem>& problems) {
    ImportProblemsDialog form(problems, parent_);
    form.exec();
}

void QtDialogs::ShowComparison(const kvr::ComparisonReport& report) {
    CompareDialog form(report, parent_);
    form.exec();
}

void QtDialogs::ShowHistory(kvr::HistoryCommands& commands) {
    HistoryWindow window(commands, commands.DocumentOpen(), parent_);
    // Centered over its owner before exec, because exec shows the window at once.
    CenterFrameOverOwner(window);
    window.exec();
}

void QtDialogs::ShowUserGuide(kvr::GuideSection section) {
    ::ShowUserGuide(parent_, section);
}

void QtDialogs::ShowDiagnostics() {
    ::ShowDiagnostics(parent_, "kvrprog " + QCoreApplication::applicationVersion().toStdString());
}
