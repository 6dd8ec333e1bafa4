/*
 * Wraps every event dispatch so that an exception thrown by a handler shows an error box over the
 * top window, with what() or a generic line, and the event is then reported as unhandled.
 */
#include "gui/ReportingApplication.h"

#include <exception>

#include "gui/MessageBoxes.h"

bool ReportingApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        kvr::ShowMessageBox(kvr::TopWindow(), kvr::MessageKind::Error, error.what(),
                            kvr::MessageButtons::Ok);
    } catch (...) {
        kvr::ShowMessageBox(kvr::TopWindow(), kvr::MessageKind::Error,
                            "An unexpected error occurred.", kvr::MessageButtons::Ok);
    }
    return false;
}
