#pragma once
// The program's start-up order, independent of the window system: application
// title, main window, debug window, event loop; an error that escapes is shown
// and the program ends normally.

#include <string>

#include "app/AboutBox.h"

namespace kvr {

// What start-up needs from the program's main (Qt).
class ApplicationShell {
  public:
    virtual ~ApplicationShell() = default;
    virtual void SetApplicationTitle(const std::string& title) = 0;
    // Builds the main window and its controller, which clears its workspace.
    virtual void CreateMainWindow() = 0;
    // The debug window exists from start-up on; nothing shows it.
    virtual void CreateDebugWindow(const DebugWindow& window) = 0;
    // Returns when the main window has closed.
    virtual void RunEventLoop() = 0;
    // The platform's standard error report.
    virtual void ReportError(const std::string& message) = 0;
};

// Runs the program; the exit status (0, also after a reported error).
int RunApplication(ApplicationShell& shell);

}  // namespace kvr
