// kvrtool info, export and convert: the verbs that work on .rpt files alone.

#include <exception>
#include <iostream>

#include "cli/CliArgs.h"
#include "cli/CliReport.h"
#include "cli/FileInfo.h"
#include "cli/OutputTarget.h"
#include "cli/PasswordInput.h"
#include "cli/Verbs.h"
#include "files/SameFile.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"
#include "model/ExportBuilder.h"

namespace kvr::cli {

namespace {

const VerbUsage kInfoUsage = {
    "kvrtool info FILE.rpt",
    "Shows the model of a configuration file, whether it is password protected,\n"
    "and its channels in use with their frequencies and number of users.\n"
    "No password is needed.\n"};

const VerbUsage kExportUsage = {
    "kvrtool export [--csv] [--password-stdin] FILE.rpt [-o OUT]",
    "Writes the plain-text listing (or with --csv the CSV listing) of a\n"
    "configuration file, with CR LF line ends, to OUT or to standard output.\n\n"
    "  --csv              comma-separated values instead of the padded listing\n"
    "  --password-stdin   read the password of a protected file from the first\n"
    "                     line of standard input (otherwise it is asked for when\n"
    "                     standard input is a terminal)\n"
    "  -o, --output OUT   write to OUT, replacing it only when the whole listing\n"
    "                     has been written ('-': standard output)\n"
    "On a terminal, control characters in the listing are shown as '?'.\n"};

const VerbUsage kConvertUsage = {
    "kvrtool convert [--password-stdin] IN.rpt OUT.rpt",
    "Decodes a configuration file and encodes it again, writing the normalised\n"
    "image to OUT.rpt (replaced only when the whole image has been written), or\n"
    "with OUT.rpt '-' to standard output when that is not a terminal.\n\n"
    "  --password-stdin   read the password of a protected file from the first\n"
    "                     line of standard input (otherwise it is asked for when\n"
    "                     standard input is a terminal)\n"};

// The option tables: --csv and --password-stdin are flags, while -o takes a value and is stored
// under "-o".
const OptionSpec kCsv{{"--csv"}, false};
const OptionSpec kPasswordStdin{{"--password-stdin"}, false};
const OptionSpec kOutput{{"-o", "--output"}, true};

// Parses the arguments and checks the number of positionals. Sets `exitCode`
// when the verb must end here (help or a usage error).
std::optional<ParsedArgs> ParseVerbArgs(const Args& args, const std::vector<OptionSpec>& options,
                                        std::size_t positionals, const VerbUsage& usage,
                                        int& exitCode) {
    std::string error;
    std::optional<ParsedArgs> parsed = ParseArgs(args, options, error);
    if (!parsed) {
        // exitCode becomes kExitUsage on a usage error and kExitOk after help, so the caller only
        // has to return it.
        exitCode = ReportUsageError(usage, error);
        return std::nullopt;
    }
    if (parsed->help) {
        exitCode = PrintHelp(usage);
        return std::nullopt;
    }
    // Too few positionals is reported as "missing file name" (for example convert given only
    // IN.rpt). Too many names the first extra argument.
    if (parsed->positionals.size() < positionals) {
        exitCode = ReportUsageError(usage, "missing file name");
        return std::nullopt;
    }
    if (parsed->positionals.size() > positionals) {
        exitCode = ReportUsageError(
            usage, "unexpected argument '" + parsed->positionals[positionals] + "'");
        return std::nullopt;
    }
    return parsed;
}

// The configuration held by a .rpt file, decoded into a reset system.
RepeaterSystem LoadSystem(const std::string& path) {
    // Reading and decoding need no password, which lets info describe protected files. The
    // password check is the separate Unlock step.
    const RepeaterImage image = ReadImageFile(path);
    RepeaterSystem system;
    system.Reset();
    DecodeImage(system, image);
    return system;
}

// Protected configurations are only handed out to whoever knows the password.
bool Unlock(const RepeaterSystem& system, const ParsedArgs& parsed, std::string& error) {
    // Only whether --password-stdin was given is passed on; how the password is obtained is up to
    // CheckImagePassword.
    return CheckImagePassword(system.Password(), parsed.Has("--password-stdin"), error);
}

}  // namespace

int RunInfo(const Args& args) {
    int exitCode = kExitOk;
    // info takes no options other than --help/-h, and exactly one file.
    const auto parsed = ParseVerbArgs(args, {}, 1, kInfoUsage, exitCode);
    if (!parsed) return exitCode;
    try {
        const std::string& path = parsed->positionals[0];
        std::cout << DescribeConfiguration(path, LoadSystem(path)) << std::flush;
        // Reports a failed write of the summary, such as one to a closed pipe.
        return std::cout ? kExitOk : ReportFailure("cannot write to standard output");
    } catch (const std::exception& error) {
        return ReportFailure(error.what());
    }
}

int RunExport(const Args& args) {
    int exitCode = kExitOk;
    const auto parsed =
        ParseVerbArgs(args, {kCsv, kPasswordStdin, kOutput}, 1, kExportUsage, exitCode);
    if (!parsed) return exitCode;
    try {
        const std::string& input = parsed->positionals[0];
        const std::string output = parsed->Value("-o").value_or("-");
        // Refuses to write the listing over its own input, before the input is even read. "-" is
        // standard output and is never compared.
        if (output != "-" && IsSameFile(output, input))
            return ReportFailure("'" + output +
                                 "' is the configuration being exported; name another file for "
                                 "the listing.");
        const RepeaterSystem system = LoadSystem(input);
        // Found out before anyone is asked for the password.
        CheckOutputTarget(output, OutputContent::Listing, 0);
        std::string error;
        // A wrong or missing password ends the verb here, before anything is written.
        if (!Unlock(system, *parsed, error)) return ReportFailure(error);
        // --csv is its own first name, so it is also its key.
        const std::string text = BuildExport(system, parsed->Has("--csv"));
        WriteOutput(output, OutputContent::Listing, text);
        return kExitOk;
    } catch (const std::exception& error) {
        return ReportFailure(error.what());
    }
}

int RunConvert(const Args& args) {
    int exitCode = kExitOk;
    // Exactly two positionals, IN.rpt and OUT.rpt, and OUT.rpt may be "-".
    const auto parsed = ParseVerbArgs(args, {kPasswordStdin}, 2, kConvertUsage, exitCode);
    if (!parsed) return exitCode;
    try {
        const RepeaterSystem system = LoadSystem(parsed->positionals[0]);
        const std::string& output = parsed->positionals[1];
        // The target is checked, with the image's size, before the password is asked for, as
        // export does.
        CheckOutputTarget(output, OutputContent::Image, kImageSize);
        std::string error;
        if (!Unlock(system, *parsed, error)) return ReportFailure(error);
        // Zero-initialised before EncodeImage fills it from the decoded system, so any byte that
        // EncodeImage leaves untouched is written as 0.
        RepeaterImage image{};
        EncodeImage(system, image);
        WriteOutput(output, OutputContent::Image, std::string(image.begin(), image.end()));
        return kExitOk;
    } catch (const std::exception& error) {
        return ReportFailure(error.what());
    }
}

}  // namespace kvr::cli
