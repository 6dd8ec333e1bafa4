#pragma once
// Whether two names lead to one file, so that an output never overwrites the
// input it is made from.

#include <string>

namespace kvr {

// Whether the paths `a` and `b` (UTF-8 text, see Utf8Path.h) name the same
// existing file: the same device and file number, whatever symbolic or hard
// links lead there. False when either does not exist.
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace kvr
