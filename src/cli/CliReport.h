#pragma once
// How a kvrtool verb ends: a one-line failure, a usage error, its help text, or
// bytes written to standard output unchanged.

#include <string>

namespace kvr::cli {

struct VerbUsage {
    const char* synopsis;  // "kvrtool export [--csv] FILE.rpt [-o OUT]"
    const char* details;   // what the verb does and its options, for --help
};

// `text` with every control character shown as "?", so that a file name or a
// message can neither break the one-line report nor steer the terminal.
std::string WithoutControlCharacters(const std::string& text);

// "kvrtool: <message>" on stderr; returns kExitFailure.
int ReportFailure(const std::string& message);

// "kvrtool: <problem>" and the usage line on stderr; returns kExitUsage.
int ReportUsageError(const VerbUsage& usage, const std::string& problem);

// The usage line and details on stdout; returns kExitOk.
int PrintHelp(const VerbUsage& usage);

// Writes `bytes` to stdout exactly (no newline translation); false when the
// write fails (for example a full disk or a closed pipe).
bool WriteStdoutBytes(const std::string& bytes);

}  // namespace kvr::cli
