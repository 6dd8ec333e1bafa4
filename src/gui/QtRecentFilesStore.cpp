/*
 * Stores the recent-file list as one string list under kKey, converting each path with ToPath and
 * FromPath. A missing key reads as an empty list, and each save replaces the whole list.
 */
#include "gui/QtRecentFilesStore.h"

#include <QStringList>

#include "gui/MessageBoxes.h"
#include "gui/RememberedChoices.h"

std::vector<std::string> QtRecentFilesStore::KeptRecentFiles() const {
    std::vector<std::string> paths;
    for (const QString& path : RememberedChoices().value(QString::fromLatin1(kKey)).toStringList())
        paths.push_back(kvr::ToPath(path));
    return paths;
}

void QtRecentFilesStore::KeepRecentFiles(const std::vector<std::string>& paths) {
    QStringList kept;
    for (const std::string& path : paths) kept << kvr::FromPath(path);
    RememberedChoices().setValue(QString::fromLatin1(kKey), kept);
}
