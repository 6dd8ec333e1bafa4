// kvrtool diff: what differs between two configurations, each a file or a repeater.

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliReport.h"
#include "cli/LinkSession.h"
#include "cli/PasswordInput.h"
#include "cli/Verbs.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"
#include "link/history/HistoryEntry.h"
#include "model/ConfigurationDiff.h"
#include "model/RepeaterUser.h"

namespace kvr::cli {

namespace {

// diff's own exit status for trouble, as diff(1) has it: 1 means "different".
constexpr int kExitTrouble = 2;

// The synopsis's second line is printed as it stands after "usage:", so its indent lines it up
// under the first.
const VerbUsage kDiffUsage = {
    "kvrtool diff [--password-stdin] [--site NAME] [--trace] [--timeout SECONDS] A B\n"
    "             (A and B each FILE.rpt or --port DEVICE)",
    "Compares two configurations, each a .rpt file or, with --port DEVICE, the\n"
    "configuration read out of a repeater (nothing is written to disk). Prints one\n"
    "line per field that differs, per channel and user slot, in the words of the\n"
    "export: where, the field, the value in A and the value in B. A password is\n"
    "never shown, only whether it differs.\n\n"
    "  --password-stdin   read the passwords of protected files from standard\n"
    "                     input, one line each, A's first (otherwise they are\n"
    "                     asked for when standard input is a terminal)\n"
    "  --port DEVICE      read this side from the repeater on DEVICE ('kvrtool\n"
    "                     ports' lists them)\n"
    "  --site NAME, --trace, --trace-raw, --timeout SECONDS   as for 'kvrtool read'\n"
    "Exit status: 0 the same, 1 different, 2 trouble (a usage error, a file or\n"
    "repeater that could not be read, a wrong password).\n"};

// One configuration to compare: a .rpt path, or, with isPort, a device to read from.
struct Side {
    bool isPort = false;
    std::string name;  // the file or the device
};

// The parsed command line. The one set of link options serves whichever side is a port.
struct DiffArgs {
    bool help = false;
    bool passwordStdin = false;
    LinkSessionOptions link;
    std::vector<Side> sides;
};

// The sides in the order given: a --port counts where it stands among the files.
std::optional<DiffArgs> ParseDiffArgs(const std::vector<std::string>& args, std::string& error) {
    // Parsed by hand, because ParseArgs would refuse a second --port as a duplicate, and where a
    // --port stands among the files decides whether it is A or B.
    DiffArgs parsed;
    bool onlyFiles = false;
    bool timeoutGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the value from "--opt=value" or else uses up the next argument, whatever that
        // starts with. For example, "--port=/dev/x" yields "/dev/x", while "--port" followed by
        // "/dev/x" yields the same.
        auto valueOf = [&](const std::string& option) -> std::optional<std::string> {
            if (arg.rfind(option + "=", 0) == 0) return arg.substr(option.size() + 1);
            if (i + 1 < args.size()) return args[++i];
            error = "option '" + option + "' needs a value";
            return std::nullopt;
        };
        // A lone "-" and everything after "--" become sides, not options.
        const bool isOption = !onlyFiles && arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            parsed.sides.push_back({false, arg});
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--password-stdin") {
            parsed.passwordStdin = true;
        } else if (arg == "--trace") {
            parsed.link.trace = true;
        } else if (arg == "--trace-raw") {
            // --trace-raw also turns on --trace.
            parsed.link.trace = parsed.link.traceRaw = true;
        } else if (arg == "--port" || arg.rfind("--port=", 0) == 0) {
            const auto device = valueOf("--port");
            if (!device) return std::nullopt;
            // An empty device would name the device folder itself.
            if (device->empty()) {
                error = "--port needs a device";
                return std::nullopt;
            }
            parsed.sides.push_back({true, *device});
        } else if (arg == "--site" || arg.rfind("--site=", 0) == 0) {
            const auto site = valueOf("--site");
            if (!site) return std::nullopt;
            // An empty result from SiteName is taken as a name it refused.
            parsed.link.site = SiteName(*site);
            if (parsed.link.site.empty()) {
                error = kSiteNameRule;
                return std::nullopt;
            }
        } else if (arg == "--timeout" || arg.rfind("--timeout=", 0) == 0) {
            const auto seconds = valueOf("--timeout");
            if (!seconds) return std::nullopt;
            // Only --timeout is refused when given twice. A repeated --site keeps the last one,
            // and repeated flags do no harm.
            if (timeoutGiven) {
                error = "option '--timeout' given twice";
                return std::nullopt;
            }
            timeoutGiven = true;
            const std::optional<int> timeout = ParseTimeoutSeconds(*seconds, error);
            if (!timeout) return std::nullopt;
            parsed.link.timeoutSeconds = *timeout;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Help skips the count checks, so "kvrtool diff -h" alone succeeds.
    if (parsed.help) return parsed;
    if (parsed.sides.size() < 2) {
        error = "diff compares two configurations: give two files or --port DEVICE";
        return std::nullopt;
    }
    if (parsed.sides.size() > 2) {
        error = "unexpected argument '" + parsed.sides[2].name + "'";
        return std::nullopt;
    }
    // --site needs exactly one port side: with two ports the shared options would send it to both,
    // and with none it would name nothing.
    if (!parsed.link.site.empty() &&
        std::count_if(parsed.sides.begin(), parsed.sides.end(),
                      [](const Side& side) { return side.isPort; }) != 1) {
        error = "--site names the repeater of one --port";
        return std::nullopt;
    }
    return parsed;
}

// One side's configuration, or nothing with the reason in `error`.
std::optional<RepeaterSystem> LoadSide(const Side& side, const DiffArgs& args, std::string& error) {
    RepeaterImage image{};
    if (side.isPort) {
        LinkSessionOptions options = args.link;
        options.device = side.name;
        // A read starts from an empty image. On success, the image that was read is in
        // result.image.
        const LinkSessionResult result = RunLinkSession(LinkMode::Read, RepeaterImage{}, options);
        if (result.outcome != LinkOutcome::Success) {
            // The reason is chosen in order. A timeout names the limit, as in "the read from
            // /dev/ttyUSB0 did not end within 60 s". Otherwise an empty message means the read was
            // cancelled, and any other message is the session's own.
            error = result.timedOut ? "the read from " + side.name + " did not end within " +
                                          std::to_string(options.timeoutSeconds) + " s"
                    : result.message.empty() ? "the read from " + side.name + " was cancelled"
                                             : result.message;
            return std::nullopt;
        }
        image = result.image;
    } else {
        image = ReadImageFile(side.name);
    }
    RepeaterSystem system;
    // Reset before decoding, as LoadSystem does for the file verbs, so whatever the image does not
    // set starts from the reset state.
    system.Reset();
    DecodeImage(system, image);
    // Whoever can read the repeater has its configuration anyway; files keep theirs.
    if (!side.isPort && !CheckImagePassword(system.Password(), args.passwordStdin, error)) {
        // The file's name is put in front because two files may each ask for a password.
        error = "'" + side.name + "': " + error;
        return std::nullopt;
    }
    return system;
}

// For example, channel index 2 with a slot gives "Channel 3, slot " plus SlotText of that slot.
// kNone for the channel marks a field of the whole system.
std::string Place(const ConfigurationDifference& difference) {
    if (difference.channel == ConfigurationDifference::kNone) return "System";
    std::string place = "Channel " + std::to_string(difference.channel + 1);
    if (difference.slot != ConfigurationDifference::kNone)
        place += ", slot " + RepeaterUser::SlotText(difference.slot);
    return place;
}

}  // namespace

int RunDiff(const Args& args) {
    std::string error;
    const auto parsed = ParseDiffArgs(args, error);
    if (!parsed) {
        // diff's usage errors exit with 2, not kExitUsage, to keep to the three statuses its help
        // text lists.
        ReportUsageError(kDiffUsage, error);
        return kExitTrouble;
    }
    if (parsed->help) return PrintHelp(kDiffUsage);
    try {
        // Indexed by side, so A and B keep their order even though ports load last.
        std::vector<RepeaterSystem> systems(parsed->sides.size());
        // The files first, passwords and all: a file that cannot be read or
        // unlocked is known before a repeater is read for minutes.
        for (const bool ports : {false, true}) {
            for (std::size_t i = 0; i < parsed->sides.size(); ++i) {
                if (parsed->sides[i].isPort != ports) continue;
                auto system = LoadSide(parsed->sides[i], *parsed, error);
                if (!system) {
                    ReportFailure(error);
                    return kExitTrouble;
                }
                systems[i] = std::move(*system);
            }
        }
        // systems[0] is A and systems[1] is B, matching valueA and valueB in each difference.
        const auto differences = CompareConfigurations(systems[0], systems[1]);
        std::string text;
        for (const ConfigurationDifference& difference : differences) {
            // Each line reads like Channel 3, slot N, Field: "old" -> "new". The values lose their
            // control characters so that a field can break neither its line nor the terminal.
            text += Place(difference) + ", " + difference.field + ": \"" +
                    WithoutControlCharacters(difference.valueA) + "\" -> \"" +
                    WithoutControlCharacters(difference.valueB) + "\"\n";
        }
        std::cout << text << std::flush;
        // A failed write is reported as trouble rather than as an answer about the configurations.
        if (!std::cout) {
            ReportFailure("cannot write to standard output");
            return kExitTrouble;
        }
        // kExitFailure serves as diff's "different" status.
        return differences.empty() ? kExitOk : kExitFailure;
    } catch (const std::exception& failure) {
        ReportFailure(failure.what());
        return kExitTrouble;
    }
}

}  // namespace kvr::cli
