#include "app/ListingReport.h"

#include <algorithm>

#include "model/ExportBuilder.h"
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

// The lines of a listing text without their CR LF, and without the blank lines
// that part channels in the file: the report parts its blocks itself.
std::vector<std::string> ListingLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(Utf8FromLatin1(text.substr(start, end - start)));
        start = end + 2;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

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
                                 const std::string& date) {
    const std::string shownName = fileName.empty() ? "Untitled" : fileName;
    const std::string model = ModelText(system.Model());

    ListingReport report;
    report.heading = shownName + " - " + model;
    report.title = {"KVR repeater configuration", "", "File:   " + shownName, "Model:  " + model,
                    "Date:   " + date};

    // Each channel's lines are the listing of a configuration holding that channel alone.
    RepeaterSystem one;
    one.Reset();
    for (int c = 0; c < RepeaterChannel::kChannelCount; ++c) {
        if (system.Channel(c).IsEmpty()) continue;
        const RepeaterChannel unused = one.Channel(c);
        one.SetChannel(c, system.Channel(c));
        report.blocks.push_back(ListingLines(BuildExport(one, false)));
        one.SetChannel(c, unused);
    }
    if (report.blocks.empty()) report.title.insert(report.title.end(), {"", "No channel in use."});
    return report;
}

std::vector<ReportPage> PaginateReport(const ListingReport& report, int linesPerPage) {
    PageFiller filler(report.heading, std::max(1, linesPerPage - kReportFrameLines));
    filler.Add(report.title);
    for (const std::vector<std::string>& block : report.blocks) filler.Add(block);
    return filler.Finish();
}

}  // namespace kvr
