#include "cli/PasswordInput.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <optional>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <signal.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace kvr::cli {

namespace {

void StripLineEnd(std::string& line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
}

// Overwrites the characters before the text is released.
void Wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

std::optional<std::string> ReadLine(std::istream& in) {
    std::string line;
    if (!std::getline(in, line) && line.empty()) return std::nullopt;
    StripLineEnd(line);
    return line;
}

bool StdinIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

#ifndef _WIN32
// A Ctrl-C at the prompt must not leave the terminal without echo: the handler
// puts the saved settings back and lets the signal end the program as usual.
termios echoSettingsForSignal{};

extern "C" void RestoreEchoAndRaise(int signalNumber) {
    tcsetattr(STDIN_FILENO, TCSANOW, &echoSettingsForSignal);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};
#endif

// Echo stays off only while the line is read.
class EchoOff {
  public:
    EchoOff() {
#ifdef _WIN32
        input_ = GetStdHandle(STD_INPUT_HANDLE);
        active_ = GetConsoleMode(input_, &saved_) != 0 &&
                  SetConsoleMode(input_, saved_ & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) != 0;
#else
        if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        echoSettingsForSignal = saved_;
        struct sigaction restore {};
        restore.sa_handler = RestoreEchoAndRaise;
        sigemptyset(&restore.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            sigaction(kEndingSignals[i], &restore, &previous_[i]);
        active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        if (!active_) RestoreSignalHandlers();
#endif
    }
    ~EchoOff() {
        if (!active_) return;
#ifdef _WIN32
        SetConsoleMode(input_, saved_);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
        RestoreSignalHandlers();
#endif
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

  private:
#ifndef _WIN32
    void RestoreSignalHandlers() {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            sigaction(kEndingSignals[i], &previous_[i], nullptr);
    }
#endif

    bool active_ = false;
#ifdef _WIN32
    HANDLE input_ = nullptr;
    DWORD saved_ = 0;
#else
    termios saved_{};
    struct sigaction previous_[std::size(kEndingSignals)]{};
#endif
};

std::optional<std::string> PromptWithoutEcho() {
    std::cerr << "Password: " << std::flush;
    std::optional<std::string> typed;
    {
        EchoOff echoOff;
        typed = ReadLine(std::cin);
    }
    std::cerr << std::endl;  // the Enter the user typed was not echoed
    return typed;
}

}  // namespace

bool CheckImagePassword(const std::string& expected, bool passwordFromStdin, std::string& error) {
    if (expected.empty()) return true;
    std::optional<std::string> supplied;
    if (passwordFromStdin) {
        supplied = ReadLine(std::cin);
        if (!supplied) {
            error = "no password was given on standard input";
            return false;
        }
    } else if (StdinIsTerminal()) {
        supplied = PromptWithoutEcho();
    } else {
        error =
            "the configuration is password protected; give its password on standard input "
            "with --password-stdin";
        return false;
    }
    const bool matches = supplied.has_value() && *supplied == expected;
    if (supplied) Wipe(*supplied);
    if (!matches) error = "Incorrect password.";
    return matches;
}

}  // namespace kvr::cli
