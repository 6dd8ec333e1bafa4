/*
 * Reads and writes .rpt image files. ReadImageFile checks what kind of object the path names
 * before opening it, reads the image bytes, and turns every failure into a FileError whose message
 * quotes the path. The two writers hand the image bytes as a string to the atomic file helpers.
 */
#include "image/ImageFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "files/Utf8Path.h"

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

}  // namespace

RepeaterImage ReadImageFile(const std::string& path) {
    const fs::path file = PathFromUtf8(path);
    std::error_code ec;
    // The error_code overloads keep a failed status check from throwing; such a path is left for
    // the open to report.
    if (fs::is_directory(file, ec))
        throw FileError("Cannot open " + Quoted(path) + ": it is a folder, not a file.");
    // Opening a pipe would wait for a writer; a device may never end.
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
        throw FileError("Cannot open " + Quoted(path) + ": it is not a regular file.");
    // errno is cleared so that Reason can tell when a failed stream set no error.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) throw FileError("Cannot open " + Quoted(path) + ": " + Reason(errno) + ".");

    RepeaterImage image{};
    errno = 0;
    // A single read of image.size() bytes is made, so any bytes beyond that in a longer file are
    // never read.
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) throw FileError("Cannot read " + Quoted(path) + ": " + Reason(errno) + ".");
    // Only a short read fails here; a longer file is accepted and its tail ignored.
    if (got < kImageSize) {
        throw FileError(Quoted(path) + " holds " + SizeText(got) + "; a configuration file holds " +
                        std::to_string(kImageSize) + ".");
    }
    return image;
}

void WriteImageFile(const std::string& path, const RepeaterImage& image) {
    WriteFileAtomically(path, std::string(image.begin(), image.end()));
}

bool CreateImageFile(const std::string& path, const RepeaterImage& image) {
    return CreateFileAtomically(path, std::string(image.begin(), image.end()));
}

}  // namespace kvr
