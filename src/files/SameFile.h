#pragma once
// Whether two names lead to one file, so that an output never overwrites the
// input it is made from.

#include <filesystem>
#include <string>

namespace kvr {

// Whether the paths `a` and `b` (UTF-8 text, see Utf8Path.h) name the same
// existing file: the same device and file number, whatever symbolic or hard
// links lead there. False when either does not exist.
bool IsSameFile(const std::string& a, const std::string& b);

// Whether `path` (UTF-8), once its symbolic links are followed, lies inside the
// existing folder `folder` or is that folder, at any depth, however either is
// spelled. A path that does not exist yet counts by the folders it would be in.
bool IsInsideFolder(const std::string& path, const std::filesystem::path& folder);

}  // namespace kvr
