#pragma once
// A child process with its standard streams on files, bounded in time and
// killed when its owner goes away.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kvrtest {

class ChildProcess {
  public:
    // Starts `argv`; stdout and stderr go to the files named, stdin comes
    // from `stdinText` (empty: /dev/null).
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& stdoutFile,
                 const std::filesystem::path& stderrFile, const std::string& stdinText = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit status, or nullopt when it did not end within `timeoutMs`
    // (the child is then killed). A child ended by a signal gives 128 + signal.
    std::optional<int> Wait(int timeoutMs);
    void Signal(int signal);
    bool Running();

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Waits up to `timeoutMs` for `file` to hold a complete first line.
std::optional<std::string> WaitForFirstLine(const std::filesystem::path& file, int timeoutMs);

}  // namespace kvrtest
