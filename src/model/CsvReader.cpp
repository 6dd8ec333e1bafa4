#include "model/CsvReader.h"

#include <string_view>

namespace kvr {

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Moves past one line end (CR LF, LF or a lone CR) at `pos`.
std::size_t SkipLineEnd(const std::string& text, std::size_t pos, int& line) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
    ++line;
    return pos + 1;
}

// The export guards a leading quote too, so that a name that starts with one
// comes back whole.
std::string WithoutFormulaGuard(const std::string& field) {
    if (field.size() >= 2 && field[0] == '\'' &&
        kFormulaGuarded.find(field[1]) != std::string_view::npos)
        return field.substr(1);
    return field;
}

// Whether the record starting at `pos` holds a tab and no comma outside
// quotes. A quote opens a field at the record's start or after either
// separator, as the reader would take it with that separator.
bool IsTabSeparated(const std::string& text, std::size_t pos) {
    bool tab = false;
    bool fieldStart = true;
    while (pos < text.size() && !IsLineEnd(text[pos])) {
        const char c = text[pos++];
        if (c == '"' && fieldStart) {
            // Skip the quoted field; "" inside it is one quote.
            while (pos < text.size()) {
                if (text[pos] == '"' && !(pos + 1 < text.size() && text[pos + 1] == '"')) break;
                pos += text[pos] == '"' ? 2U : 1U;
            }
            ++pos;
            fieldStart = false;
            continue;
        }
        if (c == ',') return false;
        tab = tab || c == '\t';
        fieldStart = c == '\t';
    }
    return tab;
}

}  // namespace

CsvReadResult ReadCsv(const std::string& text, CsvSeparator separator) {
    CsvReadResult result;
    int line = 1;
    // Spreadsheets saving "CSV UTF-8" put a byte order mark first.
    std::size_t pos = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (pos < text.size()) {
        CsvRecord record;
        record.line = line;
        const char delimiter =
            separator == CsvSeparator::CommaOrTab && IsTabSeparated(text, pos) ? '\t' : ',';
        for (;;) {
            std::string field;
            if (pos < text.size() && text[pos] == '"') {
                const int openedOn = line;
                ++pos;
                for (;;) {
                    if (pos >= text.size()) {
                        result.errorLine = openedOn;
                        result.error = "a quoted field is not closed";
                        return result;
                    }
                    const char c = text[pos];
                    if (c == '"') {
                        if (pos + 1 < text.size() && text[pos + 1] == '"') {
                            field += '"';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    if (c == '\n' ||
                        (c == '\r' && !(pos + 1 < text.size() && text[pos + 1] == '\n')))
                        ++line;
                    field += c;
                    ++pos;
                }
                if (pos < text.size() && text[pos] != delimiter && !IsLineEnd(text[pos])) {
                    result.errorLine = line;
                    result.error = "text follows the closing quote of a field";
                    return result;
                }
            } else {
                while (pos < text.size() && text[pos] != delimiter && !IsLineEnd(text[pos]))
                    field += text[pos++];
            }
            record.fields.push_back(WithoutFormulaGuard(std::move(field)));
            if (pos < text.size() && text[pos] == delimiter) {
                ++pos;
                continue;
            }
            break;
        }
        if (pos < text.size()) pos = SkipLineEnd(text, pos, line);
        result.records.push_back(std::move(record));
    }
    return result;
}

}  // namespace kvr
