#pragma once
// The text listing laid out as a paged report for printing and PDF: a title block,
// one block per channel in use, and a page header and "Page N of M" footer.

#include <string>
#include <vector>

#include "model/RepeaterSystem.h"

namespace kvr {

// Every text is UTF-8; the configuration's 8-bit field texts are converted.
struct ListingReport {
    std::string heading;                           // the page header: file name and model
    std::vector<std::string> title;                // first on page 1
    std::vector<std::vector<std::string>> blocks;  // one per channel in use, its listing lines
};

struct ReportPage {
    std::string header;
    std::vector<std::string> body;
    std::string footer;  // "Page N of M"
};

// `fileName` is shown as given, "Untitled" when empty; `date` as given.
ListingReport BuildListingReport(const RepeaterSystem& system, const std::string& fileName,
                                 const std::string& date);

// Lines of a page that the header and footer take, each with a blank line
// between it and the body.
constexpr int kReportFrameLines = 4;

// The report on pages of `linesPerPage` lines, frame included. The title and
// every block stay whole on one page, apart from one that is taller than a
// page's body, which starts on a fresh page and runs on. A blank line parts
// the blocks on a page. At least one line of body per page, however small the page.
std::vector<ReportPage> PaginateReport(const ListingReport& report, int linesPerPage);

}  // namespace kvr
