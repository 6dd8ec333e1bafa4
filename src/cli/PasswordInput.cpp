#include "cli/PasswordInput.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "cli/IsTerminal.h"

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

// Passwords hold at most ten characters; a first line longer than this is no
// password, and reading stops there, so endless input cannot fill the memory.
constexpr std::size_t kMaxLineLength = 256;

// Overwrites the characters before the text is released.
void Wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

struct PasswordLine {
    std::string text;  // without its line end
    bool tooLong = false;
};

// The first line, read up to its line end or kMaxLineLength characters, whichever
// comes first; nothing at the end of the input. The text never grows past its
// first reservation, so no copy of the password is left behind unwiped.
std::optional<PasswordLine> ReadLine(std::istream& in) {
    PasswordLine line;
    line.text.reserve(kMaxLineLength + 1);
    bool ended = false;
    for (int c = in.get(); c != std::istream::traits_type::eof(); c = in.get()) {
        if (c == '\n') {
            ended = true;
            break;
        }
        if (line.text.size() == kMaxLineLength) {
            line.tooLong = true;
            break;
        }
        line.text.push_back(static_cast<char>(c));
    }
    if (!ended && !line.tooLong && line.text.empty()) return std::nullopt;
    while (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    return line;
}

bool StdinIsTerminal() {
    return IsTerminal(stdin);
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

std::optional<PasswordLine> PromptWithoutEcho() {
    std::cerr << "Password: " << std::flush;
    std::optional<PasswordLine> typed;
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
    std::optional<PasswordLine> supplied;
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
    // A line cut at the bound is never compared: its first part might match.
    const bool matches = supplied.has_value() && !supplied->tooLong && supplied->text == expected;
    if (supplied) Wipe(supplied->text);
    if (!matches) error = "Incorrect password.";
    return matches;
}

}  // namespace kvr::cli
