#pragma once
// File names travel through the programs as UTF-8 text (on POSIX systems, the
// name's own bytes) and become paths only here. On Windows a path made from a
// plain std::string would read it in the ANSI code page, so "Répéteurs" or a
// Cyrillic folder name would not be found.

#include <filesystem>
#include <string>

namespace kvr {

std::filesystem::path PathFromUtf8(const std::string& text);

// The path as UTF-8 text, for messages and for PathFromUtf8.
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace kvr
