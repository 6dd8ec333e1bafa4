// kvrtool history: the transfers with named sites, for scripts, and an
// entry's image as a .rpt file.

#include <ctime>
#include <exception>
#include <iostream>

#include "cli/CliArgs.h"
#include "cli/CliReport.h"
#include "cli/LinkSession.h"
#include "cli/OutputTarget.h"
#include "cli/Verbs.h"
#include "files/SameFile.h"
#include "link/history/HistoryStore.h"
#include "link/history/SiteHistory.h"
#include "qtadapters/DataFolders.h"

namespace kvr::cli {

namespace {

// Lists the history of transfers with named sites, or writes one entry's stored image to a file.
// RunHistory checks how the options combine and turns --site into a site name. It then reads the
// default history folder, filtered to that site or to every site when none is given. ListedEntries
// turns the stored entries into a list that both the listing and --export use, so N in --export N
// is the number printed in the first column. Warnings from the store go to standard error. Any
// exception from the store or the output becomes a failure report.
const VerbUsage kHistoryUsage = {
    "kvrtool history [--site NAME] [--export N [--before] -o FILE.rpt]",
    "Lists the reads, programs, restores and verifies of named sites, newest\n"
    "first, as tab-separated lines under a title line: the entry's number, the\n"
    "time, the site, the action, its outcome, the computer's user, the model, the\n"
    "file and why it failed or was cancelled. A write that never ended (the\n"
    "program killed, the power gone) is listed as unfinished. The order is the\n"
    "order recorded; a time later than now (a clock that ran fast) is marked\n"
    "\"(in the future)\".\n\n"
    "  --site NAME        only the entries of the site NAME\n"
    "  --export N         write the image of entry N of the listing (with --site,\n"
    "                     of that site's listing): what was written to the\n"
    "                     repeater or read from it\n"
    "  --before           with --export, the configuration the repeater held\n"
    "                     before the transfer (its backup) instead\n"
    "  -o, --output FILE  where --export writes the image\n"};

const OptionSpec kSite{{"--site"}, true};
const OptionSpec kExport{{"--export"}, true};
const OptionSpec kBefore{{"--before"}, false};
const OptionSpec kOutput{{"-o", "--output"}, true};

// A listed text on one line of its column: no tab, no line break, no terminal control.
std::string Cell(const std::string& text) {
    return WithoutControlCharacters(text);
}

// Numbers the lines from 1, in the order ListedEntries returns. Every text field goes through Cell
// so that a tab or line break inside a field cannot shift the columns.
int ListEntries(const std::vector<HistoryEntry>& entries) {
    std::cout << "entry\ttime\tsite\taction\toutcome\tuser\tmodel\tfile\treason\n";
    // Read once, so that every entry's time is compared with the same instant.
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    int number = 0;
    for (const HistoryEntry& entry : entries) {
        std::cout << ++number << '\t' << EntryTimeText(entry.time, now) << '\t' << Cell(entry.site)
                  << '\t' << ActionWord(entry.action) << '\t' << ListedOutcomeWord(entry) << '\t'
                  << Cell(entry.user) << '\t' << Cell(entry.model) << '\t' << Cell(entry.file)
                  << '\t' << Cell(entry.reason) << '\n';
    }
    std::cout << std::flush;
    // The stream state is checked after the flush, so a write that fails only on flushing still
    // gives the failure status.
    return std::cout ? kExitOk : ReportFailure("cannot write to standard output");
}

// Called only when --export is present. RunHistory has already required -o with it, so both Value
// lookups below are dereferenced without a check.
int ExportEntry(const HistoryStore& store, const std::vector<HistoryEntry>& entries,
                const ParsedArgs& parsed) {
    const std::string numberText = *parsed.Value("--export");
    std::size_t number = 0;
    try {
        std::size_t used = 0;
        // Number 0 stands for "no such entry", since the listing starts at 1. Text that stoul
        // cannot read, or that is out of range, lands on 0.
        number = std::stoul(numberText, &used);
        // Text with anything after the digits is refused: for "3x", used is 1 and size is 2, so
        // number becomes 0.
        if (used != numberText.size()) number = 0;
    } catch (const std::exception&) {
        number = 0;
    }
    // With 5 listed entries, "6" fails here with "(1 to 5)". When the list is empty, the range is
    // left out.
    if (number == 0 || number > entries.size())
        return ReportFailure(
            "there is no entry " + Cell(numberText) + " in the history" +
            (entries.empty() ? "" : " (1 to " + std::to_string(entries.size()) + ")"));
    const HistoryEntry& entry = entries[number - 1];
    const bool before = parsed.Has("--before");
    const std::string& content = before ? entry.before : entry.after;
    // An empty image string means the entry stored nothing for that side of the transfer.
    if (content.empty())
        return ReportFailure("entry " + numberText + " keeps no image " +
                             (before ? "of what the repeater held before"
                                     : "of what was written or read; try --before"));
    // Looked up by "-o", which also finds a value given as --output.
    const std::string output = *parsed.Value("-o");
    // The history is the input of every export: nothing is written into it.
    if (output != "-" && IsInsideFolder(output, store.Path()))
        return ReportFailure("'" + output +
                             "' is in the history folder; name a file outside it for the "
                             "configuration.");
    const RepeaterImage image = store.Image(content);
    // The target is checked before anything is written.
    CheckOutputTarget(output, OutputContent::Image, kImageSize);
    WriteOutput(output, OutputContent::Image, std::string(image.begin(), image.end()));
    return kExitOk;
}

}  // namespace

int RunHistory(const Args& args) {
    std::string error;
    const auto parsed = ParseArgs(args, {kSite, kExport, kBefore, kOutput}, error);
    if (!parsed) return ReportUsageError(kHistoryUsage, error);
    if (parsed->help) return PrintHelp(kHistoryUsage);
    if (!parsed->positionals.empty())
        return ReportUsageError(kHistoryUsage,
                                "unexpected argument '" + parsed->positionals[0] + "'");
    // Either option without the other is a usage error.
    if (parsed->Has("--export") != parsed->Has("-o"))
        return ReportUsageError(kHistoryUsage, "--export and -o go together");
    if (parsed->Has("--before") && !parsed->Has("--export"))
        return ReportUsageError(kHistoryUsage, "--before goes with --export");
    std::string site;
    if (parsed->Has("--site")) {
        // SiteName returns an empty string for a name it refuses, and that is reported with the
        // naming rule.
        site = SiteName(*parsed->Value("--site"));
        if (site.empty()) return ReportUsageError(kHistoryUsage, kSiteNameRule);
    }
    try {
        // Constructed inside the try, so a history folder that cannot be read is reported as a
        // failure, not left to escape.
        const HistoryStore store(DefaultHistoryFolder());
        const HistoryListing listing = store.Entries(site);
        for (const std::string& warning : listing.warnings)
            std::cerr << "kvrtool: warning: " << Cell(warning) << '\n';
        const std::vector<HistoryEntry> listed = ListedEntries(listing.entries);
        if (parsed->Has("--export")) return ExportEntry(store, listed, *parsed);
        return ListEntries(listed);
    } catch (const std::exception& failure) {
        return ReportFailure(failure.what());
    }
}

}  // namespace kvr::cli
