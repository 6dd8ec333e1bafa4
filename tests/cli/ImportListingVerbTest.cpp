// kvrtool import with listings that are empty, shorter than the base, full of
// awkward names or broken in their layout, run as a user runs it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AwkwardNames.h"
#include "EmptyListings.h"
#include "ToolFixtures.h"

namespace kvrtest {
namespace {

// Splits text at each '\n' with the newlines dropped, so a final newline adds no empty line and
// text without one keeps its last part: "a\nb\n" gives {"a", "b"}, "a\nb" gives the same, and ""
// gives no lines.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start))
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Each test gets a fresh fixture and so its own temporary folder; files written by one test are
// never seen by another.
class ImportListingVerb : public ::testing::Test {
  protected:
    // Writes the bytes under that name in the test's folder, replacing any earlier file of that
    // name, and returns its path. Loops rely on this to reuse one name for every case.
    std::string Put(const std::string& name, const std::string& bytes) const {
        WriteWholeFile(dir_ / name, bytes);
        return PathOf(name);
    }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    // The status check does not stop the test, so on failure the caller still gets whatever
    // reached standard output.
    std::string ExportedCsv(const std::string& rpt) const {
        const CommandResult result = RunTool({"export", "--csv", rpt});
        EXPECT_EQ(result.status, 0) << result.err;
        return result.outBytes;
    }

    TempDir dir_;
};

TEST_F(ImportListingVerb, AListingWithoutAChannelIsRefusedInOneLine) {
    const std::string base = Put("base.rpt", ImageBytes(SampleSystem("")));
    for (const kvrtest::EmptyListing& c : kvrtest::EmptyListings()) {
        SCOPED_TRACE(c.what);
        const std::string csv = Put("e.csv", c.listing);
        // An existing output file filled with "kept" lets the test check that a refused import
        // leaves it untouched.
        const std::string out = Put("out.rpt", "kept");
        const CommandResult result = RunTool({"import", csv, base, out});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err,
                  "kvrtool: " + csv + ": the listing holds no channel; nothing imported\n");
        EXPECT_EQ(ReadWholeFile(dir_ / "out.rpt"), "kept");
    }
}

TEST_F(ImportListingVerb, AListingShorterThanTheBaseEmptiesTheChannelsItLeavesOut) {
    kvr::RepeaterSystem sample = SampleSystem("");
    const std::string base = Put("base.rpt", ImageBytes(sample));
    // The listing is exported from a copy whose channel 9 is reset, while the base keeps every
    // channel. Importing it over the base must keep channel 0 and leave channel 9 empty.
    sample.MutableChannel(9).Reset(9);
    const std::string csv = Put("one.csv", ExportedCsv(Put("one.rpt", ImageBytes(sample))));
    const CommandResult result = RunTool({"import", csv, base, PathOf("out.rpt")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const kvr::RepeaterSystem imported = Decoded(ReadWholeFile(dir_ / "out.rpt"));
    EXPECT_FALSE(imported.Channel(0).IsEmpty());
    EXPECT_TRUE(imported.Channel(9).IsEmpty());
}

TEST_F(ImportListingVerb, ImportOfTheExportWritesWhatConvertWritesForAwkwardNames) {
    for (const std::string& name : AwkwardNames()) {
        SCOPED_TRACE(name);
        const std::string base = Put("base.rpt", ImageBytes(SystemNamed(name)));
        const std::string csv = Put("list.csv", ExportedCsv(base));
        const CommandResult imported = RunTool({"import", csv, base, PathOf("out.rpt")});
        ASSERT_EQ(imported.status, 0) << imported.err;
        const CommandResult converted = RunTool({"convert", base, PathOf("converted.rpt")});
        ASSERT_EQ(converted.status, 0) << converted.err;
        // Compared with EXPECT_TRUE so that a failure does not print the two images' binary bytes.
        EXPECT_TRUE(ReadWholeFile(dir_ / "out.rpt") == ReadWholeFile(dir_ / "converted.rpt"));
    }
}

TEST_F(ImportListingVerb, OneLayoutFaultIsOneProblemAndLongListsAreCut) {
    const std::string base = Put("base.rpt", ImageBytes(SampleSystem("")));
    const std::string exported = ExportedCsv(base);
    std::string spaced = exported;
    spaced.replace(spaced.find("Remote"), 6, "Remote ");
    // A UTF-16 little-endian byte order mark, then each byte of the export followed by a zero
    // byte.
    std::string utf16 = "\xFF\xFE";
    for (const char c : exported) utf16 += std::string(1, c) + '\0';
    std::string junk;
    for (int i = 0; i < 100000; ++i) junk += "junk\r\n";
    const std::string csv = PathOf("bad.csv");
    const struct {
        const char* what;
        std::string listing;
        std::vector<std::string> lines;  // of standard error, "" for any text
    } cases[] = {
        {"a space after a title",
         spaced,
         {"kvrtool: nothing imported, '" + PathOf("out.rpt") + "' was not written; 1 problem:",
          csv + ":1:9: Remote: This title line holds \"Remote \" here, where the export's title "
                "line has \"Remote\"."}},
        {"UTF-16 text",
         utf16,
         {"kvrtool: nothing imported, '" + PathOf("out.rpt") + "' was not written; 1 problem:",
          csv + ":1: The listing is UTF-16 text; save it as UTF-8."}},
        {"100,000 lines of junk", junk,
         [&csv] {
             // The first line, which states the problem count, may hold any text; only the first
             // problem is compared exactly.
             std::vector<std::string> lines = {"", csv +
                                                       ":1: Expected the channel title line (Name,"
                                                       "Rx (Mhz),Tx (Mhz),Spacing,Power,Broadcast "
                                                       "ID,Morse,Interval (mins),Remote)."};
             // Pads with empty entries to 21 lines: the header and 20 problems. The summary then
             // covers the rest, since 20 + 99980 gives the 100000 junk lines.
             lines.resize(21);
             lines.push_back("... and 99980 more problems");
             return lines;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put("bad.csv", c.listing);
        const CommandResult result = RunTool({"import", csv, base, PathOf("out.rpt")});
        EXPECT_EQ(result.status, 1);
        const std::vector<std::string> lines = LinesOf(result.err);
        // Sizes are checked first so the indexing below stays in range, and the printed output is
        // cut so a long error text stays readable.
        ASSERT_EQ(lines.size(), c.lines.size()) << result.err.substr(0, 2000);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // An empty expected line accepts any text at that position.
            if (!c.lines[i].empty()) {
                EXPECT_EQ(lines[i], c.lines[i]);
            }
        }
        // No out.rpt exists before the cases run, so this checks that a refused import writes no
        // output file at all.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out.rpt"));
    }
}

}  // namespace
}  // namespace kvrtest
