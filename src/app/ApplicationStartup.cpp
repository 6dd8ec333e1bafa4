/*
 * Drives the shell's start-up steps in order; a std::exception from any of them, event loop
 * included, is reported and 0 still returned.
 */
#include "app/ApplicationStartup.h"

#include <exception>

#include "app/MainWindowState.h"

namespace kvr {

int RunApplication(ApplicationShell& shell) {
    try {
        shell.SetApplicationTitle(Titles::ApplicationTitle);
        shell.CreateMainWindow();
        const DebugWindow debugWindow;
        shell.CreateDebugWindow(debugWindow);
        shell.RunEventLoop();
    } catch (const std::exception& error) {
        shell.ReportError(error.what());
    }
    return 0;
}

}  // namespace kvr
