#pragma once
// Reading a file from a folder that other people or programs can write into
// (the history, the traces): only a regular file of its own is read, never
// what a symbolic link leads to, a pipe that would wait for a writer, or a
// device that never ends, and never more than such a file can sanely hold.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "files/FileError.h"

namespace kvr {

// The whole of `file` when it is a regular file of at most `maxSize` bytes.
// Throws FileError "Cannot read '<path>': <reason>." otherwise: it is a
// symbolic link, a folder, a pipe or a device, larger than `maxSize` bytes, or
// cannot be opened or read. Nothing is opened that could block.
std::string ReadRegularFile(const std::filesystem::path& file, std::size_t maxSize);
// The same without throwing: nothing, and the reason in `why` ("it is a
// folder, not a file"), when it cannot be read.
std::optional<std::string> TryReadRegularFile(const std::filesystem::path& file,
                                              std::size_t maxSize, std::string& why);

}  // namespace kvr
