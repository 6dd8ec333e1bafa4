#include "model/ExportBuilder.h"

#include <string_view>
#include <vector>

#include "model/CsvReader.h"

namespace kvr {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kColumnGap = "  ";

struct Column {
    int field;
    std::string title;
    std::size_t width;
};

// The fields that carry a column title, in field order; the others never appear.
template <typename Record>
std::vector<Column> ColumnsOf() {
    std::vector<Column> columns;
    for (int field = 0; field < Record::kFieldCount; ++field) {
        std::string title = Record::ColumnTitle(field);
        if (title.empty()) continue;
        const int width = Record::ColumnTextWidth(field);
        columns.push_back(
            {field, std::move(title), static_cast<std::size_t>(width > 0 ? width : 0)});
    }
    return columns;
}

// A cell as a CSV field. A name from a file made elsewhere may hold anything: a
// leading '=', '+', '-' or '@' gets a single quote before it, so a spreadsheet
// shows the text instead of running it as a formula, and a comma, a quote or a
// line break makes the field quoted as RFC 4180 says. A leading single quote is
// guarded too, so the import, which takes one guard off, gives the name back
// whole. Other cells stay as they are.
std::string CsvField(const std::string& cell) {
    std::string field;
    if (!cell.empty() && kFormulaGuarded.find(cell.front()) != std::string_view::npos)
        field += '\'';
    field += cell;
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Text form pads every cell but the last to its width and adds the gap; CSV
// joins the cells as fields with commas.
template <typename CellOf>
void AppendLine(std::string& text, const std::vector<Column>& columns, bool csv, CellOf cellOf) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string cell = csv ? CsvField(cellOf(columns[i])) : cellOf(columns[i]);
        text += cell;
        if (i + 1 == columns.size()) break;
        if (csv) {
            text += ',';
            continue;
        }
        if (cell.size() < columns[i].width) text.append(columns[i].width - cell.size(), ' ');
        text += kColumnGap;
    }
    text += kLineEnd;
}

void AppendTitleLine(std::string& text, const std::vector<Column>& columns, bool csv) {
    AppendLine(text, columns, csv, [](const Column& column) { return column.title; });
}

template <typename Record>
void AppendValueLine(std::string& text, const std::vector<Column>& columns, bool csv,
                     const Record& record) {
    AppendLine(text, columns, csv,
               [&record](const Column& column) { return record.Field(column.field); });
}

}  // namespace

std::string BuildExport(const RepeaterSystem& system, bool csv) {
    const std::vector<Column> channelColumns = ColumnsOf<RepeaterChannel>();
    const std::vector<Column> userColumns = ColumnsOf<RepeaterUser>();

    std::string text;
    for (int c = 0; c < RepeaterChannel::kChannelCount; ++c) {
        const RepeaterChannel& channel = system.Channel(c);
        if (channel.IsEmpty()) continue;
        AppendTitleLine(text, channelColumns, csv);
        AppendValueLine(text, channelColumns, csv, channel);
        text += kLineEnd;
        bool userTitleWritten = false;
        for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot) {
            const RepeaterUser& user = channel.User(slot);
            if (user.IsEmpty()) continue;
            if (!userTitleWritten) AppendTitleLine(text, userColumns, csv);
            userTitleWritten = true;
            AppendValueLine(text, userColumns, csv, user);
        }
        for (int i = 0; i < 3; ++i) text += kLineEnd;
    }
    return text;
}

}  // namespace kvr
