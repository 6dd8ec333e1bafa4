/*
 * Creates a pseudo-terminal for a program to open as its serial port. The slave is set to raw mode
 * at 19200 baud, and the master is made non-blocking for the side that serves it. Both ends stay
 * open until the object is destroyed.
 */
#include "cli/PseudoTerminal.h"

#ifndef _WIN32

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace kvr::cli {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("cannot create a pseudo-terminal: " + what + ": " +
                             std::strerror(errno));
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
    // O_NOCTTY keeps the new terminal from becoming this process's controlling terminal.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) Fail("posix_openpt");
    try {
        // The slave's permissions must be granted and the slave unlocked before its path can be
        // opened.
        if (grantpt(master_) != 0) Fail("grantpt");
        if (unlockpt(master_) != 0) Fail("unlockpt");
        const char* name = ptsname(master_);
        if (name == nullptr) Fail("ptsname");
        slavePath_ = name;

        slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
        if (slave_ < 0) Fail("open " + slavePath_);
        // Raw: no echo, no line editing, no translation of CR or LF, 8 bits.
        termios settings{};
        if (tcgetattr(slave_, &settings) != 0) Fail("tcgetattr");
        cfmakeraw(&settings);
        // The speed matches the repeater link.
        cfsetispeed(&settings, B19200);
        cfsetospeed(&settings, B19200);
        if (tcsetattr(slave_, TCSANOW, &settings) != 0) Fail("tcsetattr");

        const int flags = fcntl(master_, F_GETFL);
        // Reads and writes on the master return EAGAIN instead of blocking, so the caller can
        // drive it from poll.
        if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) Fail("fcntl");
    } catch (...) {
        if (slave_ >= 0) close(slave_);
        close(master_);
        throw;
    }
}

PseudoTerminal::~PseudoTerminal() {
    close(slave_);
    close(master_);
}

}  // namespace kvr::cli

#endif  // _WIN32
