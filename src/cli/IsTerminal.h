#pragma once
// Whether a standard stream is the user's terminal (on Windows, a console).

#include <cstdio>

namespace kvr::cli {

// On Windows _isatty also says yes for NUL and for whatever a parent's C
// library claimed the stream was, so the console itself is asked.
bool IsTerminal(std::FILE* stream);

}  // namespace kvr::cli
