/*
 * Routes the commands' message boxes to ShowMessageBox over the main window; ReportError is simply
 * an Error box with only OK.
 */
#include "gui/QtMessages.h"

#include <QApplication>

#include "gui/MessageBoxes.h"

kvr::Answer QtMessages::ShowMessage(kvr::MessageKind kind, const std::string& text,
                                    kvr::MessageButtons buttons) {
    return kvr::ShowMessageBox(parent_, kind, text, buttons);
}

void QtMessages::Beep() {
    QApplication::beep();
}

void QtMessages::ReportError(const std::string& message) {
    kvr::ShowMessageBox(parent_, kvr::MessageKind::Error, message, kvr::MessageButtons::Ok);
}
