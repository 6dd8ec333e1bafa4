/*
 * Gives main() its arguments as UTF-8. On Windows each argument is converted from the wide command
 * line. If that command line cannot be split, the argv bytes are used instead. Elsewhere the argv
 * bytes are copied as they are.
 */
#include "cli/Utf8CommandLine.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>
#endif

namespace kvr::cli {

#ifdef _WIN32

namespace {

std::string Utf8FromWide(const wchar_t* text) {
    // The length includes the terminating zero: 0 means the conversion failed and 1 means an empty
    // argument, and both give an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
    // Frees the array that CommandLineToArgvW allocated.
    LocalFree(wide);
    return arguments;
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

#endif

}  // namespace kvr::cli
