/*
 * Keeps a transfer history in two subfolders of one folder: images stored once each under their
 * content hash, and entries stored as one file each under a fresh time-plus-random name. Record
 * creates each entry file atomically and tries new names until one is free. Entries reads every
 * ".entry" file, reports unreadable ones as warnings, filters by site and sorts newest first;
 * Sites and LastHeld rely on that order. Image hashes the bytes it reads again, so a damaged or
 * swapped file is rejected rather than returned.
 */
#include "link/HistoryStore.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <random>
#include <sstream>

#include "image/AtomicFileWriter.h"
#include "image/ContentHash.h"
#include "image/FileError.h"
#include "image/ImageFile.h"
#include "image/Utf8Path.h"

namespace kvr {

namespace fs = std::filesystem;

namespace {

constexpr const char* kEntryExtension = ".entry";
// Enough tries to find a free entry name even with many programs recording.
constexpr int kNameTries = 100;

// The image's bytes as a string, the form ContentHash and the comparison with a kept file take.
std::string AsBytes(const RepeaterImage& image) {
    return std::string(image.begin(), image.end());
}

void CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw FileError("Cannot create the folder '" + Utf8FromPath(folder) +
                        "': " + error.message() + ".");
}

// "<microseconds since 1970, 17 digits>-<8 random hex digits>.entry": in the
// order written (entries of the same second keep it), and free of another
// program's entry of the same moment.
std::string EntryFileName() {
    // One generator per thread, seeded once, so concurrent threads never share its state.
    static thread_local std::mt19937 random{std::random_device{}()};
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::ostringstream name;
    // Seventeen zero-padded digits make names sort as text in time order; the '0' fill stays set,
    // so the 32-bit random part is always eight hex digits.
    name << std::setw(17) << std::setfill('0') << now << '-' << std::hex << std::setw(8)
         << (random() & 0xffffffffu) << kEntryExtension;
    return name.str();
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, or a read that fails midway, gives nullopt; an empty file
    // gives an empty string.
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

std::string HistoryStore::KeepImage(const RepeaterImage& image) const {
    const std::string bytes = AsBytes(image);
    // Equal images hash alike and so share one file, which makes keeping the same content twice
    // cost nothing.
    const std::string name = ContentHash(bytes);
    const fs::path path = ImagesFolder() / (name + ".rpt");
    CreateFolder(ImagesFolder());
    // A file of that name with other bytes was damaged: it is written anew,
    // as it can only ever hold this content.
    const auto kept = ReadWholeFile(path);
    if (kept && *kept == bytes) return name;
    if (kept)
        WriteImageFile(Utf8FromPath(path), image);
    else
        CreateImageFile(Utf8FromPath(path), image);  // false: another program kept it meanwhile
    // The name is returned whether this call wrote the file or found it already correct.
    return name;
}

std::string HistoryStore::Record(const HistoryEntry& entry) const {
    CreateFolder(EntriesFolder());
    const std::string text = FormatHistoryEntry(entry);
    // Each try draws a new name; a false return from the atomic create moves on, and after 100
    // failures FileError is thrown.
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string name = EntryFileName();
        if (CreateFileAtomically(Utf8FromPath(EntriesFolder() / name), text)) return name;
    }
    throw FileError("Cannot create an entry in the history folder '" +
                    Utf8FromPath(EntriesFolder()) + "': every name tried is taken.");
}

HistoryListing HistoryStore::Entries(const std::string& site) const {
    HistoryListing listing;
    std::error_code error;
    fs::directory_iterator files(EntriesFolder(), error);
    if (error) return listing;  // no history yet
    for (const fs::directory_entry& file : files) {
        if (file.path().extension() != kEntryExtension) continue;
        const auto text = ReadWholeFile(file.path());
        // A file that cannot be read and one that cannot be parsed are treated alike.
        auto entry = text ? ParseHistoryEntry(*text) : std::nullopt;
        if (!entry) {
            listing.warnings.push_back("The history entry '" + Utf8FromPath(file.path()) +
                                       "' cannot be read; it is left out.");
            continue;
        }
        // An empty site lists every entry.
        if (!site.empty() && entry->site != site) continue;
        // The real file name is stored on the entry and breaks ties between equal times.
        entry->fileName = Utf8FromPath(file.path().filename());
        listing.entries.push_back(std::move(*entry));
    }
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const HistoryEntry& a, const HistoryEntry& b) {
                  // Two entries of time 10 sort by file name descending; names begin with the
                  // microsecond stamp, so the one written later comes first.
                  if (a.time != b.time) return a.time > b.time;
                  return a.fileName > b.fileName;
              });
    // Sorted so the warnings come out in the same order whatever order the folder yields its files
    // in.
    std::sort(listing.warnings.begin(), listing.warnings.end());
    return listing;
}

std::vector<std::string> HistoryStore::Sites() const {
    std::vector<std::string> sites;
    // Entries come newest first, so each site's first appearance is its latest use, and that is
    // its place in the list.
    for (const HistoryEntry& entry : Entries().entries)
        if (std::find(sites.begin(), sites.end(), entry.site) == sites.end())
            sites.push_back(entry.site);
    return sites;
}

std::optional<HistoryEntry> HistoryStore::LastHeld(const std::string& site) const {
    for (HistoryEntry& entry : Entries(site).entries) {
        // A newer entry whose held state is unknown ends the search: an older holding can no
        // longer be trusted.
        if (entry.held == kHeldUnknown) return std::nullopt;
        if (!entry.held.empty()) return std::move(entry);
    }
    return std::nullopt;
}

RepeaterImage HistoryStore::Image(const std::string& contentName) const {
    const fs::path path = ImagesFolder() / (contentName + ".rpt");
    const RepeaterImage image = ReadImageFile(Utf8FromPath(path));
    if (ContentHash(AsBytes(image)) != contentName)
        throw FileError("The history's image '" + Utf8FromPath(path) + "' is damaged.");
    return image;
}

}  // namespace kvr
