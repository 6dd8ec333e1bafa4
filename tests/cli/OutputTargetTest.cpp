// Where kvrtool's output goes: files the user may not replace, standard
// output ("-"), a terminal, a pipe and a device, for every verb that writes.

#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "OtherUser.h"
#include "ToolFixtures.h"
#include "model/ExportBuilder.h"

namespace kvrtest {
namespace {

namespace fs = std::filesystem;

const char* const kNoSuchPort = "/dev/kvr-no-such-port";

// A configuration whose channel name carries an escape sequence, a bell and a
// Latin-1 letter.
kvr::RepeaterSystem SystemWithOddName() {
    kvr::RepeaterSystem system = SampleSystem("");
    kvr::RepeaterChannel channel = system.Channel(0);
    channel.SetField(kvr::ChannelField::Name, "A\x1b]0;X\x07\xE9");
    system.SetChannel(0, channel);
    return system;
}

// The listing as a terminal shows it: the name's control characters as "?",
// its Latin-1 letter in UTF-8, line ends and everything else as they are.
std::string WithNameShown(std::string listing) {
    const std::string name = "A\x1b]0;X\x07\xE9";
    const std::string shown = "A?]0;X?\xC3\xA9";
    EXPECT_NE(listing.find(name), std::string::npos);
    for (std::size_t at = listing.find(name); at != std::string::npos;
         at = listing.find(name, at + shown.size()))
        listing.replace(at, name.size(), shown);
    return listing;
}

// A pseudo-terminal in raw mode standing in for the user's terminal: the test
// reads what a program wrote to it.
class Terminal {
  public:
    Terminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) ADD_FAILURE();
        path_ = ptsname(master_);
        slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY);
        termios raw{};
        tcgetattr(slave_, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave_, TCSANOW, &raw);
    }
    ~Terminal() {
        close(slave_);
        close(master_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    const std::string& Path() const { return path_; }

    // Everything written to the terminal so far: the test writes a mark of its
    // own after it and reads up to the mark.
    std::string Shown() {
        const std::string mark = "<end of what the program wrote>";
        if (write(slave_, mark.data(), mark.size()) != static_cast<ssize_t>(mark.size())) return "";
        std::string shown;
        char buffer[4096];
        while (shown.size() < mark.size() ||
               shown.compare(shown.size() - mark.size(), mark.size(), mark) != 0) {
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got <= 0) break;
            shown.append(buffer, static_cast<std::size_t>(got));
        }
        return shown.substr(0, shown.size() - std::min(shown.size(), mark.size()));
    }

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

// kvrtool with its standard output on `terminal`.
CommandResult RunToolOnTerminal(const std::vector<std::string>& args, Terminal& terminal,
                                std::string& shown) {
    const TempDir scratch;
    std::string command = ShellQuoted(KVRTOOL_PATH);
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    command += " </dev/null >" + ShellQuoted(terminal.Path()) + " 2>" +
               ShellQuoted((scratch / "err").string());
    const int raw = std::system(command.c_str());
    CommandResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.err = ReadWholeFile(scratch / "err");
    shown = terminal.Shown();
    return result;
}

class OutputTargets : public ::testing::Test {
  protected:
    OutputTargets() {
        WriteWholeFile(folder_ / "in.rpt", image_);
        fs::permissions(folder_ / "in.rpt", fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::others_read);
    }
    std::string In() const { return (folder_ / "in.rpt").string(); }

    SharedFolder folder_{fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec};
    const kvr::RepeaterSystem system_ = SystemWithOddName();
    const std::string image_ = ImageBytes(system_);
    const std::string listing_ = kvr::BuildExport(Decoded(image_), false);
};

// The user's own read-only file and a read-only folder, written by each verb
// as an unprivileged user: refused with the system's reason, nothing replaced.
// A read finds out before it opens the port.
TEST_F(OutputTargets, ReadOnlyFileOrFolderIsRefusedByEveryVerbAndKeptAsItWas) {
    const uid_t user = UnprivilegedUser();
    const fs::path own = folder_ / "own";
    fs::create_directory(own);
    ASSERT_EQ(chown(own.c_str(), user, UnprivilegedGroup()), 0);
    WriteWholeFile(own / "mine.rpt", "kept");
    ASSERT_EQ(chown((own / "mine.rpt").c_str(), user, UnprivilegedGroup()), 0);
    ASSERT_EQ(chmod((own / "mine.rpt").c_str(), 0444), 0);
    const fs::path locked = folder_ / "locked";
    fs::create_directory(locked);
    ASSERT_EQ(chown(locked.c_str(), user, UnprivilegedGroup()), 0);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);

    struct Case {
        std::vector<std::string> args;  // the output path follows
        fs::path output;
        std::string message;
    };
    const std::string readOnlyFile = (own / "mine.rpt").string();
    const std::string inLockedFolder = (locked / "new.rpt").string();
    const std::string fileRefused =
        "kvrtool: Cannot write '" + readOnlyFile + "': Permission denied.\n";
    const std::string folderRefused =
        "kvrtool: Cannot create '" + inLockedFolder + "': Permission denied.\n";
    const Case cases[] = {
        {{"convert", In()}, readOnlyFile, fileRefused},
        {{"export", In(), "-o"}, readOnlyFile, fileRefused},
        {{"read", "--port", kNoSuchPort, "-o"}, readOnlyFile, fileRefused},
        {{"convert", In()}, inLockedFolder, folderRefused},
        {{"export", "--csv", In(), "-o"}, inLockedFolder, folderRefused},
        {{"read", "--port", kNoSuchPort, "-o"}, inLockedFolder, folderRefused},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{KVRTOOL_PATH};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        argv.push_back(c.output.string());
        SCOPED_TRACE(argv[1] + " to " + argv.back());
        const CommandResult result = RunCommand(Unprivileged(argv));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.message) << "about the file, before any port is opened";
        EXPECT_EQ(ReadWholeFile(own / "mine.rpt"), "kept");
        EXPECT_EQ(fs::status(own / "mine.rpt").permissions(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        EXPECT_EQ(FileNames(own), std::vector<std::string>{"mine.rpt"});
        EXPECT_TRUE(fs::is_empty(locked));
    }
}

// "-" is standard output; a pipe or a device is written where it stands. What
// is not a terminal gets the exact bytes.
TEST_F(OutputTargets, StandardOutputPipesAndDevicesGetTheExactBytes) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        std::string output;  // "-", a pipe, a device
        std::string bytes;   // what it receives
    };
    const Case cases[] = {
        {{"convert", In(), "-"}, "-", image_},
        {{"export", In(), "-o", "-"}, "-", listing_},
        {{"export", In()}, "-", listing_},
        {{"convert", In(), pipe.string()}, pipe.string(), image_},
        {{"export", In(), "--output", pipe.string()}, pipe.string(), listing_},
        {{"convert", In(), "/dev/null"}, "/dev/null", ""},
        {{"export", In(), "-o", "/dev/null"}, "/dev/null", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " to " + c.output);
        std::string piped;
        std::thread reader;
        if (c.output == pipe.string()) reader = std::thread([&] { piped = ReadWholeFile(pipe); });
        const CommandResult result = RunTool(c.args);
        if (reader.joinable()) {
            // A reader still waiting for a writer gets one, and the end of the pipe.
            const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) close(writer);
            reader.join();
        }
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        if (c.output != "/dev/null") {
            EXPECT_EQ(c.output == "-" ? result.out : piped, c.bytes);
        }
        EXPECT_EQ(fs::status(c.output == "-" ? "/dev/null" : c.output).type(),
                  c.output == pipe.string() ? fs::file_type::fifo : fs::file_type::character)
            << "still what it was";
    }
    EXPECT_EQ(FileNames(folder_.Path()), (std::vector<std::string>{"in.rpt", "pipe"}));
}

TEST_F(OutputTargets, ListingOnATerminalShowsControlCharactersAsQuestionMarks) {
    for (const char* output : {"", "-"}) {
        SCOPED_TRACE(*output != '\0' ? "-o -" : "no -o");
        Terminal terminal;
        std::vector<std::string> args{"export", In()};
        if (*output != '\0') args.insert(args.end(), {"-o", output});
        std::string shown;
        const CommandResult result = RunToolOnTerminal(args, terminal, shown);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(shown, WithNameShown(listing_));
    }
}

// Raw image bytes would steer the terminal; a read finds out before the transfer.
TEST_F(OutputTargets, ImageForATerminalIsRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"convert", In(), "-"},
        {"read", "--port", kNoSuchPort, "-o", "-"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        Terminal terminal;
        std::string shown;
        const CommandResult result = RunToolOnTerminal(args, terminal, shown);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err,
                  "kvrtool: standard output is a terminal; redirect it or name a file for the "
                  "configuration\n");
        EXPECT_EQ(shown, "");
    }
}

}  // namespace
}  // namespace kvrtest

#endif
