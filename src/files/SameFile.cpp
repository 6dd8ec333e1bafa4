#include "files/SameFile.h"

#include <filesystem>
#include <system_error>

#include "files/Utf8Path.h"

namespace kvr {

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(PathFromUtf8(a), PathFromUtf8(b), ec);
    return !ec && same;
}

bool IsInsideFolder(const std::string& path, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path at = std::filesystem::weakly_canonical(PathFromUtf8(path), ec);
    if (ec) at = std::filesystem::absolute(PathFromUtf8(path), ec);
    if (ec) return false;
    // Compared as files, not as text: case, links and other spellings of a
    // folder on the way all lead to the same one.
    for (;;) {
        std::error_code differ;
        if (std::filesystem::equivalent(at, folder, differ) && !differ) return true;
        if (!at.has_relative_path()) return false;
        at = at.parent_path();
    }
}

}  // namespace kvr
