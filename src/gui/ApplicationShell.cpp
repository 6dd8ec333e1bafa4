#include "gui/ApplicationShell.h"

#include <QApplication>
#include <QTimer>

#include "gui/DebugInfoDialog.h"
#include "gui/MainWindow.h"
#include "gui/MessageBoxes.h"

QtApplicationShell::QtApplicationShell(QApplication& app, QString fileToOpen)
    : app_(app), fileToOpen_(std::move(fileToOpen)) {}

QtApplicationShell::~QtApplicationShell() = default;

void QtApplicationShell::SetApplicationTitle(const std::string& /*title*/) {
    // Not Qt's application display name: Qt would append it to every window's
    // title on Linux. The desktop names the program from its desktop entry,
    // found through the window class ("kvrprog"), and the task bar shows each
    // window's own caption.
}

void QtApplicationShell::CreateMainWindow() {
    mainVelaForm_ = std::make_unique<MainWindow>();
    mainVelaForm_->show();
    if (fileToOpen_.isEmpty()) return;
    // Inside the event loop, where a failed open is reported and the program goes on.
    QTimer::singleShot(0, mainVelaForm_.get(),
                       [this] { mainVelaForm_->OpenFileFromCommandLine(fileToOpen_); });
}

void QtApplicationShell::CreateDebugWindow(const kvr::DebugWindow& window) {
    debugInfoDialog_ = std::make_unique<DebugInfoDialog>(window);
}

void QtApplicationShell::RunEventLoop() {
    QApplication::setQuitOnLastWindowClosed(true);
    app_.exec();
}

void QtApplicationShell::ReportError(const std::string& message) {
    kvr::ShowMessageBox(nullptr, kvr::MessageKind::Error, message, kvr::MessageButtons::Ok);
}
