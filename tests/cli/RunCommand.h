#pragma once
// Runs a program through the shell with the given standard input and captures
// its standard output, standard error and exit status. Standard input is always
// a file, never the terminal the tests were started from. Arguments are UTF-8
// text on every platform.

#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "files/Utf8Path.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace kvrtest {

struct CommandResult {
    int status = -1;
    std::string out;       // as text: lines end in LF on every platform
    std::string err;       // as text
    std::string outBytes;  // exactly the bytes written, for output that is data
};

// What a program printed as text. Windows' text mode ends each line with CR LF.
inline std::string AsText(const std::string& printed) {
#if defined(_WIN32)
    std::string text;
    for (std::size_t i = 0; i < printed.size(); ++i)
        if (printed.compare(i, 2, "\r\n") != 0) text += printed[i];
    return text;
#else
    return printed;
#endif
}

inline std::string ShellQuoted(const std::string& arg) {
#if defined(_WIN32)
    return "\"" + arg + "\"";
#else
    std::string quoted = "'";
    for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

// A program named by the build. A Windows build made and run under Wine on a
// Unix host names the host's path, which Wine shows as drive Z:.
inline std::string ProgramPath(const std::string& path) {
#if defined(_WIN32)
    if (path.empty() || path[0] != '/') return path;
    std::string windows = "Z:" + path;
    for (char& c : windows)
        if (c == '/') c = '\\';
    return windows;
#else
    return path;
#endif
}

// Runs `command` through the shell (cmd.exe on Windows) and gives its exit status.
inline int RunShell(const std::string& command) {
#if defined(_WIN32)
    // cmd.exe strips the first and the last quote of a line that starts with
    // one: the outer pair is for it. The wide call keeps every file name.
    const std::string line = "\"" + command + "\"";
    const int size = MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, wide.data(), size);
    return _wsystem(wide.c_str());
#else
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
}

inline CommandResult RunCommand(const std::vector<std::string>& argv,
                                const std::string& input = "") {
    const TempDir scratch;  // kept apart from the folder under test
    WriteWholeFile(scratch / "in", input);
    std::string command;
    for (std::size_t i = 0; i < argv.size(); ++i)
        command += ShellQuoted(i == 0 ? ProgramPath(argv[i]) : argv[i]) + " ";
    command += "<" + ShellQuoted(kvr::Utf8FromPath(scratch / "in")) + " >" +
               ShellQuoted(kvr::Utf8FromPath(scratch / "out")) + " 2>" +
               ShellQuoted(kvr::Utf8FromPath(scratch / "err"));
    CommandResult result;
    result.status = RunShell(command);
    result.outBytes = ReadWholeFile(scratch / "out");
    result.out = AsText(result.outBytes);
    result.err = AsText(ReadWholeFile(scratch / "err"));
    return result;
}

}  // namespace kvrtest
