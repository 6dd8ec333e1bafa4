#pragma once
// Start-up on Qt: the application title, the main window, the debug window and
// the event loop, in the order the start-up logic runs them.

#include <QString>
#include <memory>

#include "app/ApplicationStartup.h"

class QApplication;
class MainWindow;
class DebugInfoDialog;

class QtApplicationShell : public kvr::ApplicationShell {
  public:
    // `fileToOpen`, when not empty, is opened as Open would once the window shows.
    QtApplicationShell(QApplication& app, QString fileToOpen);
    ~QtApplicationShell() override;

    void SetApplicationTitle(const std::string& title) override;
    void CreateMainWindow() override;
    void CreateDebugWindow(const kvr::DebugWindow& window) override;
    void RunEventLoop() override;
    void ReportError(const std::string& message) override;

  private:
    QApplication& app_;
    QString fileToOpen_;
    std::unique_ptr<MainWindow> mainVelaForm_;
    std::unique_ptr<DebugInfoDialog> debugInfoDialog_;
};
