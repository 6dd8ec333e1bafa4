/*
 * Runs a program as a child process with its standard input, output and error on files, and reaps
 * it by polling. The constructor writes the input text to a file beside the stdout file, then
 * forks; the child opens the three files, moves them onto descriptors 0–2, takes its own process
 * group and execs. Running polls waitpid without blocking and caches the exit status in status_.
 * Wait and Signal consult status_ so that a reaped pid is never waited on or signalled again.
 * WaitForFirstLine polls a file until it holds a whole line.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace kvrtest {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::filesystem::path& stdoutFile,
                           const std::filesystem::path& stderrFile, const std::string& stdinText) {
    // The input is written to "<stdoutFile>.stdin" and the stream is closed at the block's end,
    // before the fork, so the child reads all of it and then end of file.
    const std::filesystem::path stdinFile = stdoutFile.string() + ".stdin";
    {
        std::ofstream in(stdinFile, std::ios::binary);
        in << stdinText;
    }
    // execv needs a null-terminated array of char*. These pointers borrow argv's strings, which
    // the child sees in its own copy of memory.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // In the parent, pid_ is the child's pid, or -1 if fork failed; Running and Signal then treat
    // it as having no child.
    pid_ = fork();
    if (pid_ == 0) {
        const int in = open(stdinFile.c_str(), O_RDONLY);
        const int out = open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Exit status 126 marks a file that could not be opened, and 127 below marks a failed
        // exec. Both reach the parent through Running like any other exit status.
        if (in < 0 || out < 0 || err < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Its own process group, so a signal meant for it reaches only it.
        setpgid(0, 0);
        // execv does not search PATH, so args[0] must be the program's path.
        execv(args[0], args.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // A child still running is killed and then reaped by Wait, so no process outlives its test.
    if (Running()) {
        Signal(SIGKILL);
        Wait(5000);
    }
}

bool ChildProcess::Running() {
    // A set status_ means the child was already reaped, so waitpid is not called on that pid
    // again.
    if (pid_ <= 0 || status_) return false;
    int raw = 0;
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
        // A child ended by a signal gives 128 plus the signal number; SIGKILL (9), for example,
        // gives 137.
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return false;
    }
    // waitpid returns 0 while the child still runs. An error return also reads as not running, but
    // leaves status_ empty.
    return done == 0;
}

std::optional<int> ChildProcess::Wait(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Running()) {
        // On time-out the child is killed and polled until it is reaped, so Wait returns nullopt
        // with no process left behind.
        if (std::chrono::steady_clock::now() > deadline) {
            Signal(SIGKILL);
            while (Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
}

void ChildProcess::Signal(int signal) {
    // No signal is sent once the status is known, because the pid has already been reaped.
    if (pid_ > 0 && !status_) kill(pid_, signal);
}

std::optional<std::string> WaitForFirstLine(const std::filesystem::path& file, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // The file is reopened on each round so that text added since the last round is seen; a
        // file that does not exist yet only fails the read.
        std::ifstream in(file);
        std::string line;
        // A line counts only if getline stopped at a newline rather than at end of file. "ready"
        // alone keeps the loop waiting, while "ready\n" returns "ready".
        if (std::getline(in, line) && !in.eof()) return line;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

}  // namespace kvrtest
