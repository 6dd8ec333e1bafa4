// GoogleTest with one QApplication for every test; the windows draw offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings and backups of the tests stay out of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    // CTest runs the cases side by side, each in a process of its own: each
    // keeps its remembered choices (the port box's device, the recent files)
    // to itself, so no case reads what another just chose.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
