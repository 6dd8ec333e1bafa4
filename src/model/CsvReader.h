#pragma once
// Reading comma-separated values as the CSV export writes them, and as a
// spreadsheet saves them again: fields quoted as RFC 4180 says or not at all,
// CR LF or LF line ends, and the formula guard of the export undone.

#include <string>
#include <string_view>
#include <vector>

namespace kvr {

// The first characters of a field that the CSV export puts a single quote
// before, and the import takes it off again.
constexpr std::string_view kFormulaGuarded = "'=+-@";

struct CsvRecord {
    int line = 0;  // 1-based line the record starts on
    std::vector<std::string> fields;
};

// What separates the fields of a record. Spreadsheets and text editors copy
// rows with tabs between the cells; the export writes commas.
enum class CsvSeparator {
    Comma,
    // Each record on its own: one with a tab and no comma outside quotes is
    // tab-separated, any other comma-separated.
    CommaOrTab,
};

struct CsvReadResult {
    std::vector<CsvRecord> records;  // every line, empty ones as one empty field
    int errorLine = 0;               // 0: the whole text was read
    std::string error;
};

// A field that starts with a quote runs to the closing quote, with "" standing
// for one quote and line breaks kept as they are; a quote anywhere else is an
// ordinary character. A single quote before a leading '=', '+', '-', '@' or
// single quote is dropped, as the export put it there to keep spreadsheets from
// running the field as a formula; exactly one is dropped. Stops at the first fault (an unclosed
// quote, text after a closing quote). A UTF-8 byte order mark at the start is skipped.
CsvReadResult ReadCsv(const std::string& text, CsvSeparator separator = CsvSeparator::Comma);

}  // namespace kvr
