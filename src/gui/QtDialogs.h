/*
 * Opens the commands' windows, each one modal over a single main window that is kept for the
 * object's lifetime.
 */
#pragma once
// The windows the commands open, each modal over the main window.

#include <QPointer>
#include <QWidget>

#include "app/MainWindowUi.h"

class QtDialogs : public kvr::DialogUi {
  public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}

    kvr::DialogResult ShowSystemEditor(kvr::SystemEditor& editor) override;
    kvr::DialogResult ShowChannelEditor(kvr::ChannelEditor& editor) override;
    kvr::DialogResult ShowUserEditor(kvr::UserEditor& editor) override;
    kvr::DialogResult ShowPasswordPrompt(kvr::PasswordPrompt& prompt) override;
    kvr::DialogResult ShowProgrammingWindow(kvr::ProgrammingWindow& window) override;
    kvr::DialogResult ShowAboutBox(const kvr::AboutBox& box) override;
    void ShowImportProblems(const std::vector<kvr::ImportProblem>& problems) override;
    void ShowComparison(const kvr::ComparisonReport& report) override;
    void ShowHistory(kvr::HistoryCommands& commands) override;
    void ShowUserGuide(kvr::GuideSection section) override;
    void ShowDiagnostics() override;

  private:
    // A QPointer turns null if the main window is destroyed first, so later calls pass a null
    // parent rather than a deleted widget.
    QPointer<QWidget> parent_;
};
