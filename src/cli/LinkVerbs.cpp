// kvrtool read, program and ports: the link to a repeater from the command line.

#include <exception>
#include <filesystem>
#include <iostream>

#include "cli/CliArgs.h"
#include "cli/CliReport.h"
#include "cli/LinkSession.h"
#include "cli/OutputTarget.h"
#include "cli/PasswordInput.h"
#include "cli/Verbs.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"
#include "model/RepeaterSystem.h"
#include "qtadapters/SerialDevices.h"

namespace kvr::cli {

namespace {

const char* const kDeviceHelp =
    "  --port DEVICE      the serial device: a path (/dev/ttyUSB0, a pseudo-terminal),\n"
    "                     a device name (ttyUSB0) or a list name COMn ('kvrtool ports')\n"
    "  --trace            every frame sent (>) and received (<) in hex, with a time\n"
    "                     stamp, on standard error\n"
    "Progress goes to standard error. Ctrl-C cancels and closes the port.\n"
    "Exit status: 0 done, 1 failed or cancelled, 2 usage error.\n";

const std::string kReadDetails =
    std::string(
        "Reads the whole configuration out of a repeater at 19200 baud and writes it\n"
        "as a .rpt file. The file is written only after the whole transfer succeeded,\n"
        "so a failed or cancelled read leaves no file.\n\n"
        "  -o, --output OUT.rpt  the file to write\n") +
    kDeviceHelp;
const VerbUsage kReadUsage = {"kvrtool read --port DEVICE -o OUT.rpt [--trace]",
                              kReadDetails.c_str()};

const std::string kProgramDetails =
    std::string(
        "Writes a .rpt file into a repeater at 19200 baud, in two passes. A file with a\n"
        "password asks for it first (without echo on a terminal).\n\n"
        "  --password-stdin   read the file's password from the first line of\n"
        "                     standard input\n") +
    kDeviceHelp;
const VerbUsage kProgramUsage = {
    "kvrtool program --port DEVICE [--password-stdin] [--trace] IN.rpt", kProgramDetails.c_str()};

const VerbUsage kPortsUsage = {
    "kvrtool ports",
    "Lists the serial devices of this computer and the list entry COMn that stands\n"
    "for each; either may be given to --port.\n"};

const OptionSpec kPortOption = {{"--port"}, true};
const OptionSpec kTraceOption = {{"--trace"}, false};

int ReportTransfer(LinkMode mode, const LinkSessionResult& result) {
    if (result.outcome != LinkOutcome::Cancelled) return ReportFailure(result.message);
    // A program transfer writes block by block: what went out before the
    // cancel stays in the repeater.
    if (mode == LinkMode::Program)
        return ReportFailure(
            "cancelled; the port is closed. The repeater may hold part of the new "
            "configuration: program it again.");
    return ReportFailure("cancelled; the port is closed and nothing was written");
}

LinkSessionOptions SessionOptions(const ParsedArgs& parsed) {
    LinkSessionOptions options;
    options.device = parsed.Value("--port").value_or("");
    options.trace = parsed.Has("--trace");
    return options;
}

// Why the image cannot be written to `path` ("-": standard output), or "" when
// it can: a missing or read-only folder, a full disk, a file that may not be
// replaced, a terminal.
std::string OutputProblem(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return "Cannot create '" + path + "': the folder '" + folder.string() + "' does not exist.";
    try {
        CheckOutputTarget(path, OutputContent::Image, kImageSize);
    } catch (const FileError& problem) {
        return problem.what();
    }
    return "";
}

}  // namespace

int RunRead(const Args& args) {
    std::string error;
    const auto parsed =
        ParseArgs(args, {kPortOption, kTraceOption, {{"-o", "--output"}, true}}, error);
    if (!parsed) return ReportUsageError(kReadUsage, error);
    if (parsed->help) return PrintHelp(kReadUsage);
    if (!parsed->positionals.empty())
        return ReportUsageError(kReadUsage, "unexpected argument '" + parsed->positionals[0] + "'");
    // An empty device would name the device folder itself.
    if (parsed->Value("--port").value_or("").empty())
        return ReportUsageError(kReadUsage, "missing --port DEVICE");
    if (!parsed->Has("-o")) return ReportUsageError(kReadUsage, "missing -o OUT.rpt");
    // A read takes a while; find out before it whether its file can go where asked.
    const std::string outputProblem = OutputProblem(*parsed->Value("-o"));
    if (!outputProblem.empty()) return ReportFailure(outputProblem);

    const LinkSessionResult result =
        RunLinkSession(LinkMode::Read, RepeaterImage{}, SessionOptions(*parsed));
    if (result.outcome != LinkOutcome::Success) return ReportTransfer(LinkMode::Read, result);
    try {
        WriteOutput(*parsed->Value("-o"), OutputContent::Image,
                    std::string(result.image.begin(), result.image.end()));
    } catch (const FileError& failure) {
        return ReportFailure(failure.what());
    }
    std::cerr << "kvrtool: The data has been successfully read from the repeater.\n";
    return kExitOk;
}

int RunProgram(const Args& args) {
    std::string error;
    const auto parsed =
        ParseArgs(args, {kPortOption, kTraceOption, {{"--password-stdin"}, false}}, error);
    if (!parsed) return ReportUsageError(kProgramUsage, error);
    if (parsed->help) return PrintHelp(kProgramUsage);
    if (parsed->positionals.empty()) return ReportUsageError(kProgramUsage, "missing file name");
    if (parsed->positionals.size() > 1)
        return ReportUsageError(kProgramUsage,
                                "unexpected argument '" + parsed->positionals[1] + "'");
    if (parsed->Value("--port").value_or("").empty())
        return ReportUsageError(kProgramUsage, "missing --port DEVICE");

    RepeaterImage image{};
    try {
        image = ReadImageFile(parsed->positionals[0]);
        // Decoded only to learn the password; the file's bytes are what goes out.
        RepeaterSystem system;
        system.Reset();
        DecodeImage(system, image);
        if (!CheckImagePassword(system.Password(), parsed->Has("--password-stdin"), error))
            return ReportFailure(error);
    } catch (const FileError& failure) {
        return ReportFailure(failure.what());
    } catch (const std::exception& failure) {
        return ReportFailure("'" + parsed->positionals[0] +
                             "' cannot be decoded: " + failure.what());
    }

    const LinkSessionResult result =
        RunLinkSession(LinkMode::Program, image, SessionOptions(*parsed));
    if (result.outcome != LinkOutcome::Success) return ReportTransfer(LinkMode::Program, result);
    std::cerr << "kvrtool: The data has been successfully written to the repeater.\n";
    return kExitOk;
}

int RunPorts(const Args& args) {
    std::string error;
    const auto parsed = ParseArgs(args, {}, error);
    if (!parsed) return ReportUsageError(kPortsUsage, error);
    if (parsed->help) return PrintHelp(kPortsUsage);
    if (!parsed->positionals.empty())
        return ReportUsageError(kPortsUsage,
                                "unexpected argument '" + parsed->positionals[0] + "'");
    const auto devices = FindSerialDevices();
    if (devices.empty()) {
        std::cout << "No serial devices found.\n";
        return kExitOk;
    }
    // Each device as the programming window lists it, then every name --port
    // takes for it.
    for (const SerialDevice& device : devices) {
        std::cout << DeviceEntryText(device) << "\n   ";
        for (const std::string& name : PortArguments(device)) std::cout << ' ' << name;
        std::cout << '\n';
    }
    return kExitOk;
}

}  // namespace kvr::cli
