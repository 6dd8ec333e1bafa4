#pragma once
// The history of every transfer with a named site, kept beside the backups in
// the program's data folder: one small file per entry in "entries", written
// as a new file in one step so that two programs recording at once lose
// nothing, and every image once per distinct content in "images", named by
// its content. Nothing is ever deleted by the program.
//
// The folder may be shared, so every name in it is untrusted: only regular
// files are read (never through a symbolic link, never a pipe or a device),
// and no larger than such a file can be; only new files of our own are
// written, put in place by a rename that replaces a name, never a write
// through it. Entries are ordered by a recording number in their names, not
// by the clock of whichever computer recorded them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "image/RepeaterImage.h"
#include "link/history/HistoryEntry.h"

namespace kvr {

struct HistoryListing {
    std::vector<HistoryEntry> entries;  // the last recorded first
    // One line for each entry file that could not be read, which is left out,
    // and for anything else that has an entry's name (a folder, a link, a pipe).
    std::vector<std::string> warnings;
};

class HistoryStore {
  public:
    // Far more than any entry holds; a larger file is no entry of ours.
    static constexpr std::size_t kMaxEntrySize = 64 * 1024;

    explicit HistoryStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Path() const { return folder_; }

    // Keeps `image` unless the same content is kept already, creating the
    // folders; returns its content name. Throws FileError.
    std::string KeepImage(const RepeaterImage& image) const;

    // Writes `entry` as a new entry file, recorded after every entry there is;
    // returns that file's name. Throws FileError.
    std::string Record(const HistoryEntry& entry) const;

    // Every entry, or only `site`'s, the last recorded first, whatever their
    // times say. A history never written is empty. Throws no exception.
    HistoryListing Entries(const std::string& site = "") const;

    // The sites of the history, the one used last first.
    std::vector<std::string> Sites() const;

    // The newest entry of `site` that says what the repeater held when it
    // ended: known, or unknown after a write that stopped half-way or never
    // finished (a started write that a later entry completes is passed over);
    // nothing when there is none. Entries that did not say (a read that
    // failed) are passed over. Entry files recorded after it that
    // cannot be read (of any site: theirs is not known) are named, one
    // warning each, in `unreadableSince`; they are not looked for when the
    // site has no such entry. Throws FileError when the entries cannot be
    // listed at all.
    std::optional<HistoryEntry> LastHeld(const std::string& site,
                                         std::vector<std::string>* unreadableSince = nullptr) const;

    // The image kept under `contentName`; throws FileError when it is missing
    // or no longer has that content (or is no regular file).
    RepeaterImage Image(const std::string& contentName) const;

  private:
    struct Scan;
    // Every name with an entry's ending, in the order recorded, each read
    // when it can be.
    Scan ScanEntries() const;
    std::filesystem::path EntriesFolder() const { return folder_ / "entries"; }
    std::filesystem::path ImagesFolder() const { return folder_ / "images"; }

    std::filesystem::path folder_;
};

}  // namespace kvr
