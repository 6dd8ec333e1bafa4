// Writes a file through WriteFileAtomically in a process of its own, so that a
// test can run the write as another user or end it with a signal half-way.
//
//   file_write_helper [--wait-in-flush] [--ignore SIGNAL] PATH CONTENT
//
// Exit status 0 when written, 1 with the FileError's message on stderr.
// --wait-in-flush: when the temporary file is flushed, says "flushing" on
// stdout and waits for a line on stdin before going on.

#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "files/AtomicFileWriter.h"

namespace {

bool waitInFlush = false;

}  // namespace

// Taken by the writer in place of the C library's: this is the one moment the
// temporary file exists and is not yet renamed.
extern "C" int fsync(int fd) noexcept {
    if (waitInFlush) {
        waitInFlush = false;  // the folder's flush after the rename goes by
        const char said[] = "flushing\n";
        if (write(STDOUT_FILENO, said, sizeof said - 1) < 0) return -1;
        char c = 0;
        while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
        }
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

int main(int argc, char** argv) {
    // Started from a test runner that may ignore some of them.
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) std::signal(signalNumber, SIG_DFL);
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const std::string option = argv[i];
        if (option == "--wait-in-flush") {
            waitInFlush = true;
        } else if (option == "--ignore" && i + 1 < argc) {
            std::signal(std::atoi(argv[++i]), SIG_IGN);
        } else {
            std::cerr << "unknown option " << option << '\n';
            return 2;
        }
    }
    if (argc - i != 2) {
        std::cerr << "usage: file_write_helper [--wait-in-flush] [--ignore SIGNAL] PATH CONTENT\n";
        return 2;
    }
    try {
        kvr::WriteFileAtomically(argv[i], argv[i + 1]);
    } catch (const kvr::FileError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
