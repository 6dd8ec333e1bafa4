#include "cli/Utf8Console.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace kvr::cli {

#ifdef _WIN32

Utf8Console::Utf8Console() {
    // 0 without a console (output to a file or a pipe): nothing to switch.
    previousCodePage_ = GetConsoleOutputCP();
    if (previousCodePage_ != 0 && previousCodePage_ != CP_UTF8) {
        if (SetConsoleOutputCP(CP_UTF8) == 0) previousCodePage_ = 0;
    } else {
        previousCodePage_ = 0;
    }
}

Utf8Console::~Utf8Console() {
    if (previousCodePage_ != 0) SetConsoleOutputCP(previousCodePage_);
}

#else

// Terminals elsewhere take the locale's encoding, UTF-8 on today's systems.
Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

#endif

}  // namespace kvr::cli
