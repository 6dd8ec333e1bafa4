#pragma once
// Runs a program through the shell with the given standard input and captures
// its standard output, standard error and exit status. Standard input is always
// a file, never the terminal the tests were started from.

#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace kvrtest {

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuoted(const std::string& arg) {
#if defined(_WIN32)
    return "\"" + arg + "\"";
#else
    std::string quoted = "'";
    for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

inline CommandResult RunCommand(const std::vector<std::string>& argv,
                                const std::string& input = "") {
    const TempDir scratch;  // kept apart from the folder under test
    WriteWholeFile(scratch / "in", input);
    std::string command;
    for (const std::string& arg : argv) command += ShellQuoted(arg) + " ";
    command += "<" + ShellQuoted((scratch / "in").string()) + " >" +
               ShellQuoted((scratch / "out").string()) + " 2>" +
               ShellQuoted((scratch / "err").string());
    const int raw = std::system(command.c_str());
    CommandResult result;
#if defined(_WIN32)
    result.status = raw;
#else
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    result.out = ReadWholeFile(scratch / "out");
    result.err = ReadWholeFile(scratch / "err");
    return result;
}

}  // namespace kvrtest
