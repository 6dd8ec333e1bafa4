#pragma once
// .rpt files on disk. Paths are UTF-8 text (see Utf8Path.h).

#include <string>

#include "files/AtomicFileWriter.h"
#include "files/FileError.h"
#include "image/RepeaterImage.h"

namespace kvr {

// The first 12544 bytes of a .rpt file; a shorter file is an error naming its
// size. Anything but a regular file (a folder, a pipe, a device) is refused
// before it is opened, so that it can neither hang nor feed endless bytes.
RepeaterImage ReadImageFile(const std::string& path);

// The image as a .rpt file, written atomically.
void WriteImageFile(const std::string& path, const RepeaterImage& image);

// The image as the new .rpt file `path`, written atomically; false, with
// nothing changed, when something has that name. Throws FileError.
bool CreateImageFile(const std::string& path, const RepeaterImage& image);

}  // namespace kvr
