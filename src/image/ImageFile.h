#pragma once
// .rpt files and other output files on disk.

#include <stdexcept>
#include <string>

#include "image/RepeaterImage.h"

namespace kvr {

// A file that cannot be opened, is too short, or cannot be written. The message
// names the file and says what went wrong.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first 12544 bytes of a .rpt file; a shorter file is an error naming its size.
RepeaterImage ReadImageFile(const std::string& path);

// Writes `bytes` as the whole file: into a temporary file in the same folder,
// then renamed over `path`, so a failure never leaves a partial file or damages
// the one that was there.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

// The image as a .rpt file, written atomically.
void WriteImageFile(const std::string& path, const RepeaterImage& image);

}  // namespace kvr
