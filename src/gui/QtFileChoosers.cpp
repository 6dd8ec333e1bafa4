/*
 * Forwards the open, save and backup choosers to the shared file dialogs over the main window; the
 * boolean passed to ChooseFile picks save over open.
 */
#include "gui/QtFileChoosers.h"

#include "gui/BackupChooser.h"
#include "gui/FileDialogs.h"

std::optional<std::string> QtFileChoosers::ChooseFileToOpen(const kvr::FileChooser& chooser) {
    return kvr::ChooseFile(parent_, chooser, false);
}

std::optional<std::string> QtFileChoosers::ChooseFileToSave(const kvr::FileChooser& chooser) {
    return kvr::ChooseFile(parent_, chooser, true);
}

std::optional<std::string> QtFileChoosers::ChooseBackup(
    const std::vector<kvr::BackupEntry>& backups) {
    return kvr::ChooseBackupToRestore(parent_, backups);
}
