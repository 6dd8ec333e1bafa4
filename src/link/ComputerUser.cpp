/*
 * Gives the name of the account the program runs as, in UTF-8, or an empty string when no source
 * yields one.
 */
#include "link/ComputerUser.h"

#include <cstdlib>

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

std::string ComputerUserName() {
#ifdef _WIN32
    wchar_t name[256];
    DWORD length = sizeof name / sizeof name[0];
    // On success length counts the ending zero, so a length of 1 is an empty name and falls
    // through to the environment.
    if (GetUserNameW(name, &length) && length > 1) {
        const int wide = static_cast<int>(length - 1);  // without the ending zero
        const int size = WideCharToMultiByte(CP_UTF8, 0, name, wide, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, name, wide, utf8.data(), size, nullptr, nullptr);
        return utf8;
    }
    const char* fallback = std::getenv("USERNAME");
#else
    // The account's own name first: USER can be anything the caller set.
    if (const passwd* account = getpwuid(geteuid()); account && account->pw_name)
        return account->pw_name;
    const char* fallback = std::getenv("USER");
#endif
    // Empty when the environment variable is unset too.
    return fallback ? fallback : "";
}

}  // namespace kvr
