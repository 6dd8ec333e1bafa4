// The real `kvrtool simulate` serving a real pseudo-terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "HostFrames.h"
#include "TempDir.h"

// posix_spawn takes the environment explicitly, so the tool gets the test's own environment
// through this.
extern char** environ;

namespace {

using namespace simtest;
using Clock = std::chrono::steady_clock;

// Bounds every wait below: the tool's first line, its exit, each port read and the wait for the
// saved file.
constexpr std::chrono::seconds kPatience(20);  // sanitizer builds start slowly

// kvrtool run with its standard output on a pipe; killed if a test leaves it running.
class Tool {
  public:
    // The child's standard output becomes the pipe's write end. If pipe() fails, both pid_ and
    // stdout_ stay -1. If the spawn fails, stdout_ still holds the read end, which yields
    // end-of-file at once.
    explicit Tool(const std::vector<std::string>& args) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // Closing the read end in the child leaves the parent's copy as the only reader.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> all = {KVRTOOL_PATH};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, KVRTOOL_PATH, &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // Closing the parent's write end lets a read see end-of-file once the child exits, so
        // FirstLine returns early instead of running until the deadline.
        close(out[1]);
        stdout_ = out[0];
    }
    ~Tool() {
        // Wait sets pid_ to -1 after reaping, so a tool already stopped is not killed again. The
        // waitpid reaps a killed one.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (stdout_ >= 0) close(stdout_);
    }
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // Standard output up to its first line end (or its end), within the patience.
    std::string FirstLine() {
        // Reads one byte at a time so nothing past the newline is taken. It polls in 100 ms slices
        // so the deadline is checked. End-of-file or a read error ends the line with what was
        // gathered, so a tool that exits silently gives "".
        std::string line;
        const auto deadline = Clock::now() + kPatience;
        char c = 0;
        while (Clock::now() < deadline) {
            pollfd fd{stdout_, POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0) continue;
            if (read(stdout_, &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        return line;
    }

    // The exit status after the signal, or nothing when it did not end in time.
    std::optional<int> Stop(int signal) {
        kill(pid_, signal);
        return Wait();
    }

    // Polls with WNOHANG every 10 ms. A signal death maps to 128 plus the signal number, e.g. 143
    // for SIGTERM. Tests expecting 0 after Stop therefore need the tool to catch the signal and
    // exit normally. On timeout pid_ is kept, so the destructor still kills it.
    std::optional<int> Wait() {
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                return 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

  private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

// The host's end of the line, opened the plain POSIX way in raw mode.
class Port {
  public:
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. cfmakeraw
    // turns off echo and line handling so bytes such as 0x0A pass unchanged.
    explicit Port(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NOCTTY)) {
        termios settings{};
        if (fd_ >= 0 && tcgetattr(fd_, &settings) == 0) {
            cfmakeraw(&settings);
            tcsetattr(fd_, TCSANOW, &settings);
        }
    }
    ~Port() {
        if (fd_ >= 0) close(fd_);
    }
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    void Send(const Bytes& bytes) {
        // A failed ASSERT here returns only from Send; the calling test goes on.
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Exactly `count` bytes, or what came before the time ran out.
    Bytes Receive(std::size_t count, std::chrono::milliseconds patience = kPatience) {
        Bytes got;
        const auto deadline = Clock::now() + patience;
        while (got.size() < count && Clock::now() < deadline) {
            pollfd fd{fd_, POLLIN, 0};
            if (poll(&fd, 1, 50) <= 0) continue;
            std::uint8_t buffer[512];
            // Asks for no more than the bytes still wanted, so a later Receive finds the rest of
            // the stream intact.
            const ssize_t n = read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
            if (n > 0) got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

    Bytes Exchange(const Bytes& frame, std::size_t replySize) {
        Send(frame);
        return Receive(replySize);
    }

  private:
    int fd_;
};

TEST(SimulateVerb, ServesAReadOverAPseudoTerminalAndStopsCleanly) {
    kvrtest::TempDir dir;
    const kvr::RepeaterImage image = PatternImage();
    kvrtest::WriteWholeFile(dir / "start.rpt", std::string(image.begin(), image.end()));

    Tool tool({"simulate", "--image", (dir / "start.rpt").string()});
    // The tool's first output line is the pseudo-terminal path to open.
    const std::string path = tool.FirstLine();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u) << "first line: '" << path << "'";
    Port port(path);
    ASSERT_TRUE(port.IsOpen());

    // The opening byte gets no answer, so it is sent rather than exchanged.
    port.Send(kOpening);
    EXPECT_EQ(port.Exchange(kReadMode, 1), Bytes{0x55});
    EXPECT_EQ(port.Exchange(Address(1), 1), Bytes{0xAA});
    EXPECT_EQ(port.Exchange(kRequest, 257), BlockReply(image, 1));
    // A 200 ms silence shows the simulator sent nothing beyond the 257-byte reply.
    EXPECT_TRUE(port.Receive(1, std::chrono::milliseconds(200)).empty()) << "nothing more";

    EXPECT_EQ(tool.Stop(SIGTERM), 0);
}

TEST(SimulateVerb, SavesTheProgrammedImageAndServesItToTheNextOpening) {
    kvrtest::TempDir dir;
    const std::string saved = (dir / "saved.rpt").string();
    // Channels 0 and 15 give blocks 0, 1-3 and 46-48, since channel 15 uses 15*3+1 to 15*3+3.
    const kvr::RepeaterImage programmed = ImageWithChannels({0, 15});

    Tool tool({"simulate", "--save", saved});
    const std::string path = tool.FirstLine();
    ASSERT_FALSE(path.empty());
    {
        // The scope closes this port before the file check, so the next Port below is a fresh
        // opening.
        Port port(path);
        ASSERT_TRUE(port.IsOpen());
        port.Send(kOpening);
        for (const Bytes& mode : {kProgramRx, kProgramTx}) {
            ASSERT_EQ(port.Exchange(mode, 1), Bytes{0x55});
            for (const std::size_t block : ProgrammedBlocks(programmed)) {
                ASSERT_EQ(port.Exchange(Address(block), 1), Bytes{0xAA});
                ASSERT_EQ(port.Exchange(BlockFrame(programmed, block), 1), Bytes{0xAA});
            }
            port.Send(kEnd);
        }
    }
    // Polls until the file reaches a whole image's size, since the save need not be finished when
    // the last acknowledgement arrives.
    const auto deadline = Clock::now() + kPatience;
    while (kvrtest::ReadWholeFile(saved).size() != kvr::kImageSize && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(kvrtest::ReadWholeFile(saved), std::string(programmed.begin(), programmed.end()));

    Port again(path);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(again.Exchange(kReadMode, 1), Bytes{0x55});
    EXPECT_EQ(again.Exchange(Address(46), 1), Bytes{0xAA});
    EXPECT_EQ(again.Exchange(kRequest, 257), BlockReply(programmed, 46));

    EXPECT_EQ(tool.Stop(SIGINT), 0);
}

TEST(SimulateVerb, FaultOptionsReachTheLine) {
    // Both "--fault value" and "--fault=value" forms are tried. The first fault swallows one mode
    // acknowledgement, and the second makes acknowledgements 0x07.
    Tool tool({"simulate", "--fault", "no-reply,on=mode-ack,count=1", "--fault=wrong-ack,byte=7"});
    const std::string path = tool.FirstLine();
    Port port(path);
    ASSERT_TRUE(port.IsOpen());
    port.Send(kReadMode);
    EXPECT_TRUE(port.Receive(1, std::chrono::milliseconds(300)).empty());
    EXPECT_EQ(port.Exchange(kReadMode, 1), Bytes{0x07});
    EXPECT_EQ(tool.Stop(SIGTERM), 0);
}

TEST(SimulateVerb, RefusesBadArgumentsWithUsageStatus) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"extra"},
        {"--image"},
        {"--image", "a.rpt", "--image", "b.rpt"},
        {"--pace=yes"},
        {"--fault", "nonsense"},
        {"--fault", "bad-checksum,on=mode-ack"},
    };
    for (const std::vector<std::string>& args : cases) {
        std::vector<std::string> all = {"simulate"};
        all.insert(all.end(), args.begin(), args.end());
        Tool tool(all);
        // Each bad argument list prints nothing and exits with usage status 2. args[0] only labels
        // the case.
        EXPECT_EQ(tool.FirstLine(), "") << args[0];
        EXPECT_EQ(tool.Wait(), 2) << args[0];
    }
}

TEST(SimulateVerb, FailsOnAMissingImageFile) {
    kvrtest::TempDir dir;
    Tool tool({"simulate", "--image", (dir / "missing.rpt").string()});
    EXPECT_EQ(tool.FirstLine(), "");
    // A missing image exits with 1, distinct from the usage status 2.
    EXPECT_EQ(tool.Wait(), 1);
}

}  // namespace
