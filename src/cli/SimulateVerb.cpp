// kvrtool simulate: a simulated repeater on a new pseudo-terminal, for trying the
// link without hardware and for end-to-end tests of read and program.

#include <cerrno>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/CliReport.h"
#include "cli/Verbs.h"
#include "image/ImageFile.h"
#include "link/simulator/RepeaterSimulator.h"
#include "link/simulator/SimulatorFaults.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "cli/PseudoTerminal.h"
#include "cli/SimServer.h"
#endif

namespace kvr::cli {

namespace {

// Help text for --help. kSimulateUsage below keeps a pointer into this string, so this string is
// defined first in the file and is never changed afterwards.
const std::string kDetails =
    "Runs a simulated repeater on a new pseudo-terminal. The first line on\n"
    "standard output is the terminal's path: give it to 'kvrtool read' or\n"
    "'kvrtool program' as the port. Runs until interrupted (SIGINT or SIGTERM).\n"
    "A program transfer replaces the simulated image only when its second pass\n"
    "ends, starting from zeros, so channels not sent read back as zeros.\n"
    "Frames it cannot take are answered with the byte 0x15: an address outside\n"
    "0..48, a block whose checksum is wrong (the block is not stored).\n\n"
    "  --image FILE.rpt   start with this configuration (default: no channels,\n"
    "                     all 12544 bytes zero)\n"
    "  --save FILE.rpt    after every completed program transfer, write the\n"
    "                     simulated image here (replaced only when whole)\n"
    "  --pace             take as long as a 19200-baud line: the host's bytes and\n"
    "                     each reply byte 10 bits (otherwise replies go at once)\n"
    "  --fault RULE       put a fault into the replies; may be given many times\n"
    "  --trace            frames received and bytes sent, in hex with time\n"
    "                     stamps, on standard error\n\n" +
    FaultRuleSyntax();

const VerbUsage kSimulateUsage = {
    "kvrtool simulate [--image FILE.rpt] [--save FILE.rpt] [--pace] [--fault RULE]... [--trace]",
    kDetails.c_str()};

// Options as given on the command line. image and save stay empty when absent, and faults keep the
// order in which the --fault options were given.
struct SimulateArgs {
    bool help = false;
    bool pace = false;
    bool trace = false;
    std::optional<std::string> image;
    std::optional<std::string> save;
    std::vector<SimFaultRule> faults;
};

// Throws std::invalid_argument with the problem.
SimulateArgs ParseSimulateArgs(const Args& args) {
    SimulateArgs parsed;
    // Each pass takes one option. An option that needs a value may also consume the next argument,
    // and then i skips past it.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only a token starting with "--" is split at its first '=': "--image=a.rpt" gives the
        // name "--image" and the value "a.rpt". "-h=x" stays whole and fails as an unknown option.
        if (const std::size_t equals = name.find('=');
            name.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        // Uses the inline value if there is one, or else consumes the next argument. "--save" as
        // the last token therefore fails with "needs a value".
        const auto value = [&]() {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw std::invalid_argument(name + " needs a value");
            return args[++i];
        };
        // For options that may appear only once. "--image=" stores an empty value and is then
        // refused, so no empty path ever reaches the run.
        const auto once = [&](std::optional<std::string>& slot) {
            if (slot) throw std::invalid_argument(name + " given twice");
            slot = value();
            if (slot->empty()) throw std::invalid_argument(name + " needs a file name");
        };
        // A switch given twice is accepted. A switch given with "=" is refused even when nothing
        // follows the '='.
        const auto flag = [&](bool& slot) {
            if (inlineValue) throw std::invalid_argument(name + " takes no value");
            slot = true;
        };
        if (name == "--help" || name == "-h") {
            // Parsing does not stop here, so a later bad argument still gives a usage error
            // instead of the help.
            parsed.help = true;
        } else if (name == "--pace") {
            flag(parsed.pace);
        } else if (name == "--trace") {
            flag(parsed.trace);
        } else if (name == "--image") {
            once(parsed.image);
        } else if (name == "--save") {
            once(parsed.save);
        } else if (name == "--fault") {
            // --fault may repeat. The rule's text is put in front of the parser's own message, so
            // the user sees which rule failed.
            const std::string rule = value();
            try {
                parsed.faults.push_back(ParseFaultRule(rule));
            } catch (const std::invalid_argument& error) {
                throw std::invalid_argument("--fault " + rule + ": " + error.what());
            }
        } else if (name.rfind("-", 0) == 0) {
            throw std::invalid_argument("unknown option '" + name + "'");
        } else {
            throw std::invalid_argument("unexpected argument '" + name + "'");
        }
    }
    return parsed;
}

#ifndef _WIN32

// Kept in a global because a signal handler receives no context. It is -1 whenever no StopSignals
// object exists.
int stopSignalFd = -1;  // write end of the pipe that wakes the serving loop

// The handler restores errno because write may change it under the interrupted code. The write end
// is non-blocking, so a full pipe drops the byte instead of hanging the handler. A single unread
// byte is already enough to wake the loop.
extern "C" void OnStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(stopSignalFd, &byte, 1);
    errno = saved;
}

// SIGINT and SIGTERM end the run cleanly: their handler writes into a pipe that
// the serving loop polls, so no signal can slip in between a check and a wait.
class StopSignals {
  public:
    // The order matters. The pipe is made close-on-exec so child processes do not inherit it. The
    // write end is made non-blocking for the handler. The global descriptor is set before the
    // handlers are installed, so a signal that arrives at once finds a valid descriptor.
    StopSignals() {
        if (pipe(fds_) != 0) throw std::runtime_error("cannot create a pipe");
        for (const int fd : fds_) fcntl(fd, F_SETFD, FD_CLOEXEC);
        fcntl(fds_[1], F_SETFL, fcntl(fds_[1], F_GETFL) | O_NONBLOCK);
        stopSignalFd = fds_[1];
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
        // A reader of standard output or error that goes away must not end the run.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &oldPipe_);
    }
    // The old handlers are restored before the descriptors are closed. This way the handler can
    // never write to a descriptor number that has been closed and perhaps reused.
    ~StopSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGPIPE, &oldPipe_, nullptr);
        stopSignalFd = -1;
        close(fds_[0]);
        close(fds_[1]);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int ReadFd() const { return fds_[0]; }

  private:
    // Index 0 is the read end, which the serving loop polls. Index 1 is the write end, which the
    // signal handler writes to.
    int fds_[2] = {-1, -1};
    // The dispositions that were in place before construction, put back by the destructor.
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    struct sigaction oldPipe_ {};
};

#endif

}  // namespace

// Parsing errors give usage status 2. Every later problem is reported as a failure with status 1.
// Otherwise the status is whatever ServeSimulator returns.
int RunSimulate(const Args& args) {
    SimulateArgs parsed;
    try {
        parsed = ParseSimulateArgs(args);
    } catch (const std::invalid_argument& error) {
        return ReportUsageError(kSimulateUsage, error.what());
    }
    if (parsed.help) return PrintHelp(kSimulateUsage);
    std::string scaleError;
    // An empty result means no time scale could be had, and scaleError holds the reason. This
    // check comes before the platform check, so it is reported on Windows too.
    const std::optional<double> timeScale = TestTimeScale(scaleError);
    if (!timeScale) return ReportFailure(scaleError);

#ifdef _WIN32
    return ReportFailure(
        "simulate runs on Linux and macOS only: it needs a pseudo-terminal, which Windows does "
        "not offer");
#else
    try {
        // Without --image the simulator starts from a default-constructed image.
        const RepeaterImage image = parsed.image ? ReadImageFile(*parsed.image) : RepeaterImage{};
        SimServerOptions options;
        options.pace = parsed.pace;
        options.trace = parsed.trace;
        if (parsed.save) {
            // The save folder is checked now, so a bad path fails at start instead of after the
            // first transfer. A bare file name has an empty parent, which is taken to be the
            // current folder and is not checked.
            const std::filesystem::path folder = std::filesystem::path(*parsed.save).parent_path();
            std::error_code ec;
            if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
                return ReportFailure("cannot save to '" + *parsed.save + "': the folder '" +
                                     folder.string() + "' does not exist");
            }
            options.savePath = *parsed.save;
        }

        RepeaterSimulator simulator(image, parsed.faults, *timeScale);
        if (const std::string notice = TestTimeScaleNotice(*timeScale); !notice.empty())
            std::cerr << "kvrtool: simulate: " << notice << std::endl;
        // The terminal and the signal pipe both exist before the path is printed. A client that
        // reads the path can connect at once, and a stop signal can be caught from then on.
        PseudoTerminal terminal;
        StopSignals stop;
        // std::endl flushes, so a process reading the path through a pipe gets it without waiting
        // for more output.
        std::cout << terminal.SlavePath() << std::endl;
        if (!std::cout) return ReportFailure("cannot write to standard output");
        return ServeSimulator(simulator, terminal.MasterFd(), stop.ReadFd(), options);
    } catch (const std::exception& error) {
        return ReportFailure(error.what());
    }
#endif
}

}  // namespace kvr::cli
