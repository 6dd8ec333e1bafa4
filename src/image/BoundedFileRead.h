#pragma once
// Reads a file from a folder that other people or programs can write into,
// treating whatever has the name as untrusted: only a regular file is read (a
// symbolic link is not followed, a pipe never waited on), and only when it
// holds no more than such a file can sanely hold.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace kvr {

struct BoundedRead {
    std::optional<std::string> bytes;  // the whole file, when it could be read
    std::string problem;               // else why not: "it is a folder, not a file"
};

BoundedRead ReadRegularFileBounded(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace kvr
