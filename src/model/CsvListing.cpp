/*
 * Parses CSV text in the export's layout into channels with their user rows, and collects each
 * mismatch as an ImportProblem instead of stopping. The column titles come from each record type's
 * ColumnTitle, leaving out fields without a column, and are built once on first use.
 * ReadCsvListing turns UTF-16 or unreadable CSV into a single problem. Otherwise it walks the
 * records with a small state machine: channel title, channel values, then an optional user title
 * and user rows until the next channel title.
 */
#include "model/CsvListing.h"

#include <algorithm>

#include "model/CsvReader.h"
#include "model/RepeaterChannel.h"
#include "model/RepeaterUser.h"

namespace kvr {

namespace {

// A field with an empty title has no column, so a title's position is its column and not its field
// number.
template <typename Record>
std::vector<std::string> TitlesOf() {
    std::vector<std::string> titles;
    for (int field = 0; field < Record::kFieldCount; ++field) {
        std::string title = Record::ColumnTitle(field);
        if (!title.empty()) titles.push_back(std::move(title));
    }
    return titles;
}

std::string JoinedTitles(const std::vector<std::string>& titles) {
    std::string joined;
    // For example, {"A","B","C"} gives "A,B,C".
    for (const std::string& title : titles) joined += (joined.empty() ? "" : ",") + title;
    return joined;
}

// UTF-16 text: its byte order mark, or the zero byte beside each character of
// the export's ASCII titles at the start. A UTF-8 listing may hold a zero byte in
// a field read from a repeater, but never within its first title line.
bool IsUtf16(const std::string& text) {
    // A byte order mark of either order counts at once.
    if (text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0) return true;
    // Checks at most the first 64 bytes, rounded down to an even count: 65 bytes check 64, and a
    // single byte checks none, so it is not UTF-16.
    const std::size_t length = std::min<std::size_t>(text.size(), 64) / 2 * 2;
    if (length == 0) return false;
    bool evenZero = true, evenSet = true, oddZero = true, oddSet = true;
    for (std::size_t i = 0; i < length; ++i) {
        const bool zero = text[i] == '\0';
        bool& allZero = i % 2 == 0 ? evenZero : oddZero;
        bool& noneZero = i % 2 == 0 ? evenSet : oddSet;
        allZero = allZero && zero;
        noneZero = noneZero && !zero;
    }
    // For example, "T\0i\0" has no zero at even positions and only zeros at odd ones, so it is
    // taken as UTF-16.
    return (evenSet && oddZero) || (evenZero && oddSet);
}

// The one cell in which `fields` differ from `titles`, or -1 when they have
// another number of cells or differ in none or in more than one.
int OnlyDifferingCell(const std::vector<std::string>& fields,
                      const std::vector<std::string>& titles) {
    if (fields.size() != titles.size()) return -1;
    int differing = -1;
    for (std::size_t cell = 0; cell < titles.size(); ++cell) {
        if (fields[cell] == titles[cell]) continue;
        // A second differing cell gives -1. Identical lists also give -1, which is why callers
        // test equality first.
        if (differing >= 0) return -1;
        differing = static_cast<int>(cell);
    }
    return differing;
}

}  // namespace

const std::vector<std::string>& ChannelColumnTitles() {
    // A function-local static, built once and thread-safely on first call.
    static const std::vector<std::string> titles = TitlesOf<RepeaterChannel>();
    return titles;
}

const std::vector<std::string>& UserColumnTitles() {
    static const std::vector<std::string> titles = TitlesOf<RepeaterUser>();
    return titles;
}

bool IsBlankLine(const std::vector<std::string>& cells) {
    // An empty record also counts as blank.
    return std::all_of(cells.begin(), cells.end(),
                       [](const std::string& cell) { return cell.empty(); });
}

std::vector<std::string> CellsUpTo(std::vector<std::string> cells, std::size_t columns) {
    while (cells.size() > columns && cells.back().empty()) cells.pop_back();
    return cells;
}

std::string WrongColumnCountText(const std::string& kind, std::size_t columns, std::size_t found) {
    return "A " + kind + " line has " + std::to_string(columns) + " columns; this one has " +
           std::to_string(found) + ".";
}

CsvListing ReadCsvListing(const std::string& text) {
    const std::vector<std::string>& channelTitles = ChannelColumnTitles();
    const std::vector<std::string>& userTitles = UserColumnTitles();
    CsvListing listing;
    if (IsUtf16(text)) {
        listing.problems.push_back({1, 0, "", "The listing is UTF-16 text; save it as UTF-8."});
        return listing;
    }
    const CsvReadResult csv = ReadCsv(text);
    if (!csv.error.empty()) {
        listing.problems.push_back(
            {csv.errorLine, 0, "", "Not readable as CSV: " + csv.error + "."});
        return listing;
    }
    // Records a whole-line problem (column 0), and reading goes on.
    auto refuse = [&listing](int line, std::string message) {
        listing.problems.push_back({line, 0, "", std::move(message)});
    };
    // A title line mistyped in one cell is still taken for the title, so that
    // one slip is one problem rather than every line after it refused.
    auto isTitleLine = [&listing](const CsvRecord& record, const std::vector<std::string>& fields,
                                  const std::vector<std::string>& titles) {
        // A near match is reported at its cell (1-based) but still accepted as the title.
        if (fields == titles) return true;
        const int cell = OnlyDifferingCell(fields, titles);
        if (cell < 0) return false;
        const auto at = static_cast<std::size_t>(cell);
        listing.problems.push_back({record.line, cell + 1, titles[at],
                                    "This title line holds \"" + fields[at] +
                                        "\" here, where the export's title line has \"" +
                                        titles[at] + "\"."});
        return true;
    };
    // Where the next line belongs: a channel's value line, or its users.
    enum class Expect { ChannelTitle, ChannelValues, Users } expect = Expect::ChannelTitle;
    bool userTitleSeen = false;
    for (const CsvRecord& record : csv.records) {
        if (IsBlankLine(record.fields)) continue;
        const std::vector<std::string> channelFields =
            CellsUpTo(record.fields, channelTitles.size());
        const std::vector<std::string> userFields = CellsUpTo(record.fields, userTitles.size());
        // While values are expected, only an exact title counts, so a value line that differs from
        // the titles in one cell is not taken for a mistyped title.
        if (expect == Expect::ChannelValues ? channelFields == channelTitles
                                            : isTitleLine(record, channelFields, channelTitles)) {
            // The repeated title is reported and still starts the channel anew.
            if (expect == Expect::ChannelValues)
                refuse(record.line, "A channel title line follows a channel title line.");
            expect = Expect::ChannelValues;
            continue;
        }
        if (expect == Expect::ChannelValues) {
            // A line with the wrong count is reported but still kept as the channel.
            if (channelFields.size() != channelTitles.size()) {
                refuse(record.line,
                       WrongColumnCountText("channel", channelTitles.size(), channelFields.size()));
            }
            listing.channels.push_back({{record.line, channelFields}, {}});
            expect = Expect::Users;
            // Each channel needs its own user title line before any of its users.
            userTitleSeen = false;
            continue;
        }
        if (expect == Expect::Users && !userTitleSeen &&
            isTitleLine(record, userFields, userTitles)) {
            userTitleSeen = true;
            continue;
        }
        if (expect == Expect::Users && userTitleSeen) {
            if (userFields.size() != userTitles.size()) {
                refuse(record.line,
                       WrongColumnCountText("user", userTitles.size(), userFields.size()));
            }
            // back() exists here because Users is reached only after a channel was pushed.
            listing.channels.back().users.push_back({record.line, userFields});
            continue;
        }
        // In Users state without a title, or before any channel title, the line is refused and the
        // state stays the same.
        refuse(record.line,
               expect == Expect::Users
                   ? "Expected the user title line (" + JoinedTitles(userTitles) +
                         ") or the next channel's title line."
                   : "Expected the channel title line (" + JoinedTitles(channelTitles) + ").");
    }
    // A listing that ends on a channel title is reported at its last record's line.
    if (expect == Expect::ChannelValues)
        refuse(csv.records.empty() ? 1 : csv.records.back().line,
               "The last channel title line has no channel line after it.");
    return listing;
}

}  // namespace kvr
