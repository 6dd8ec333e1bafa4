#include "app/ListingReport.h"

#include <algorithm>
#include <string_view>

#include "model/CsvListing.h"
#include "model/ShownName.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

// Field texts are 8-bit, each byte one Latin-1 character.
std::string Utf8FromLatin1(const std::string& text) {
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
            continue;
        }
        utf8 += static_cast<char>(0xC0 | (byte >> 6));
        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return utf8;
}

// A cell as the report shows it: a name read from an image carries its
// record's padding, which would push every later column off its heading.
std::string Cell(const std::string& text) {
    return WithoutPadding(text);
}

// One kind of table of the report (channel lines or user lines): its headings
// and, per column, the width of its widest heading or value over the whole
// report, so the columns line up from channel to channel.
class ReportTable {
  public:
    using Band = std::vector<std::size_t>;  // the columns of one band, in order

    explicit ReportTable(const std::vector<std::string>& titles) : titles_(titles) {
        for (const std::string& title : titles_) widths_.push_back(title.size());
    }

    template <typename Record>
    void Measure(const Record& record) {
        for (std::size_t column = 0; column < widths_.size(); ++column)
            widths_[column] =
                std::max(widths_[column], Cell(record.Field(static_cast<int>(column))).size());
    }

    // The bands whose lines fit `lineWidth` characters (0: one band of every
    // column). A band after the first starts with the first column; a column
    // too wide for any band still gets one of its own.
    std::vector<Band> Bands(std::size_t lineWidth) const {
        std::vector<Band> bands(1);
        std::size_t used = 0;
        for (std::size_t column = 0; column < widths_.size(); ++column) {
            // The columns the band holds besides the first column it repeats.
            const std::size_t own = bands.back().size() - (bands.size() > 1 ? 1 : 0);
            if (lineWidth > 0 && own > 0 &&
                used + kColumnGap.size() + widths_[column] > lineWidth) {
                bands.push_back({0});
                used = widths_[0];
            }
            used += (bands.back().empty() ? 0 : kColumnGap.size()) + widths_[column];
            bands.back().push_back(column);
        }
        return bands;
    }

    std::string TitleLine(const Band& band) const { return Line(titles_, band); }

    template <typename Record>
    std::string ValueLine(const Record& record, const Band& band) const {
        std::vector<std::string> cells;
        for (std::size_t column = 0; column < widths_.size(); ++column)
            cells.push_back(Cell(record.Field(static_cast<int>(column))));
        return Line(cells, band);
    }

  private:
    static constexpr std::string_view kColumnGap = "  ";

    // Every cell of the band but the last padded to its column's width; widths
    // count the 8-bit characters, converted to UTF-8 only once the line is laid out.
    std::string Line(const std::vector<std::string>& cells, const Band& band) const {
        std::string line;
        for (std::size_t i = 0; i < band.size(); ++i) {
            const std::size_t column = band[i];
            line += cells[column];
            if (i + 1 == band.size()) break;
            line.append(widths_[column] - cells[column].size(), ' ');
            line += kColumnGap;
        }
        return Utf8FromLatin1(Cell(line));
    }

    std::vector<std::string> titles_;
    std::vector<std::size_t> widths_;
};

std::string ModelText(const std::string& model) {
    if (const ModelRow* row = FindModel(model)) return row->displayName;
    return model.empty() ? "(none)" : Utf8FromLatin1(model);
}

// Fills pages with whole blocks and numbers them once their count is known.
class PageFiller {
  public:
    PageFiller(const std::string& heading, int bodyLines)
        : heading_(heading), bodyLines_(bodyLines) {}

    // A block that does not fit after a blank line starts on a fresh page, and
    // runs on over the next when it is taller than a page.
    void Add(const std::vector<std::string>& block) {
        if (pages_.empty()) NewPage();
        if (!Body().empty()) {
            const int withGap = Used() + 1 + static_cast<int>(block.size());
            if (withGap <= bodyLines_) {
                Body().emplace_back();
            } else {
                NewPage();
            }
        }
        for (const std::string& line : block) {
            if (Used() == bodyLines_) NewPage();
            Body().push_back(line);
        }
    }

    std::vector<ReportPage> Finish() {
        if (pages_.empty()) NewPage();
        const std::string count = std::to_string(pages_.size());
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            pages_[i].footer = "Page " + std::to_string(i + 1) + " of " + count;
        }
        return std::move(pages_);
    }

  private:
    void NewPage() { pages_.push_back({heading_, {}, {}}); }
    std::vector<std::string>& Body() { return pages_.back().body; }
    int Used() { return static_cast<int>(Body().size()); }

    std::string heading_;
    int bodyLines_;
    std::vector<ReportPage> pages_;
};

}  // namespace

ListingReport BuildListingReport(const RepeaterSystem& system, const std::string& fileName,
                                 const std::string& date, std::size_t lineWidth) {
    const std::string shownName = fileName.empty() ? "Untitled" : fileName;
    const std::string model = ModelText(system.Model());

    ListingReport report;
    report.heading = shownName + " - " + model;
    report.title = {"KVR repeater configuration", "", "File:   " + shownName, "Model:  " + model,
                    "Date:   " + date};

    // Each channel in use is a block: its heading and value line and, when it
    // has users, a blank line, the user heading and a line per user.
    ReportTable channels(ChannelColumnTitles());
    ReportTable users(UserColumnTitles());
    for (int c = 0; c < RepeaterChannel::kChannelCount; ++c) {
        const RepeaterChannel& channel = system.Channel(c);
        if (channel.IsEmpty()) continue;
        channels.Measure(channel);
        for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot)
            if (!channel.User(slot).IsEmpty()) users.Measure(channel.User(slot));
    }
    const std::vector<ReportTable::Band> channelBands = channels.Bands(lineWidth);
    const std::vector<ReportTable::Band> userBands = users.Bands(lineWidth);
    for (int c = 0; c < RepeaterChannel::kChannelCount; ++c) {
        const RepeaterChannel& channel = system.Channel(c);
        if (channel.IsEmpty()) continue;
        std::vector<std::string> block;
        for (const ReportTable::Band& band : channelBands)
            block.insert(block.end(),
                         {channels.TitleLine(band), channels.ValueLine(channel, band)});
        const auto withUsers = [&channel] {
            for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot)
                if (!channel.User(slot).IsEmpty()) return true;
            return false;
        };
        // A blank line before each band of the user table, which runs long.
        for (std::size_t b = 0; withUsers() && b < userBands.size(); ++b) {
            block.emplace_back();
            block.push_back(users.TitleLine(userBands[b]));
            for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot)
                if (!channel.User(slot).IsEmpty())
                    block.push_back(users.ValueLine(channel.User(slot), userBands[b]));
        }
        report.blocks.push_back(std::move(block));
    }
    if (report.blocks.empty()) report.title.insert(report.title.end(), {"", "No channel in use."});
    report.narrowed = [system, fileName, date](std::size_t width) {
        return BuildListingReport(system, fileName, date, width);
    };
    return report;
}

std::vector<ReportPage> PaginateReport(const ListingReport& report, int linesPerPage) {
    PageFiller filler(report.heading, std::max(1, linesPerPage - kReportFrameLines));
    filler.Add(report.title);
    for (const std::vector<std::string>& block : report.blocks) filler.Add(block);
    return filler.Finish();
}

}  // namespace kvr
