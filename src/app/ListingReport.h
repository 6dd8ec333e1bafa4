#pragma once
// The text listing laid out as a paged report for printing and PDF: a title block,
// one block per channel in use, and a page header and "Page N of M" footer.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/RepeaterSystem.h"

namespace kvr {

// Every text is UTF-8; the configuration's 8-bit field texts are converted.
struct ListingReport {
    std::string heading;                           // the page header: file name and model
    std::vector<std::string> title;                // first on page 1
    std::vector<std::vector<std::string>> blocks;  // one per channel in use, its listing lines
    // The same report laid out for lines of at most the given number of
    // characters; empty for a report of fixed lines.
    std::function<ListingReport(std::size_t lineWidth)> narrowed;
};

struct ReportPage {
    std::string header;
    std::vector<std::string> body;
    std::string footer;  // "Page N of M"
};

// `fileName` is shown as given, "Untitled" when empty; `date` as given. With
// a `lineWidth` (in characters) a table wider than that is split into bands
// of its columns, each band its heading and its values, every band after the
// first led by the table's first column so each line still names its channel
// or user; 0 keeps every table line whole.
ListingReport BuildListingReport(const RepeaterSystem& system, const std::string& fileName,
                                 const std::string& date, std::size_t lineWidth = 0);

// Lines of a page that the header and footer take, each with a blank line
// between it and the body.
constexpr int kReportFrameLines = 4;

// The report on pages of `linesPerPage` lines, frame included. The title and
// every block stay whole on one page, apart from one that is taller than a
// page's body, which starts on a fresh page and runs on. A blank line parts
// the blocks on a page. At least one line of body per page, however small the page.
std::vector<ReportPage> PaginateReport(const ListingReport& report, int linesPerPage);

}  // namespace kvr
