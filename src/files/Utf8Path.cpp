#include "files/Utf8Path.h"

namespace kvr {

// u8path converts only on Windows; elsewhere the bytes stay as they are, so a
// name that is not valid UTF-8 still reaches its file.
std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::u8path(text);
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    return path.u8string();
}

}  // namespace kvr
