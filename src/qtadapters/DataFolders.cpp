#include "qtadapters/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kvr {

namespace {

QString AppDataFolder() {
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#if !defined(_WIN32) && !defined(__APPLE__)
    // The XDG rule: a relative XDG_DATA_HOME is ignored, as if unset. Qt takes
    // it relative to the current folder, so backups would follow the folder
    // the program happens to be started in.
    const QString xdgDataHome = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    if (!xdgDataHome.isEmpty() && QDir::isRelativePath(xdgDataHome)) {
        data = QDir::homePath() + QStringLiteral("/.local/share");
        // The program's own folder in it, as Qt names it.
        for (const QString& name :
             {QCoreApplication::organizationName(), QCoreApplication::applicationName()}) {
            if (!name.isEmpty()) data += QLatin1Char('/') + name;
        }
    }
#endif
    return data;
}

std::filesystem::path UsersDataFolder() {
    const QString data = AppDataFolder();
#ifdef _WIN32
    // Qt answers with "/"; the backups' paths, shown in messages, take the
    // platform's own separators throughout.
    return std::filesystem::path(QDir::toNativeSeparators(data).toStdWString());
#else
    return std::filesystem::path(data.toLocal8Bit().toStdString());
#endif
}

}  // namespace

std::filesystem::path DefaultBackupFolder() {
    return UsersDataFolder() / "backups";
}

std::filesystem::path DefaultHistoryFolder() {
    return UsersDataFolder() / "history";
}

std::filesystem::path DefaultTraceFolder() {
    return UsersDataFolder() / "traces";
}

std::filesystem::path DefaultSettingsFolder() {
    return UsersDataFolder();
}

}  // namespace kvr
