// kvrtool diagnostics: the report to send with a problem.

#include <exception>
#include <iostream>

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
    "and the frames of the last five transfers (the blocks' bytes hidden but for\n"
    "a block that failed, whose password bytes stay hidden). It holds no\n"
    "configuration, no backup and no password; the home folder shows as ~.\n\n"
    "  -o, --output FILE  write to FILE, replacing it only when the whole report\n"
    "                     has been written ('-': standard output, the default)\n"};

}  // namespace

int RunDiagnostics(const Args& args) {
    std::string error;
    // Only -o/--output is known here; --help and -h are recognised by ParseArgs itself.
    const auto parsed = ParseArgs(args, {{{"-o", "--output"}, true}}, error);
    if (!parsed) return ReportUsageError(kDiagnosticsUsage, error);
    if (parsed->help) return PrintHelp(kDiagnosticsUsage);
    if (!parsed->positionals.empty())
        return ReportUsageError(kDiagnosticsUsage,
                                "unexpected argument '" + parsed->positionals[0] + "'");
    try {
        // Leaving out -o means standard output, the same as "-o -".
        const std::string output = parsed->Value("-o").value_or("-");
        // The target is checked before any facts are collected, so a target that fails the check
        // stops the verb through the catch below before any collecting is done.
        CheckOutputTarget(output, OutputContent::Listing, 0);
        const DiagnosticFacts facts = CollectDiagnosticFacts("kvrtool " KVR_VERSION);
        // Traces that were passed over show as warnings on stderr. They do not change the exit
        // status, and the report is still written.
        for (const std::string& warning : facts.tracesPassedOver)
            std::cerr << "kvrtool: warning: " << warning << '\n';
        WriteOutput(output, OutputContent::Listing, FormatDiagnosticsReport(facts));
        return kExitOk;
    } catch (const std::exception& failure) {
        return ReportFailure(failure.what());
    }
}

}  // namespace kvr::cli
