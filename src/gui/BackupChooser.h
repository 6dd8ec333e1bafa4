#pragma once
// Repeater > Restore Backup...: the backups kept before earlier Programs,
// newest first, with the repeater's model and the time each was kept.

#include <optional>
#include <string>
#include <vector>

#include "link/history/BackupFolder.h"

class QWidget;

namespace kvr {

// The path of the backup the operator picks, or nothing when cancelled.
std::optional<std::string> ChooseBackupToRestore(QWidget* parent,
                                                 const std::vector<BackupEntry>& backups);

}  // namespace kvr
