#pragma once
// The folder where the configuration a repeater held is kept before a Program
// overwrites it: one .rpt file per backup, named after the repeater's model
// and the time, never deleted by the program.

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "image/RepeaterImage.h"

namespace kvr {

struct BackupEntry {
    std::string path;
    std::string model;  // the model's display name, from the file's header
    std::string when;   // "2026-12-15 07:45:12", local time, from the file name
};

class BackupFolder {
  public:
    explicit BackupFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Path() const { return folder_; }

    // Writes `image` atomically and flushed as "<model>-<YYYYMMDD-HHMMSS>.rpt"
    // (a second backup within the same second gets "-2", ... up to "-999"),
    // creating the folder; returns the file's path. Never replaces a file:
    // when every name is taken it throws FileError, as for any other failure.
    std::string Keep(const RepeaterImage& image, const std::string& model, std::time_t now) const;

    // Every backup in the folder, newest first; files that are not backups
    // are left out.
    std::vector<BackupEntry> List() const;

    // "KVR-A1" as a file name part: letters, digits, '-' and '_' only.
    static std::string FileNamePart(const std::string& model);

  private:
    std::filesystem::path folder_;
};

}  // namespace kvr
