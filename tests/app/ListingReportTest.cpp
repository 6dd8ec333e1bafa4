/*
 * Tests BuildListingReport, which turns a repeater system into a printable report of title lines,
 * a heading and one block of lines for each channel in use; the report's narrowed function, which
 * re-lays wide tables in bands of columns to fit a width; and PaginateReport, which cuts a report
 * into pages, each with the heading as header and a "Page n of m" footer. Helpers build systems
 * with named channels and users, split text into CRLF lines and space-separated words, and build
 * lettered reports whose page layout reads as one short string. The block lines are compared word
 * for word with BuildExport's text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/ListingReport.h"
#include "model/CsvListing.h"
#include "model/ExportBuilder.h"

namespace {

using kvr::BuildListingReport;
using kvr::ListingReport;
using kvr::PaginateReport;
using kvr::ReportPage;

// Resets a system, sets its model field, and gives each listed channel the name CH<n>, equal
// receive and transmit frequencies, and an RxCode on its first usersEach user slots so those users
// are listed.
kvr::RepeaterSystem SystemWithChannels(std::initializer_list<int> channels, int usersEach = 0) {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-B0");
    for (const int c : channels) {
        kvr::RepeaterChannel channel = system.Channel(c);
        channel.SetField(kvr::ChannelField::Name, "CH" + std::to_string(c));
        channel.SetField(kvr::ChannelField::RxFreq, "146.520000");
        channel.SetField(kvr::ChannelField::TxFreq, "146.520000");
        for (int slot = 0; slot < usersEach; ++slot) {
            kvr::RepeaterUser user = channel.User(slot);
            user.SetField(kvr::UserField::RxCode, "67.0");
            channel.SetUser(slot, user);
        }
        system.SetChannel(c, channel);
    }
    return system;
}

std::vector<std::string> NonEmptyLines(const std::string& text) {
    // Splits the text at each CRLF and keeps only lines with text.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // When end equals start the line is blank and skipped.
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A line's cells: the texts between runs of spaces.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = line.find_first_not_of(' ');
    while (start != std::string::npos) {
        // When no space follows, end is npos and substr takes the rest; find_first_not_of from
        // npos then returns npos and ends the loop.
        const std::size_t end = line.find(' ', start);
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(' ', end);
    }
    return words;
}

TEST(ListingReport, TitleNamesTheFileTheModelByItsShownNameAndTheDate) {
    const ListingReport report =
        BuildListingReport(SystemWithChannels({0}), "club.rpt", "2026-12-15");
    // The labels are padded so every value starts at column 8, and the model line shows the
    // model's display name, which differs from the stored field value.
    const std::vector<std::string> expected = {"KVR repeater configuration", "", "File:   club.rpt",
                                               "Model:  KVR-B1", "Date:   2026-12-15"};
    EXPECT_EQ(report.title, expected);
    // The heading joins the file name and the model's display name with " - ".
    EXPECT_EQ(report.heading, "club.rpt - KVR-B1");
}

TEST(ListingReport, UnsavedDocumentIsUntitled) {
    // An empty file name is shown as Untitled in both title and heading.
    const ListingReport report = BuildListingReport(SystemWithChannels({0}), "", "today");
    EXPECT_EQ(report.title.at(2), "File:   Untitled");
    EXPECT_EQ(report.heading, "Untitled - KVR-B1");
}

TEST(ListingReport, EachChannelInUseIsOneBlockOfItsListingLinesInChannelOrder) {
    // Channels 2, 7 and 15 start with no users; user slot 5 is then set on channel 7 so one block
    // has a user line.
    kvr::RepeaterSystem system = SystemWithChannels({2, 7, 15}, 0);
    kvr::RepeaterChannel seven = system.Channel(7);
    kvr::RepeaterUser user = seven.User(5);
    user.SetField(kvr::UserField::RxCode, "67.0");
    seven.SetUser(5, user);
    system.SetChannel(7, seven);

    const ListingReport report = BuildListingReport(system, "a.rpt", "d");
    ASSERT_EQ(report.blocks.size(), 3u);
    const char* names[] = {"CH2", "CH7", "CH15"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(report.blocks[i].at(1).rfind(names[i], 0), 0u) << report.blocks[i].at(1);
        // Blocks end with text; the blank lines between blocks come from pagination, as the page
        // layouts below show.
        EXPECT_FALSE(report.blocks[i].back().empty()) << "block " << i << " ends with a blank";
    }
    // The same lines as the text export, laid out in columns of their own.
    std::vector<std::vector<std::string>> blockLines;
    for (const auto& block : report.blocks) {
        for (const std::string& line : block) {
            if (!line.empty()) blockLines.push_back(Words(line));
        }
    }
    std::vector<std::vector<std::string>> exportLines;
    for (const std::string& line : NonEmptyLines(kvr::BuildExport(system, false)))
        exportLines.push_back(Words(line));
    // Only words are compared, so the listing may space its columns differently but must carry the
    // export's words in the same order.
    EXPECT_EQ(blockLines, exportLines);
}

// Where each column of a heading line starts: its titles are found in order.
std::vector<std::size_t> ColumnStarts(const std::string& line,
                                      const std::vector<std::string>& titles) {
    // Each title is searched for after the end of the previous one, so a repeated word matches the
    // right column: titles "RX" and "TX" in "  RX    TX" give starts 2 and 8.
    std::vector<std::size_t> starts;
    std::size_t from = 0;
    for (const std::string& title : titles) {
        starts.push_back(line.find(title, from));
        from = starts.back() + title.size();
    }
    return starts;
}

// Every value starts under its heading, whether the names carry the padding
// of a record read from a repeater or were typed without it.
TEST(ListingReport, ValuesStartUnderTheirHeadings) {
    // Every column holds a value, of a width unlike its heading's.
    const std::vector<std::string> channelValues = {
        "", "146.520000", "441.250000", "12.5", "HIGH", "W1AW", "20", "10", "1234"};
    // The loop sets fields 2 to 13 from these; the first two entries are never read, and UserId is
    // set separately.
    const std::vector<std::string> userValues = {"",    "",    "YES", "CTCSS", "100.0", "NO", "DCS",
                                                 "023", "YES", "1",   "250",   "NO",    "3",  "59"};
    // Each name is tried in turn: padded with trailing spaces, bare, a single letter, and longer
    // than eight characters.
    for (const char* name : {"MOUNTAIN       ", "MOUNTAIN", "A", "NAME-LONGER-THAN-8"}) {
        kvr::RepeaterSystem system = SystemWithChannels({0, 3}, 2);
        for (const int c : {0, 3}) {
            kvr::RepeaterChannel channel = system.Channel(c);
            for (int field = 1; field < 9; ++field)
                channel.SetField(field, channelValues[static_cast<std::size_t>(field)]);
            // Only channel 3 and user slot 1 take the name under test; the others keep short fixed
            // names.
            channel.SetField(kvr::ChannelField::Name, c == 3 ? name : "CH0");
            for (const int slot : {0, 1}) {
                kvr::RepeaterUser user = channel.User(slot);
                for (int field = 2; field < 14; ++field)
                    user.SetField(field, userValues[static_cast<std::size_t>(field)]);
                user.SetField(kvr::UserField::UserId, slot == 1 ? name : "BOB");
                channel.SetUser(slot, user);
            }
            system.SetChannel(c, channel);
        }

        const ListingReport report = BuildListingReport(system, "a.rpt", "d");
        ASSERT_EQ(report.blocks.size(), 2u);
        for (const auto& block : report.blocks) {
            ASSERT_EQ(block.size(), 6u);
            const struct {
                const std::string& heading;
                const std::vector<std::string>& titles;
                std::vector<std::string> values;
            } tables[] = {
                {block[0], kvr::ChannelColumnTitles(), {block[1]}},
                {block[3], kvr::UserColumnTitles(), {block[4], block[5]}},
            };
            for (const auto& table : tables) {
                const std::vector<std::size_t> starts = ColumnStarts(table.heading, table.titles);
                for (const std::string& line : table.values) {
                    const std::vector<std::string> words = Words(line);
                    // Every column holds one word, so the word count must equal the column count.
                    ASSERT_EQ(words.size(), starts.size()) << line;
                    for (std::size_t column = 0; column < starts.size(); ++column)
                        EXPECT_EQ(line.compare(starts[column], words[column].size(), words[column]),
                                  0)
                            << name << ": '" << words[column] << "' not under '"
                            << table.titles[column] << "' in\n"
                            << table.heading << "\n"
                            << line;
                    // No value line may end in a space, even when the last value came from a
                    // padded name.
                    EXPECT_NE(line.back(), ' ') << line;
                }
            }
        }
    }
}

// Too wide for the paper, a table is laid out in bands of its columns: each
// band's headings over its values, every later band led by the first column
// again, so each line still names its channel or user.
TEST(ListingReport, ANarrowLineSplitsEachTableIntoBandsOfWholeColumns) {
    const kvr::RepeaterSystem system = SystemWithChannels({0, 3}, 2);
    // The unnarrowed report gives each table's full width to compare against.
    const std::vector<std::string> wholeBlock = BuildListingReport(system, "a.rpt", "d").blocks[0];
    // The width of each table's lines when whole: channels, users.
    const std::size_t wholeWidths[] = {wholeBlock[0].size(), wholeBlock[3].size()};
    const std::size_t widest = std::max(wholeWidths[0], wholeWidths[1]);
    // The widths run from much too narrow to exactly the wider table's width, where that table
    // must stay in one band.
    for (const std::size_t width : {std::size_t{30}, std::size_t{60}, widest - 1, widest}) {
        SCOPED_TRACE(width);
        const ListingReport wide = BuildListingReport(system, "a.rpt", "d");
        // narrowed must be set before it can be called with a width.
        ASSERT_TRUE(wide.narrowed);
        const ListingReport report = wide.narrowed(width);
        ASSERT_EQ(report.blocks.size(), 2u);
        const std::vector<std::string>& block = report.blocks[0];
        // The first blank line parts the channel bands, which have no blanks between them, from
        // the user bands.
        const auto gap = std::find(block.begin(), block.end(), std::string());
        ASSERT_NE(gap, block.end());
        // The user table's bands are parted by blank lines: drop them.
        std::vector<std::string> userLines;
        std::copy_if(gap, block.end(), std::back_inserter(userLines),
                     [](const std::string& line) { return !line.empty(); });
        const struct {
            std::vector<std::string> lines;
            const std::vector<std::string>& titles;
            std::size_t linesPerBand;
            std::size_t wholeWidth;
        } tables[] = {
            {{block.begin(), gap}, kvr::ChannelColumnTitles(), 2, wholeWidths[0]},
            {userLines, kvr::UserColumnTitles(), 3, wholeWidths[1]},
        };
        for (const auto& table : tables) {
            // A band is its heading plus its values: two lines for the channel table, three for
            // the user table with its two users.
            ASSERT_EQ(table.lines.size() % table.linesPerBand, 0u);
            const std::size_t bands = table.lines.size() / table.linesPerBand;
            // A table splits into several bands exactly when the width is below its whole width.
            EXPECT_EQ(bands > 1, width < table.wholeWidth);
            std::vector<std::string> titles;
            for (std::size_t band = 0; band < bands; ++band) {
                const std::size_t first = band * table.linesPerBand;
                std::vector<std::string> heading = Words(table.lines[first]);
                if (band > 0) {
                    // The first column's title may be several words; every later band repeats it
                    // at the start, and it is dropped before collecting titles.
                    const std::vector<std::string> lead = Words(table.titles.front());
                    ASSERT_GT(heading.size(), lead.size());
                    EXPECT_TRUE(std::equal(lead.begin(), lead.end(), heading.begin()));
                    heading.erase(heading.begin(),
                                  heading.begin() + static_cast<long>(lead.size()));
                }
                titles.insert(titles.end(), heading.begin(), heading.end());
            }
            std::vector<std::string> expected;
            for (const std::string& title : table.titles) {
                const std::vector<std::string> words = Words(title);
                expected.insert(expected.end(), words.begin(), words.end());
            }
            // Taken together, the bands show every title once and in order.
            EXPECT_EQ(titles, expected);
        }
        for (const std::string& line : block) EXPECT_LE(line.size(), width) << line;
    }
}

TEST(ListingReport, EightBitNamesBecomeUtf8) {
    kvr::RepeaterSystem system = SystemWithChannels({0});
    kvr::RepeaterChannel channel = system.Channel(0);
    // A name byte above 0x7F must come out as a two-byte UTF-8 sequence.
    channel.SetField(kvr::ChannelField::Name, "Z\xFCrich");
    system.SetChannel(0, channel);
    const ListingReport report = BuildListingReport(system, "", "d");
    EXPECT_EQ(report.blocks.at(0).at(1).rfind("Z\xC3\xBCrich", 0), 0u);
}

TEST(ListingReport, EmptyConfigurationGivesOnePageWithTheTitle) {
    kvr::RepeaterSystem system;
    // A reset system has no channel in use and no model, which the title reports.
    system.Reset();
    const ListingReport report = BuildListingReport(system, "", "d");
    EXPECT_TRUE(report.blocks.empty());
    EXPECT_EQ(report.title.back(), "No channel in use.");
    EXPECT_EQ(report.title.at(3), "Model:  (none)");

    const std::vector<ReportPage> pages = PaginateReport(report, 60);
    ASSERT_EQ(pages.size(), 1u);
    // The single page's body is the title exactly.
    EXPECT_EQ(pages[0].body, report.title);
    EXPECT_EQ(pages[0].footer, "Page 1 of 1");
}

// A report of title and block lines named by letter: T for the title, A, B, ...
// for the blocks; a page's body reads as those letters, "." for a blank line.
ListingReport LetteredReport(int titleLines, const std::vector<int>& blockLines) {
    // The heading is "head", so every page header can be checked against it.
    ListingReport report;
    report.heading = "head";
    report.title.assign(static_cast<std::size_t>(titleLines), "T");
    for (std::size_t b = 0; b < blockLines.size(); ++b) {
        report.blocks.emplace_back(static_cast<std::size_t>(blockLines[b]),
                                   std::string(1, static_cast<char>('A' + b)));
    }
    return report;
}

std::string Layout(const std::vector<ReportPage>& pages) {
    // Pages are joined by '|': bodies {T, T, "", A} and {B} read "TT.A|B".
    std::string layout;
    for (const ReportPage& page : pages) {
        if (!layout.empty()) layout += '|';
        for (const std::string& line : page.body) layout += line.empty() ? "." : line;
    }
    return layout;
}

TEST(ListingReportPages, BlocksStayWholeUnlessTallerThanAPage) {
    struct Case {
        const char* what;
        int titleLines;
        std::vector<int> blocks;
        int bodyLines;
        const char* layout;
    };
    // Each case gives body lines per page, and the frame lines are added on top; for {3, 2} in six
    // lines, "TT.AAA" fills the page, so B moves on with its blank dropped.
    const Case cases[] = {
        {"all on one page, a blank between blocks", 2, {1, 1}, 6, "TT.A.B"},
        {"a block filling the page exactly", 2, {3}, 6, "TT.AAA"},
        {"one line too many moves the whole block", 2, {4}, 6, "TT|AAAA"},
        {"the blank line counts too", 2, {3, 2}, 6, "TT.AAA|BB"},
        {"a page-high block", 1, {6}, 6, "T|AAAAAA"},
        {"a taller block starts a fresh page and runs on", 1, {8, 1}, 6, "T|AAAAAA|AA.B"},
        {"a tall title runs on", 8, {}, 6, "TTTTTT|TT"},
        {"one line per page", 1, {2, 1}, 1, "T|A|A|B"},
    };
    for (const Case& c : cases) {
        const std::vector<ReportPage> pages = PaginateReport(LetteredReport(c.titleLines, c.blocks),
                                                             c.bodyLines + kvr::kReportFrameLines);
        EXPECT_EQ(Layout(pages), c.layout) << c.what;
    }
}

TEST(ListingReportPages, TooSmallAPageStillTakesOneLine) {
    // Values at or below the frame lines, including negatives, still leave one body line per page.
    for (const int linesPerPage : {-3, 0, kvr::kReportFrameLines}) {
        EXPECT_EQ(Layout(PaginateReport(LetteredReport(1, {2}), linesPerPage)), "T|A|A")
            << linesPerPage;
    }
}

TEST(ListingReportPages, EveryPageHasTheHeaderAndItsNumberOfTheCount) {
    // With six body lines the title page holds TTT; each block of five plus its blank needs six
    // more, so A, B and C each take a page, four in all.
    const std::vector<ReportPage> pages =
        PaginateReport(LetteredReport(3, {5, 5, 5}), 6 + kvr::kReportFrameLines);
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].header, "head");
        EXPECT_EQ(pages[i].footer, "Page " + std::to_string(i + 1) + " of 4");
    }
}

TEST(ListingReportPages, AChannelWithAllItsUsersIsSplitOnlyWhenTallerThanAPage) {
    // Two channels with every user slot in use make each block four lines plus one per user.
    const ListingReport report =
        BuildListingReport(SystemWithChannels({0, 1}, kvr::RepeaterUser::kSlotCount), "", "d");
    const std::vector<std::string>& block = report.blocks.at(0);
    ASSERT_EQ(block.size(), 4u + kvr::RepeaterUser::kSlotCount);

    // The body fits one block exactly, so the title and each block take a page of their own; one
    // line less splits each block over two pages.
    const int roomy = static_cast<int>(block.size()) + kvr::kReportFrameLines;
    const std::vector<ReportPage> whole = PaginateReport(report, roomy);
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole[1].body, report.blocks[0]);
    EXPECT_EQ(whole[2].body, report.blocks[1]);

    const std::vector<ReportPage> split = PaginateReport(report, roomy - 1);
    ASSERT_EQ(split.size(), 5u);
    std::vector<std::string> rejoined = split[1].body;
    rejoined.insert(rejoined.end(), split[2].body.begin(), split[2].body.end());
    EXPECT_EQ(rejoined, report.blocks[0]);
    EXPECT_EQ(split[4].footer, "Page 5 of 5");
}

}  // namespace
