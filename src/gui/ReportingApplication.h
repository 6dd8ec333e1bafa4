#pragma once
// The application object: an error that escapes an event handler is shown in a
// message box and the program goes on, as the platform's standard error report.

#include <QApplication>

class ReportingApplication : public QApplication {
    Q_OBJECT

  public:
    ReportingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};
