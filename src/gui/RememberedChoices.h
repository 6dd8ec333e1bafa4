#pragma once
// The windows' remembered choices (the port box's device, the safety check
// boxes), kept under the program's own name: ~/.config/kvrprog/kvrprog.conf on
// Linux, HKEY_CURRENT_USER\Software\kvrprog\kvrprog on Windows. Qt's default
// place is named after an organisation, which the program does not set (its data
// folders are named after the program alone), so it would read "Unknown Organization".

#include <QCoreApplication>
#include <QSettings>

class RememberedChoices : public QSettings {
  public:
    RememberedChoices()
        : QSettings(QSettings::UserScope, QCoreApplication::applicationName(),
                    QCoreApplication::applicationName()) {}
};
