// kvrtool import: a CSV listing applied to a configuration file.

#include <exception>
#include <iostream>

#include "app/ConfigurationImport.h"
#include "cli/CliArgs.h"
#include "cli/CliReport.h"
#include "cli/OutputTarget.h"
#include "cli/PasswordInput.h"
#include "cli/Verbs.h"
#include "files/FileError.h"
#include "files/SameFile.h"
#include "files/Utf8Path.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"
#include "image/ListingFile.h"

namespace kvr::cli {

namespace {

// Applies a CSV listing to a base configuration file and writes the result. RunImport takes
// exactly three file names and refuses an output that is the listing itself. It then decodes BASE,
// reads the listing and checks the output target, all before asking for BASE's password.
// ImportConfiguration returns a result. When that result is refused, the problems go to standard
// error with the exit status kExitFailure and nothing is written. Otherwise the imported system is
// encoded into an image and written. Exceptions from reading, decoding or writing become
// ReportFailure.
const VerbUsage kImportUsage = {
    "kvrtool import [--password-stdin] IN.csv BASE.rpt OUT.rpt",
    "Applies a CSV listing in the layout 'kvrtool export --csv' writes (quoted or\n"
    "not, as a spreadsheet saves it) to the configuration in BASE.rpt and writes\n"
    "the result to OUT.rpt (replaced only when the whole image has been written).\n"
    "The listing's channels take the places of BASE's channels in use, in order;\n"
    "channels and user slots the listing leaves out become empty. The model, the\n"
    "password and the settings the listing does not carry come from BASE.\n\n"
    "Every line goes through the rules of the channel and user editors. When any\n"
    "line is refused, nothing is written and the refused lines are listed on\n"
    "standard error as IN.csv:LINE:COLUMN: TITLE: reason, the first 20 of them\n"
    "and then how many more there are. A listing without a channel (an empty\n"
    "file, or blank lines) is refused.\n\n"
    "  --password-stdin   read the password of a protected BASE from the first\n"
    "                     line of standard input (otherwise it is asked for when\n"
    "                     standard input is a terminal)\n"
    "Exit status: 0 written, 1 refused or failed, 2 usage error.\n"};

// Formats one problem. A problem with column 12 and title Name gives "in.csv:12:3: Name: message".
// With column 0 the problem belongs to the whole line: "in.csv:12: message".
std::string ProblemLine(const std::string& path, const ImportProblem& problem) {
    std::string line = path + ":" + std::to_string(problem.line) + ":";
    if (problem.column > 0)
        line += std::to_string(problem.column) + ": " + problem.columnTitle + ":";
    return line + " " + problem.message;
}

}  // namespace

int RunImport(const Args& args) {
    std::string error;
    const auto parsed = ParseArgs(args, {{{"--password-stdin"}, false}}, error);
    if (!parsed) return ReportUsageError(kImportUsage, error);
    if (parsed->help) return PrintHelp(kImportUsage);
    if (parsed->positionals.size() < 3) return ReportUsageError(kImportUsage, "missing file name");
    if (parsed->positionals.size() > 3)
        return ReportUsageError(kImportUsage,
                                "unexpected argument '" + parsed->positionals[3] + "'");
    const std::string& listingPath = parsed->positionals[0];
    const std::string& basePath = parsed->positionals[1];
    const std::string& output = parsed->positionals[2];
    // Compared before any file is read. The name "-" is not compared.
    if (output != "-" && IsSameFile(output, listingPath))
        return ReportFailure("'" + output +
                             "' is the listing being imported; name another file for the "
                             "configuration.");
    try {
        RepeaterSystem base;
        // Reset comes first, and DecodeImage then fills base from BASE's bytes.
        base.Reset();
        DecodeImage(base, ReadImageFile(basePath));
        const std::string listing = ReadListingFile(listingPath);
        // Found out before anyone is asked for the password.
        CheckOutputTarget(output, OutputContent::Image, kImageSize);
        // On refusal, CheckImagePassword leaves its reason in error.
        if (!CheckImagePassword(base.Password(), parsed->Has("--password-stdin"), error))
            return ReportFailure(error);

        const ImportResult result = ImportConfiguration(base, listing);
        // A listing with no channel at all is reported on its own, before any line problem.
        if (result.holdsNoChannel) return ReportFailure(listingPath + ": " + kNoChannelText);
        if (!result.Applied()) {
            const std::size_t count = result.problems.size();
            std::cerr << "kvrtool: nothing imported, '" << WithoutControlCharacters(output)
                      << "' was not written; " << count
                      << (count == 1 ? " problem:\n" : " problems:\n");
            // UnlistedProblems says how many problems are held back. If it returned 5 for 25
            // problems, 20 lines would be printed, followed by the text for the other 5.
            const std::size_t listed = count - UnlistedProblems(count);
            for (std::size_t i = 0; i < listed; ++i)
                std::cerr << WithoutControlCharacters(ProblemLine(listingPath, result.problems[i]))
                          << '\n';
            if (listed < count) std::cerr << MoreProblemsText(count - listed) << '\n';
            std::cerr << std::flush;
            // Returns without WriteOutput, so an existing OUT file stays as it was.
            return kExitFailure;
        }
        RepeaterImage image{};
        // EncodeImage fills the zero-initialised image from the imported system, not from base.
        EncodeImage(result.system, image);
        WriteOutput(output, OutputContent::Image, std::string(image.begin(), image.end()));
        return kExitOk;
    } catch (const std::exception& failure) {
        return ReportFailure(failure.what());
    }
}

}  // namespace kvr::cli
