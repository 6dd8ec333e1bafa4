#include "link/history/BackupFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "files/Utf8Path.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"
#include "model/RepeaterSystem.h"
#include "model/ValueTables.h"

namespace kvr {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
// The most backups within one second: "-2" to "-999" after the stamp.
constexpr int kLastNumber = 999;

// The first folder on the way to `folder` that is a symbolic link to nothing,
// or an empty path.
fs::path DanglingLinkOn(const fs::path& folder) {
    fs::path step;
    for (const fs::path& part : folder) {
        step /= part;
        std::error_code ignored;
        if (fs::is_symlink(fs::symlink_status(step, ignored)) && !fs::exists(step, ignored))
            return step;
    }
    return {};
}

std::string Stamp(std::time_t now) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool IsStamp(const std::string& text) {
    if (text.size() != kStampLength || text[8] != '-') return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 8 && std::isdigit(static_cast<unsigned char>(text[i])) == 0) return false;
    return true;
}

// "20261215-074512" as "2026-12-15 07:45:12".
std::string ShownStamp(const std::string& stamp) {
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
           stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

// The stamp of a backup's file name ("KVR-A1-20261215-074512-2.rpt"), or "".
std::string StampOf(const std::string& stem) {
    std::string base = stem;
    // A second backup within one second carries "-N" after the stamp.
    const std::size_t dash = base.rfind('-');
    if (dash != std::string::npos && dash + 1 < base.size() &&
        std::all_of(base.begin() + static_cast<std::ptrdiff_t>(dash + 1), base.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }) &&
        base.size() - dash - 1 < 4) {
        base.resize(dash);
    }
    if (base.size() < kStampLength) return "";
    const std::string stamp = base.substr(base.size() - kStampLength);
    return IsStamp(stamp) ? stamp : "";
}

}  // namespace

std::string BackupFolder::FileNamePart(const std::string& model) {
    std::string part;
    for (char c : model) {
        const auto byte = static_cast<unsigned char>(c);
        part += std::isalnum(byte) != 0 || c == '-' || c == '_' ? c : '_';
    }
    return part.empty() ? "repeater" : part;
}

std::string BackupFolder::Keep(const RepeaterImage& image, const std::string& model,
                               std::time_t now) const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) {
        // create_directories only says "File exists" of a link to nothing.
        const fs::path dangling = DanglingLinkOn(folder_);
        if (!dangling.empty()) {
            const std::string link = "'" + Utf8FromPath(dangling) + "' is a symbolic link to '" +
                                     Utf8FromPath(fs::read_symlink(dangling, error)) +
                                     "', which does not exist.";
            throw FileError(dangling == folder_ ? "The backup folder " + link
                                                : "The backup folder '" + Utf8FromPath(folder_) +
                                                      "' cannot be made: " + link);
        }
        throw FileError("Cannot create the backup folder '" + Utf8FromPath(folder_) +
                        "': " + error.message() + ".");
    }
    const std::string base = FileNamePart(ModelDisplayNameOrProg(model)) + "-" + Stamp(now);
    for (int n = 1; n <= kLastNumber; ++n) {
        const fs::path path =
            folder_ / (base + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".rpt");
        // Names that are taken are passed over without writing; a name taken
        // meanwhile by someone else is found by the write, which replaces nothing.
        // A name that cannot be looked at is left to the write, which says why.
        if (fs::exists(fs::symlink_status(path, error))) continue;
        if (CreateImageFile(Utf8FromPath(path), image)) return Utf8FromPath(path);
    }
    throw FileError("Cannot keep the backup in '" + Utf8FromPath(folder_) + "': every name from '" +
                    base + ".rpt' to '" + base + "-" + std::to_string(kLastNumber) +
                    ".rpt' is taken.");
}

std::vector<BackupEntry> BackupFolder::List() const {
    struct Found {
        std::string stamp;
        BackupEntry entry;
    };
    std::vector<Found> found;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        std::error_code statError;
        if (path.extension() != ".rpt" || !it->is_regular_file(statError)) continue;
        const std::string stamp = StampOf(Utf8FromPath(path.stem()));
        if (stamp.empty()) continue;
        RepeaterSystem system;
        system.Reset();
        try {
            DecodeImage(system, ReadImageFile(Utf8FromPath(path)));
        } catch (const std::exception&) {
            continue;  // not a configuration: not ours
        }
        found.push_back(
            {stamp,
             {Utf8FromPath(path), ModelDisplayNameOrProg(system.Model()), ShownStamp(stamp)}});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.entry.path > b.entry.path;
    });
    std::vector<BackupEntry> entries;
    for (Found& f : found) entries.push_back(std::move(f.entry));
    return entries;
}

}  // namespace kvr
