/*
 * Fills in a TerminalLine for the stream's terminal when the object is made. On Windows the
 * console is switched to take escapes if it can, and its mode is put back when the object is
 * destroyed. Elsewhere only the width is asked for, and the default escape setting is kept.
 */
#include "cli/TerminalLine.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace kvr::cli {

LiveTerminal::LiveTerminal(std::FILE* stream) {
#ifdef _WIN32
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // A stream that is not a console keeps the defaults: escapes on and 80 columns.
    if (handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0) return;
    // Older consoles know no escapes: there the flag is refused.
    constexpr DWORD kVirtualTerminal = 0x0004;  // ENABLE_VIRTUAL_TERMINAL_PROCESSING
    if ((mode & kVirtualTerminal) != 0) {
        line_.clearsWithEscape = true;
    } else if (SetConsoleMode(handle, mode | kVirtualTerminal) != 0) {
        line_.clearsWithEscape = true;
        console_ = handle;
        previousMode_ = mode;
    } else {
        line_.clearsWithEscape = false;
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    // The width is that of the visible window, not of the screen buffer, which can be wider.
    if (GetConsoleScreenBufferInfo(handle, &info) != 0)
        line_.columns = info.srWindow.Right - info.srWindow.Left + 1;
#else
    winsize size{};
    // A width of 0 means the terminal did not report one, so 80 is kept.
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        line_.columns = size.ws_col;
#endif
}

LiveTerminal::~LiveTerminal() {
#ifdef _WIN32
    // console_ is set only when the constructor changed the mode itself, so a console that already
    // took escapes is left as it was.
    if (console_ != nullptr) SetConsoleMode(static_cast<HANDLE>(console_), previousMode_);
#endif
}

}  // namespace kvr::cli
