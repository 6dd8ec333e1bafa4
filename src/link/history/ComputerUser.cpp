#include "link/history/ComputerUser.h"

#include <cstdlib>
#include <cwchar>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace kvr {

#ifdef _WIN32
namespace {

// The system's UTF-16 as UTF-8; the ANSI code page cannot hold every name.
std::string Utf8FromWide(const wchar_t* text, int length) {
    if (length <= 0) return "";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return "";
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace
#endif

std::string ComputerUserName() {
#ifdef _WIN32
    wchar_t name[256];
    DWORD length = sizeof name / sizeof name[0];
    if (GetUserNameW(name, &length) && length > 1)
        return Utf8FromWide(name, static_cast<int>(length - 1));  // without the ending zero
    const wchar_t* fallback = _wgetenv(L"USERNAME");
    return fallback ? Utf8FromWide(fallback, static_cast<int>(wcslen(fallback))) : "";
#else
    // The account's own name first: USER can be anything the caller set.
    if (const passwd* account = getpwuid(geteuid()); account && account->pw_name)
        return account->pw_name;
    const char* fallback = std::getenv("USER");
    return fallback ? fallback : "";
#endif
}

}  // namespace kvr
