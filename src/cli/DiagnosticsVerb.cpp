// kvrtool diagnostics: the report to send with a problem.

#include <exception>

#include "cli/CliArgs.h"
#include "cli/CliReport.h"
#include "cli/OutputTarget.h"
#include "cli/Verbs.h"
#include "qtadapters/DiagnosticFacts.h"

namespace kvr::cli {

namespace {

const VerbUsage kDiagnosticsUsage = {
    "kvrtool diagnostics [-o FILE]",
    "Writes a plain-text report to send with a problem: the program's version\n"
    "and build, the operating system, Qt's version, the serial devices with what\n"
    "the system says of them and which programs hold them, the settings in force\n"
    "and the frames of the last five transfers (the password bytes masked as\n"
    "--trace masks them). It holds no configuration, no backup and no password.\n\n"
    "  -o, --output FILE  write to FILE, replacing it only when the whole report\n"
    "                     has been written ('-': standard output, the default)\n"};

}  // namespace

int RunDiagnostics(const Args& args) {
    std::string error;
    const auto parsed = ParseArgs(args, {{{"-o", "--output"}, true}}, error);
    if (!parsed) return ReportUsageError(kDiagnosticsUsage, error);
    if (parsed->help) return PrintHelp(kDiagnosticsUsage);
    if (!parsed->positionals.empty())
        return ReportUsageError(kDiagnosticsUsage,
                                "unexpected argument '" + parsed->positionals[0] + "'");
    try {
        const std::string output = parsed->Value("-o").value_or("-");
        CheckOutputTarget(output, OutputContent::Listing, 0);
        WriteOutput(output, OutputContent::Listing,
                    FormatDiagnosticsReport(CollectDiagnosticFacts("kvrtool " KVR_VERSION)));
        return kExitOk;
    } catch (const std::exception& failure) {
        return ReportFailure(failure.what());
    }
}

}  // namespace kvr::cli
