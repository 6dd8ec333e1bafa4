#pragma once
// A CSV or text listing read whole from disk, for import. Paths are UTF-8.

#include <string>

#include "files/FileError.h"

namespace kvr {

// The file's bytes. A folder, a device or a file far larger than any listing of
// a configuration is refused with a FileError, as is a file that cannot be read.
std::string ReadListingFile(const std::string& path);

}  // namespace kvr
