/*
 * Reads a CSV or text listing into one string. Folders and non-regular files are refused before
 * opening, and the text is capped at kLargestListingBytes.
 */
#include "image/ListingFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "files/Utf8Path.h"
#include "model/CsvListing.h"

namespace kvr {

std::string ReadListingFile(const std::string& path) {
    const std::filesystem::path file = PathFromUtf8(path);
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        throw FileError("Cannot open '" + path + "': it is a folder, not a file.");
    if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error))
        throw FileError("Cannot open '" + path + "': it is not a regular file.");
    // errno is cleared so that a failed open which sets no errno reports no reason rather than a
    // stale one.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        throw FileError("Cannot open '" + path + "': " +
                        (errno != 0 ? std::strerror(errno) : "the system gave no reason") + ".");
    }
    std::string text;
    char buffer[4096];
    // read fails on the last partial chunk, but gcount still holds its byte count, so those bytes
    // are appended before the loop ends.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Also the bound for a file that never ends.
        if (text.size() > kLargestListingBytes)
            throw FileError("'" + path + "' is too large for a CSV listing of a configuration.");
    }
    // End of file sets failbit, which is expected here; only badbit means a read error.
    if (in.bad()) throw FileError("Cannot read '" + path + "'.");
    return text;
}

}  // namespace kvr
