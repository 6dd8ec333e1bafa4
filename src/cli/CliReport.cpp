/*
 * Writes kvrtool's end-of-verb reports to stderr or stdout and returns the exit code each one
 * stands for, so a verb can end with `return ReportFailure(...)`. Messages pass through
 * WithoutControlCharacters before they are printed.
 */
#include "cli/CliReport.h"

#include <cstdio>
#include <iostream>

#include "cli/Verbs.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace kvr::cli {

std::string WithoutControlCharacters(const std::string& text) {
    std::string shown = text;
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so UTF-8 text survives. Only the C0 controls and DEL
        // become '?'.
        if (byte < 0x20 || byte == 0x7F) c = '?';
    }
    return shown;
}

int ReportFailure(const std::string& message) {
    std::cerr << "kvrtool: " << WithoutControlCharacters(message) << std::endl;
    return kExitFailure;
}

int ReportUsageError(const VerbUsage& usage, const std::string& problem) {
    std::cerr << "kvrtool: " << WithoutControlCharacters(problem) << "\nusage: " << usage.synopsis
              << std::endl;
    return kExitUsage;
}

int PrintHelp(const VerbUsage& usage) {
    std::cout << "usage: " << usage.synopsis << "\n\n" << usage.details;
    std::cout.flush();
    return kExitOk;
}

bool WriteStdoutBytes(const std::string& bytes) {
    // Text already buffered in the stream goes out first, so it lands before these raw bytes
    // rather than after them.
    std::cout.flush();
#ifdef _WIN32
    // The text mode of the Windows console would turn every LF into CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 && written == bytes.size();
}

}  // namespace kvr::cli
