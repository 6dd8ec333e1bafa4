#pragma once
// The history of every transfer with a named site, kept beside the backups in
// the program's data folder: one small file per entry in "entries", written
// as a new file in one step so that two programs recording at once lose
// nothing, and every image once per distinct content in "images", named by
// its content. Nothing is ever deleted by the program.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "image/RepeaterImage.h"
#include "link/HistoryEntry.h"

namespace kvr {

struct HistoryListing {
    std::vector<HistoryEntry> entries;  // newest first
    // One line for each entry file that could not be read, which is left out.
    std::vector<std::string> warnings;
};

class HistoryStore {
  public:
    explicit HistoryStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Path() const { return folder_; }

    // Keeps `image` unless the same content is kept already, creating the
    // folders; returns its content name. Throws FileError.
    std::string KeepImage(const RepeaterImage& image) const;

    // Writes `entry` as a new entry file; returns that file's name. Throws
    // FileError.
    std::string Record(const HistoryEntry& entry) const;

    // Every entry, or only `site`'s, newest first (entries of the same second
    // in the order they were written). A history never written is empty.
    HistoryListing Entries(const std::string& site = "") const;

    // The sites of the history, the one used last first.
    std::vector<std::string> Sites() const;

    // The newest entry of `site` that knows what the repeater held when it
    // ended; nothing when there is none, or when a later write stopped
    // half-way (then nobody knows what it holds). Entries that did not say
    // (a read that failed) are passed over.
    std::optional<HistoryEntry> LastHeld(const std::string& site) const;

    // The image kept under `contentName`; throws FileError when it is missing
    // or no longer has that content.
    RepeaterImage Image(const std::string& contentName) const;

  private:
    std::filesystem::path EntriesFolder() const { return folder_ / "entries"; }
    std::filesystem::path ImagesFolder() const { return folder_ / "images"; }

    std::filesystem::path folder_;
};

}  // namespace kvr
