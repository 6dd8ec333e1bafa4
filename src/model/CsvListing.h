#pragma once
// The channels and users of a CSV listing in the export's layout: per channel in
// use its title line, its value line, an empty line, and when it has users the
// user title line and one line per user; empty lines between channels.

#include <cstddef>
#include <string>
#include <vector>

#include "model/ImportProblem.h"

namespace kvr {

// Far above the largest listing of a configuration (16 channels of 24 users);
// Import and Paste take no more text than this.
constexpr std::size_t kLargestListingBytes = 1024 * 1024;

struct ListedRow {
    int line = 0;
    std::vector<std::string> cells;  // exactly one per column
};

struct ListedChannel {
    ListedRow row;                 // the channel's nine columns
    std::vector<ListedRow> users;  // the user lines that follow, fourteen columns each
};

struct CsvListing {
    std::vector<ListedChannel> channels;
    std::vector<ImportProblem> problems;  // lines that do not fit the layout
};

// The column titles of the export, in column order, and the field each stands for.
const std::vector<std::string>& ChannelColumnTitles();
const std::vector<std::string>& UserColumnTitles();

// Whether every cell of a line is empty.
bool IsBlankLine(const std::vector<std::string>& cells);
// The cells without the empty ones a spreadsheet pads after the last of `columns`.
std::vector<std::string> CellsUpTo(std::vector<std::string> cells, std::size_t columns);
// Why a line of `kind` ("channel", "user") with `found` cells is refused.
std::string WrongColumnCountText(const std::string& kind, std::size_t columns, std::size_t found);

// Reads `text` (see ReadCsv) into channels and their users. Titles must match
// the export's; a title line that differs in one cell is a problem of that cell
// and is read on as the title. Empty cells after the last column are ignored, as
// spreadsheets pad short rows to the widest one when they save. UTF-16 text is
// one problem.
CsvListing ReadCsvListing(const std::string& text);

}  // namespace kvr
