#include "model/CsvListing.h"

#include <algorithm>

#include "model/CsvReader.h"
#include "model/RepeaterChannel.h"
#include "model/RepeaterUser.h"

namespace kvr {

namespace {

template <typename Record>
std::vector<std::string> TitlesOf() {
    std::vector<std::string> titles;
    for (int field = 0; field < Record::kFieldCount; ++field) {
        std::string title = Record::ColumnTitle(field);
        if (!title.empty()) titles.push_back(std::move(title));
    }
    return titles;
}

bool IsBlank(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& field) { return field.empty(); });
}

// The fields without the empty ones padded after the last of `columns`.
std::vector<std::string> Trimmed(std::vector<std::string> fields, std::size_t columns) {
    while (fields.size() > columns && fields.back().empty()) fields.pop_back();
    return fields;
}

std::string JoinedTitles(const std::vector<std::string>& titles) {
    std::string joined;
    for (const std::string& title : titles) joined += (joined.empty() ? "" : ",") + title;
    return joined;
}

}  // namespace

const std::vector<std::string>& ChannelColumnTitles() {
    static const std::vector<std::string> titles = TitlesOf<RepeaterChannel>();
    return titles;
}

const std::vector<std::string>& UserColumnTitles() {
    static const std::vector<std::string> titles = TitlesOf<RepeaterUser>();
    return titles;
}

CsvListing ReadCsvListing(const std::string& text) {
    const std::vector<std::string>& channelTitles = ChannelColumnTitles();
    const std::vector<std::string>& userTitles = UserColumnTitles();
    CsvListing listing;
    const CsvReadResult csv = ReadCsv(text);
    if (!csv.error.empty()) {
        listing.problems.push_back(
            {csv.errorLine, 0, "", "Not readable as CSV: " + csv.error + "."});
        return listing;
    }
    auto refuse = [&listing](int line, std::string message) {
        listing.problems.push_back({line, 0, "", std::move(message)});
    };
    // Where the next line belongs: a channel's value line, or its users.
    enum class Expect { ChannelTitle, ChannelValues, Users } expect = Expect::ChannelTitle;
    bool userTitleSeen = false;
    for (const CsvRecord& record : csv.records) {
        if (IsBlank(record.fields)) continue;
        const std::vector<std::string> channelFields = Trimmed(record.fields, channelTitles.size());
        const std::vector<std::string> userFields = Trimmed(record.fields, userTitles.size());
        if (channelFields == channelTitles) {
            if (expect == Expect::ChannelValues)
                refuse(record.line, "A channel title line follows a channel title line.");
            expect = Expect::ChannelValues;
            continue;
        }
        if (expect == Expect::ChannelValues) {
            if (channelFields.size() != channelTitles.size()) {
                refuse(record.line, "A channel line has " + std::to_string(channelTitles.size()) +
                                        " columns; this one has " +
                                        std::to_string(channelFields.size()) + ".");
            }
            listing.channels.push_back({{record.line, channelFields}, {}});
            expect = Expect::Users;
            userTitleSeen = false;
            continue;
        }
        if (expect == Expect::Users && userFields == userTitles && !userTitleSeen) {
            userTitleSeen = true;
            continue;
        }
        if (expect == Expect::Users && userTitleSeen) {
            if (userFields.size() != userTitles.size()) {
                refuse(record.line, "A user line has " + std::to_string(userTitles.size()) +
                                        " columns; this one has " +
                                        std::to_string(userFields.size()) + ".");
            }
            listing.channels.back().users.push_back({record.line, userFields});
            continue;
        }
        refuse(record.line,
               expect == Expect::Users
                   ? "Expected the user title line (" + JoinedTitles(userTitles) +
                         ") or the next channel's title line."
                   : "Expected the channel title line (" + JoinedTitles(channelTitles) + ").");
    }
    if (expect == Expect::ChannelValues)
        refuse(csv.records.empty() ? 1 : csv.records.back().line,
               "The last channel title line has no channel line after it.");
    return listing;
}

}  // namespace kvr
