#include "image/ImageFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace kvr {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// The system's words for errno `error`; streams do not always set it.
std::string Reason(int error) {
    return error != 0 ? std::strerror(error) : "the system gave no reason";
}

std::string SizeText(std::size_t size) {
    return std::to_string(size) + (size == 1 ? " byte" : " bytes");
}

// A name beside the target that no other file has, so two writers never share it
// and a failure never touches the target itself.
fs::path TemporaryPathBeside(const fs::path& target) {
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            folder / ("." + target.filename().string() + "." + std::to_string(random()) + ".tmp");
        // When the folder cannot be searched, creating the file reports why.
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
    throw FileError("Cannot create a temporary file beside " + Quoted(target.string()) + ".");
}

// Writing through a symbolic link replaces the file it points to, not the link.
fs::path ResolveLink(const fs::path& target) {
    std::error_code ec;
    if (!fs::is_symlink(target, ec)) return target;
    const fs::path resolved = fs::weakly_canonical(target, ec);
    return ec ? target : resolved;
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

}  // namespace

RepeaterImage ReadImageFile(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        throw FileError("Cannot open " + Quoted(path) + ": it is a folder, not a file.");
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) throw FileError("Cannot open " + Quoted(path) + ": " + Reason(errno) + ".");

    RepeaterImage image{};
    errno = 0;
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) throw FileError("Cannot read " + Quoted(path) + ": " + Reason(errno) + ".");
    if (got < kImageSize) {
        throw FileError(Quoted(path) + " holds " + SizeText(got) + "; a configuration file holds " +
                        std::to_string(kImageSize) + ".");
    }
    return image;
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const fs::path target = ResolveLink(fs::path(path));
    const fs::path temporary = TemporaryPathBeside(target);
    const auto fail = [&](const std::string& what, const std::string& reason) {
        RemoveQuietly(temporary);
        throw FileError("Cannot " + what + " " + Quoted(path) + ": " + reason + ".");
    };

    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) fail("create", Reason(errno));
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("write", Reason(errno));
    errno = 0;
    out.flush();
    if (!out) fail("write", Reason(errno));
    errno = 0;
    out.close();
    if (out.fail()) fail("write", Reason(errno));

    // A replaced file keeps the permissions it had.
    std::error_code ec;
    const fs::file_status existing = fs::status(target, ec);
    if (!ec && fs::is_regular_file(existing))
        fs::permissions(temporary, existing.permissions(), fs::perm_options::replace, ec);

    fs::rename(temporary, target, ec);
    if (ec) fail("write", ec.message());
}

void WriteImageFile(const std::string& path, const RepeaterImage& image) {
    WriteFileAtomically(path, std::string(image.begin(), image.end()));
}

}  // namespace kvr
