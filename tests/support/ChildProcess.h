#pragma once
// A program started with its standard input and output on pipes to the test,
// so a test can wait for it to reach a point, signal it there, and see how it
// ended. POSIX only.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"

extern char** environ;

namespace kvrtest {

struct ChildEnd {
    bool exited = false;  // by exit(), with `status`
    int status = -1;
    int signal = 0;   // the signal that ended it, when it did not exit
    std::string err;  // all it wrote to standard error
};

class ChildProcess {
  public:
    // Starts argv[0], looked up on PATH when it has no slash.
    explicit ChildProcess(const std::vector<std::string>& argv) {
        int input[2];
        int output[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const std::string errPath = (scratch_ / "err").string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        const int failed = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        toChild_ = input[1];
        fromChild_ = output[0];
        if (failed != 0) {
            pid_ = -1;
            throw std::runtime_error("cannot start " + argv[0]);
        }
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        CloseInput();
        if (fromChild_ >= 0) close(fromChild_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line it writes, without the line end; "" when it ends first.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (read(fromChild_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    void Send(const std::string& text) {
        if (write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("cannot write to the child");
    }

    void CloseInput() {
        if (toChild_ >= 0) close(toChild_);
        toChild_ = -1;
    }

    void Signal(int signalNumber) { kill(pid_, signalNumber); }

    ChildEnd Wait() {
        ChildEnd end;
        int raw = 0;
        if (pid_ > 0 && waitpid(pid_, &raw, 0) == pid_) {
            end.exited = WIFEXITED(raw);
            end.status = end.exited ? WEXITSTATUS(raw) : -1;
            end.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
        }
        pid_ = -1;
        end.err = ReadWholeFile(scratch_ / "err");
        return end;
    }

  private:
    TempDir scratch_;
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};

}  // namespace kvrtest
