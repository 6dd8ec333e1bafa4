#include "qtadapters/DataFolders.h"

#include <QStandardPaths>

namespace kvr {

namespace {

std::filesystem::path UsersDataFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#ifdef _WIN32
    return std::filesystem::path(data.toStdWString());
#else
    return std::filesystem::path(data.toLocal8Bit().toStdString());
#endif
}

}  // namespace

std::filesystem::path DefaultBackupFolder() {
    return UsersDataFolder() / "backups";
}

std::filesystem::path DefaultSettingsFolder() {
    return UsersDataFolder();
}

}  // namespace kvr
