#include "qtadapters/DataFolders.h"

#include <QStandardPaths>

namespace kvr {

std::filesystem::path DefaultBackupFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#ifdef _WIN32
    return std::filesystem::path(data.toStdWString()) / "backups";
#else
    return std::filesystem::path(data.toLocal8Bit().toStdString()) / "backups";
#endif
}

}  // namespace kvr
