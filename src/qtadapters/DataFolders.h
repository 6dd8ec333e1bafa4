#pragma once
// The places on disk that the programs keep for the user, from the platform's
// conventions. kvrprog and kvrtool share them.

#include <filesystem>

namespace kvr {

// The backups of repeaters' configurations, kept before each Program.
std::filesystem::path DefaultBackupFolder();

// The history of every transfer with a named site, beside the backups.
std::filesystem::path DefaultHistoryFolder();

// The traces of the last transfers, for a problem report.
std::filesystem::path DefaultTraceFolder();

// The settings file KVR.cfg (the remembered COM port), made on first write.
std::filesystem::path DefaultSettingsFolder();

}  // namespace kvr
