/*
 * Compares two UTF-8 paths by file identity, counting any error, such as a missing path, as
 * different.
 */
#include "image/SameFile.h"

#include <filesystem>
#include <system_error>

#include "image/Utf8Path.h"

namespace kvr {

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(PathFromUtf8(a), PathFromUtf8(b), ec);
    return !ec && same;
}

}  // namespace kvr
