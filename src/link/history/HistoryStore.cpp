#include "link/history/HistoryStore.h"

#include <algorithm>
#include <iomanip>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "files/AtomicFileWriter.h"
#include "files/FileError.h"
#include "files/RegularFileRead.h"
#include "files/Utf8Path.h"
#include "image/ContentHash.h"
#include "image/ImageFile.h"

namespace kvr {

namespace fs = std::filesystem;

namespace {

constexpr const char* kEntryExtension = ".entry";
// Enough tries to find a free entry name even with many programs recording.
constexpr int kNameTries = 100;
// "r<recording number, 12 digits>-<8 random hex digits>.entry": the number is
// one more than the highest in the folder, the random part keeps two programs
// recording at once apart (the same number, then ordered by name).
constexpr char kRecordedPrefix = 'r';
constexpr int kRecordedDigits = 12;
// Earlier names: "<microseconds since 1970, 17 digits>-<8 hex digits>.entry".
constexpr std::size_t kClockDigits = 17;
constexpr std::size_t kMaxNumberDigits = 18;  // fits std::uint64_t with room for one more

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

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Where an entry's file name puts it among the others: the names this store
// writes after the clock-named ones of earlier versions, those after any
// other name (a file copied in by hand).
struct EntryOrder {
    enum Kind { Unknown, ClockNamed, Recorded } kind = Unknown;
    std::uint64_t number = 0;  // the recording number of a Recorded name
    std::string name;

    bool operator<(const EntryOrder& other) const {
        return std::tie(kind, number, name) < std::tie(other.kind, other.number, other.name);
    }
};

EntryOrder OrderOf(const std::string& name) {
    EntryOrder order;
    order.name = name;
    const std::size_t dash = name.find('-');
    if (dash == std::string::npos) return order;
    if (name[0] == kRecordedPrefix) {
        const std::string digits = name.substr(1, dash - 1);
        if (!AllDigits(digits) || digits.size() > kMaxNumberDigits) return order;
        order.kind = EntryOrder::Recorded;
        order.number = std::stoull(digits);
    } else if (dash == kClockDigits && AllDigits(name.substr(0, dash))) {
        order.kind = EntryOrder::ClockNamed;
    }
    return order;
}

std::string EntryFileName(std::uint64_t number) {
    static thread_local std::mt19937 random{std::random_device{}()};
    std::ostringstream name;
    name << kRecordedPrefix << std::setw(kRecordedDigits) << std::setfill('0') << number << '-'
         << std::hex << std::setw(8) << (random() & 0xffffffffu) << kEntryExtension;
    return name.str();
}

// A regular file under `path`, not one a symbolic link leads to.
bool IsRegularFileName(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() == fs::file_type::regular;
}

}  // namespace

struct HistoryStore::Scan {
    struct Found {
        EntryOrder order;
        std::optional<HistoryEntry> entry;  // nothing when it could not be read
        bool regular = false;               // a regular file, though perhaps unreadable
        std::string warning;
    };
    std::vector<Found> found;  // the last recorded first
    std::string folderError;   // why the entries could not be listed
};

HistoryStore::Scan HistoryStore::ScanEntries() const {
    Scan scan;
    std::error_code error;
    fs::directory_iterator files(EntriesFolder(), error);
    if (error == std::errc::no_such_file_or_directory) return scan;  // no history yet
    for (; !error && files != fs::directory_iterator(); files.increment(error)) {
        const fs::path path = files->path();
        if (path.extension() != kEntryExtension) continue;
        Scan::Found found;
        found.order = OrderOf(Utf8FromPath(path.filename()));
        found.regular = IsRegularFileName(path);
        try {
            found.entry = ParseHistoryEntry(ReadRegularFile(path, kMaxEntrySize));
            if (!found.entry)
                found.warning = "The history entry '" + Utf8FromPath(path) +
                                "' cannot be read; it is left out.";
        } catch (const FileError& failure) {
            found.warning = std::string(failure.what()) + " It is left out of the history.";
        }
        if (found.entry) found.entry->fileName = found.order.name;
        scan.found.push_back(std::move(found));
    }
    if (error)
        scan.folderError = "Cannot list the history folder '" + Utf8FromPath(EntriesFolder()) +
                           "': " + error.message() + ".";
    std::sort(scan.found.begin(), scan.found.end(),
              [](const Scan::Found& a, const Scan::Found& b) { return b.order < a.order; });
    return scan;
}

std::string HistoryStore::KeepImage(const RepeaterImage& image) const {
    const std::string bytes = AsBytes(image);
    const std::string name = ContentHash(bytes);
    const fs::path path = ImagesFolder() / (name + ".rpt");
    CreateFolder(ImagesFolder());
    if (CreateImageFile(Utf8FromPath(path), image)) return name;
    // Something has the name: this content, kept before, or a damaged file,
    // a link or anything else, which is replaced by a new file, as that name
    // can only ever hold this content.
    try {
        if (ReadRegularFile(path, kImageSize) == bytes) return name;
    } catch (const FileError&) {
        // not a regular file of its own: replaced below
    }
    ReplaceNameAtomically(Utf8FromPath(path), bytes);
    return name;
}

std::string HistoryStore::Record(const HistoryEntry& entry) const {
    CreateFolder(EntriesFolder());
    const std::string text = FormatHistoryEntry(entry);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        // Looked at anew each time: another program may have recorded meanwhile.
        std::uint64_t highest = 0;
        std::error_code error;
        fs::directory_iterator files(EntriesFolder(), error);
        for (; !error && files != fs::directory_iterator(); files.increment(error)) {
            const EntryOrder order = OrderOf(Utf8FromPath(files->path().filename()));
            if (order.kind == EntryOrder::Recorded) highest = std::max(highest, order.number);
        }
        if (error)
            throw FileError("Cannot list the history folder '" + Utf8FromPath(EntriesFolder()) +
                            "': " + error.message() + ".");
        // A number at the end of the range is shared; the names keep them apart.
        const std::uint64_t next =
            highest < std::uint64_t{999999999999999999} ? highest + 1 : highest;
        const std::string name = EntryFileName(next);
        if (CreateFileAtomically(Utf8FromPath(EntriesFolder() / name), text)) return name;
    }
    throw FileError("Cannot create an entry in the history folder '" +
                    Utf8FromPath(EntriesFolder()) + "': every name tried is taken.");
}

HistoryListing HistoryStore::Entries(const std::string& site) const {
    HistoryListing listing;
    Scan scan = ScanEntries();
    if (!scan.folderError.empty()) listing.warnings.push_back(scan.folderError);
    for (Scan::Found& found : scan.found) {
        if (!found.entry) {
            listing.warnings.push_back(found.warning);
            continue;
        }
        if (!site.empty() && found.entry->site != site) continue;
        listing.entries.push_back(std::move(*found.entry));
    }
    return listing;
}

std::vector<std::string> HistoryStore::Sites() const {
    std::vector<std::string> sites;
    for (const HistoryEntry& entry : Entries().entries)
        if (std::find(sites.begin(), sites.end(), entry.site) == sites.end())
            sites.push_back(entry.site);
    return sites;
}

std::optional<HistoryEntry> HistoryStore::LastHeld(
    const std::string& site, std::vector<std::string>* unreadableSince) const {
    Scan scan = ScanEntries();
    if (!scan.folderError.empty()) throw FileError(scan.folderError);
    std::vector<std::string> unreadable;
    // A write's completion is recorded after its start: met first, it says
    // the start is no longer unfinished.
    std::set<std::string> completed;
    for (Scan::Found& found : scan.found) {
        if (!found.entry) {
            // Something that is no file at all was never an entry of ours.
            if (found.regular) unreadable.push_back(found.warning);
            continue;
        }
        HistoryEntry& entry = *found.entry;
        if (!entry.completes.empty()) completed.insert(entry.completes);
        if (entry.site != site) continue;
        if (entry.outcome == HistoryOutcome::Started && completed.count(entry.fileName) != 0)
            continue;
        if (entry.held.empty()) continue;
        if (unreadableSince) *unreadableSince = std::move(unreadable);
        return std::move(entry);
    }
    return std::nullopt;
}

RepeaterImage HistoryStore::Image(const std::string& contentName) const {
    const fs::path path = ImagesFolder() / (contentName + ".rpt");
    const std::string bytes = ReadRegularFile(path, kImageSize);
    if (bytes.size() != kImageSize || ContentHash(bytes) != contentName)
        throw FileError("The history's image '" + Utf8FromPath(path) + "' is damaged.");
    RepeaterImage image{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

}  // namespace kvr
