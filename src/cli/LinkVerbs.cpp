// kvrtool read, program and ports: the link to a repeater from the command line.

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "cli/CliArgs.h"
#include "cli/CliReport.h"
#include "cli/LinkSession.h"
#include "cli/OutputTarget.h"
#include "cli/PasswordInput.h"
#include "cli/Verbs.h"
#include "files/AtomicFileWriter.h"
#include "files/SameFile.h"
#include "files/Utf8Path.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"
#include "link/history/HistoryEntry.h"
#include "link/transfer/CancelledProgram.h"
#include "link/transfer/LinkTexts.h"
#include "model/RepeaterSystem.h"
#include "qtadapters/SerialDevices.h"

namespace kvr::cli {

namespace {

// The device part of the help for read and program. The Windows build describes COM port names;
// other builds describe device paths and names.
const char* const kDeviceHelp =
#ifdef _WIN32
    "  --port DEVICE      the serial port: COM3, COM12 and the like (Device Manager\n"
    "                     lists them under Ports; 'kvrtool ports' lists them all)\n"
#else
    "  --port DEVICE      the serial device: a path (/dev/ttyUSB0, a pseudo-terminal),\n"
    "                     a device name (ttyUSB0), its /dev/serial/by-id name or a\n"
    "                     list name COMn ('kvrtool ports' lists them all)\n"
#endif
    "  --trace            every frame sent (>) and received (<) in hex, with a time\n"
    "                     stamp, on standard error; the password bytes of the\n"
    "                     configuration show as **\n"
    "  --trace-raw        the same trace with the password bytes as they are (they\n"
    "                     are only scrambled: keep such a trace to yourself)\n"
    "  --timeout SECONDS  give up and close the port when the whole job has not\n"
    "                     ended after this long (default 300)\n"
    "  --site NAME        the site the repeater stands at: the transfer is kept in\n"
    "                     its history ('kvrtool history' lists it)\n"
    "Progress goes to standard error; when that is not a terminal, a line at least\n"
    "every 10 s. Ctrl-C cancels and closes the port.\n"
    "Exit status: 0 done, 1 failed or cancelled, 2 usage error.\n";

// Built as std::string so kReadUsage can hold its c_str(). It must be defined above kReadUsage,
// because namespace-scope objects in one file are initialized in order of definition.
const std::string kReadDetails =
    std::string(
        "Reads the whole configuration out of a repeater at 19200 baud and writes it\n"
        "as a .rpt file. The file is written only after the whole transfer succeeded,\n"
        "so a failed or cancelled read leaves no file.\n\n"
        "  -o, --output OUT.rpt  the file to write\n") +
    kDeviceHelp;
const VerbUsage kReadUsage = {
    "kvrtool read --port DEVICE -o OUT.rpt [--site NAME] [--trace] [--timeout SECONDS]",
    kReadDetails.c_str()};

// As with kReadDetails, this string must stay defined before kProgramUsage, which keeps a pointer
// into it.
const std::string kProgramDetails =
    std::string(
        "Writes a .rpt file into a repeater at 19200 baud, in two passes. A file with a\n"
        "password asks for it first (without echo on a terminal).\n\n"
        "First the repeater's configuration is read and kept as a backup, in the\n"
        "backups folder of the program's data folder (the file is named after the\n"
        "repeater's model and the time); a repeater of another model than the file's\n"
        "is not written. After writing, the repeater is read back and compared with\n"
        "what was written.\n\n"
        "  --password-stdin   read the file's password from the first line of\n"
        "                     standard input\n"
        "  --backup FILE      keep the backup in FILE instead, a new file: an existing\n"
        "                     file is never replaced\n"
        "  --no-backup        do not read and keep the repeater's configuration first\n"
        "                     (and so do not check its model)\n"
        "  --no-verify        do not read the repeater back after writing\n"
        "  --force-model      write into a repeater of another model\n"
        "  --force-changed    with --site, write even when the repeater was changed\n"
        "                     since the site was last programmed or read, or the last\n"
        "                     program to it did not finish (otherwise nothing is\n"
        "                     written)\n"
        "With --site the write is recorded before its first block goes out: when the\n"
        "site's history cannot be written, nothing is written.\n") +
    kDeviceHelp;
const VerbUsage kProgramUsage = {
    "kvrtool program --port DEVICE [--password-stdin] [--backup FILE | --no-backup]\n"
    "                       [--no-verify] [--force-model] [--site NAME [--force-changed]]\n"
    "                       [--trace] [--timeout SECONDS] IN.rpt",
    kProgramDetails.c_str()};

const VerbUsage kPortsUsage = {
    "kvrtool ports",
    "Lists the serial devices of this computer and the list entry COMn that stands\n"
    "for each; either may be given to --port.\n"};

// The second field tells whether the option takes a value: --port, --timeout and --site do, while
// the trace switches do not.
const OptionSpec kPortOption = {{"--port"}, true};
const OptionSpec kTraceOption = {{"--trace"}, false};
const OptionSpec kTraceRawOption = {{"--trace-raw"}, false};
const OptionSpec kTimeoutOption = {{"--timeout"}, true};
const OptionSpec kSiteOption = {{"--site"}, true};

// Used only after a transfer that did not succeed. Any outcome other than a cancel is reported
// with the session's own message.
int ReportTransfer(LinkMode mode, const LinkSessionResult& result, int timeoutSeconds) {
    if (result.outcome != LinkOutcome::Cancelled) return ReportFailure(result.message);
    // A timeout of 300 gives "the transfer did not end within 300 s; ". A Ctrl-C gives "cancelled;
    // ".
    const std::string why = result.timedOut ? "the transfer did not end within " +
                                                  std::to_string(timeoutSeconds) + " s; "
                                            : "cancelled; ";
    // A program transfer writes block by block: what went out before the
    // cancel stays in the repeater.
    if (mode == LinkMode::Program) {
        // How much of the repeater may have changed depends on whether the port was opened and on
        // the phase where the job stopped, and the text can point to the backup if one was taken.
        return ReportFailure(
            why + "the port is closed. " +
            DescribeCancelledProgram(result.phase, result.started, result.backupPath).text);
    }
    // A read writes its output file only after success, so a cancelled read leaves nothing behind.
    return ReportFailure(why + "the port is closed and nothing was written");
}

// The session's options, or nothing and the reason in `error`.
std::optional<LinkSessionOptions> SessionOptions(const ParsedArgs& parsed, std::string& error) {
    // Unset options keep the LinkSessionOptions defaults, among them the 300 s timeout.
    LinkSessionOptions options;
    options.device = parsed.Value("--port").value_or("");
    options.traceRaw = parsed.Has("--trace-raw");
    // --trace-raw implies --trace: the raw switch only changes how the password bytes are shown.
    options.trace = parsed.Has("--trace") || options.traceRaw;
    if (const auto timeout = parsed.Value("--timeout")) {
        // ParseTimeoutSeconds sets `error` itself when it refuses the text.
        const std::optional<int> seconds = ParseTimeoutSeconds(*timeout, error);
        if (!seconds) return std::nullopt;
        options.timeoutSeconds = *seconds;
    }
    if (const auto site = parsed.Value("--site")) {
        // An empty result from SiteName is how a refused name shows here.
        options.site = SiteName(*site);
        if (options.site.empty()) {
            error = kSiteNameRule;
            return std::nullopt;
        }
    }
    return options;
}

// Why the image cannot be written to `path` ("-": standard output), or "" when
// it can: a missing or read-only folder, a full disk, a file that may not be
// replaced, a terminal.
std::string OutputProblem(const std::string& path) {
    // A bare name such as "out.rpt", or "-", has no parent path, so the current folder is checked
    // instead.
    std::filesystem::path folder = PathFromUtf8(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    // The error_code overload makes a failing check count as a missing folder instead of throwing.
    if (!std::filesystem::is_directory(folder, error))
        return "Cannot create '" + path + "': the folder '" + Utf8FromPath(folder) +
               "' does not exist.";
    try {
        // The image's size goes with the check; standard output is judged by CheckOutputTarget
        // itself.
        CheckOutputTarget(path, OutputContent::Image, kImageSize);
    } catch (const FileError& problem) {
        return problem.what();
    }
    return "";
}

// Why the backup cannot go into `path` ahead of a program transfer of
// `input`, or "": it must be a new file.
std::string BackupProblem(const std::string& path, const std::string& input) {
    // Checked first, so the backup can never overwrite the file about to be written into the
    // repeater.
    if (IsSameFile(path, input))
        return "'" + path +
               "' is the configuration being programmed; name another file for the "
               "backup.";
    try {
        // A pipe, a device or a folder takes no backup, even if the write could go there.
        CheckRegularFileTarget(path);
    } catch (const FileError& problem) {
        return problem.what();
    }
    std::error_code error;
    // An existing file is refused even when it could be replaced. If the existence check itself
    // fails, the path goes on to OutputProblem.
    if (std::filesystem::exists(PathFromUtf8(path), error)) return BackupFileTakenText(path);
    return OutputProblem(path);
}

}  // namespace

// All argument and output checks come before RunLinkSession, so a usage error or a bad output
// target never opens the port.
int RunRead(const Args& args) {
    std::string error;
    const auto parsed = ParseArgs(args,
                                  {kPortOption,
                                   kTraceOption,
                                   kTraceRawOption,
                                   kTimeoutOption,
                                   kSiteOption,
                                   {{"-o", "--output"}, true}},
                                  error);
    if (!parsed) return ReportUsageError(kReadUsage, error);
    if (parsed->help) return PrintHelp(kReadUsage);
    // read takes no positional arguments; the file is given with -o.
    if (!parsed->positionals.empty())
        return ReportUsageError(kReadUsage, "unexpected argument '" + parsed->positionals[0] + "'");
    // An empty device would name the device folder itself.
    if (parsed->Value("--port").value_or("").empty())
        return ReportUsageError(kReadUsage, "missing --port DEVICE");
    if (!parsed->Has("-o")) return ReportUsageError(kReadUsage, "missing -o OUT.rpt");
    auto options = SessionOptions(*parsed, error);
    if (!options) return ReportUsageError(kReadUsage, error);
    // The output name goes into the site's history.
    options->file = *parsed->Value("-o");
    // A read takes a while; find out before it whether its file can go where asked.
    const std::string outputProblem = OutputProblem(*parsed->Value("-o"));
    // This is reported as a failure, not a usage error: the arguments were well formed.
    if (!outputProblem.empty()) return ReportFailure(outputProblem);

    // A read writes nothing, so an empty image is passed.
    const LinkSessionResult result = RunLinkSession(LinkMode::Read, RepeaterImage{}, *options);
    if (result.outcome != LinkOutcome::Success)
        return ReportTransfer(LinkMode::Read, result, options->timeoutSeconds);
    try {
        // The image bytes are copied into a string only to be handed to WriteOutput, which writes
        // "-" to standard output.
        WriteOutput(*parsed->Value("-o"), OutputContent::Image,
                    std::string(result.image.begin(), result.image.end()));
    } catch (const FileError& failure) {
        return ReportFailure(failure.what());
    }
    // The message goes to standard error, so with "-o -" standard output carries only the image.
    std::cerr << "kvrtool: The data has been successfully read from the repeater.\n";
    return kExitOk;
}

// Arguments, backup target and file password are all checked before the port is opened;
// RunLinkSession then does the backup read, the write and the verify as the options say.
int RunProgram(const Args& args) {
    std::string error;
    const auto parsed = ParseArgs(args,
                                  {kPortOption,
                                   kTraceOption,
                                   kTraceRawOption,
                                   kTimeoutOption,
                                   {{"--password-stdin"}, false},
                                   {{"--backup"}, true},
                                   {{"--no-backup"}, false},
                                   {{"--no-verify"}, false},
                                   {{"--force-model"}, false},
                                   kSiteOption,
                                   {{"--force-changed"}, false}},
                                  error);
    if (!parsed) return ReportUsageError(kProgramUsage, error);
    if (parsed->help) return PrintHelp(kProgramUsage);
    // Exactly one positional argument, the .rpt file, is accepted.
    if (parsed->positionals.empty()) return ReportUsageError(kProgramUsage, "missing file name");
    if (parsed->positionals.size() > 1)
        return ReportUsageError(kProgramUsage,
                                "unexpected argument '" + parsed->positionals[1] + "'");
    if (parsed->Value("--port").value_or("").empty())
        return ReportUsageError(kProgramUsage, "missing --port DEVICE");
    auto options = SessionOptions(*parsed, error);
    if (!options) return ReportUsageError(kProgramUsage, error);
    // Checked after SessionOptions, so a bad --timeout or --site is reported first.
    if (parsed->Has("--backup") && parsed->Has("--no-backup"))
        return ReportUsageError(kProgramUsage, "--backup and --no-backup exclude each other");
    // Backup and verify are both on unless their --no- switches turn them off.
    options->safety = {!parsed->Has("--no-backup"), !parsed->Has("--no-verify")};
    options->backupFile = parsed->Value("--backup").value_or("");
    options->forceModel = parsed->Has("--force-model");
    options->forceChanged = parsed->Has("--force-changed");
    // --force-changed only acts on a site's history, so without --site it is a usage error.
    if (options->forceChanged && options->site.empty())
        return ReportUsageError(kProgramUsage, "--force-changed goes with --site");
    options->file = parsed->positionals[0];
    // The backup must have a place before anything is written.
    if (!options->backupFile.empty()) {
        const std::string backupProblem =
            BackupProblem(options->backupFile, parsed->positionals[0]);
        if (!backupProblem.empty()) return ReportFailure(backupProblem);
    }

    RepeaterImage image{};
    try {
        // The image is read and its password checked before the port opens, so a wrong password or
        // an unreadable file leaves the repeater untouched.
        image = ReadImageFile(parsed->positionals[0]);
        // Decoded only to learn the password; the file's bytes are what goes out.
        RepeaterSystem system;
        // A fresh, reset system is used so that nothing left from earlier decoding affects the
        // password read here.
        system.Reset();
        DecodeImage(system, image);
        // A file without a password passes without a prompt; otherwise the password comes from the
        // prompt or, with --password-stdin, from standard input.
        if (!CheckImagePassword(system.Password(), parsed->Has("--password-stdin"), error))
            return ReportFailure(error);
    } catch (const FileError& failure) {
        // FileError is caught first so its message is shown as it stands; any other exception from
        // reading or decoding is reported as a file that cannot be decoded.
        return ReportFailure(failure.what());
    } catch (const std::exception& failure) {
        return ReportFailure("'" + parsed->positionals[0] +
                             "' cannot be decoded: " + failure.what());
    }

    const LinkSessionResult result = RunLinkSession(LinkMode::Program, image, *options);
    // Checked before the outcome so the refusal carries the hint about --force-model.
    if (result.modelRefused)
        return ReportFailure(result.message + " Give --force-model to write it anyway.");
    if (result.outcome != LinkOutcome::Success)
        return ReportTransfer(LinkMode::Program, result, options->timeoutSeconds);
    std::cerr << "kvrtool: The data has been successfully written to the repeater.";
    if (result.verified) std::cerr << " The configuration was verified by reading it back.";
    // A blank repeater had no configuration to keep, so no backup path is named; otherwise the
    // path is shown without control characters.
    if (result.repeaterWasBlank)
        std::cerr << ' ' << LinkText::kHeldNothing;
    else if (!result.backupPath.empty())
        std::cerr << " The configuration the repeater held before is kept in '"
                  << WithoutControlCharacters(result.backupPath) << "'.";
    // Ends the line begun by the success message and its optional sentences.
    std::cerr << '\n';
    return kExitOk;
}

int RunPorts(const Args& args) {
    std::string error;
    // ports takes no options, and arguments are parsed only to allow help and reject anything
    // else.
    const auto parsed = ParseArgs(args, {}, error);
    if (!parsed) return ReportUsageError(kPortsUsage, error);
    if (parsed->help) return PrintHelp(kPortsUsage);
    if (!parsed->positionals.empty())
        return ReportUsageError(kPortsUsage,
                                "unexpected argument '" + parsed->positionals[0] + "'");
    const auto devices = FindSerialDevices();
    // Finding no devices is not a failure: the exit status is still 0.
    if (devices.empty()) {
        std::cout << "No serial devices found.\n";
        return kExitOk;
    }
    // Each device as the programming window lists it, then every name --port
    // takes for it.
    for (const SerialDevice& device : devices) {
        // The entry's line is followed by an indented line of every name --port takes for the
        // device, each preceded by a space.
        std::cout << DeviceEntryText(device) << "\n   ";
        for (const std::string& name : PortArguments(device)) std::cout << ' ' << name;
        std::cout << '\n';
    }
    return kExitOk;
}

}  // namespace kvr::cli
