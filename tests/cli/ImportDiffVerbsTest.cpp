// kvrtool import and diff, run as a user runs them, on files in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolFixtures.h"

namespace kvrtest {
namespace {

// Replaces only the first occurrence of from; text without it comes back unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class ImportDiffVerbs : public ::testing::Test {
  protected:
    std::string Put(const std::string& name, const std::string& bytes) const {
        WriteWholeFile(dir_ / name, bytes);
        return PathOf(name);
    }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    // The CSV listing kvrtool exports for `rpt`.
    std::string ExportedCsv(const std::string& rpt, const std::string& input = "") const {
        const std::vector<std::string> args =
            input.empty() ? std::vector<std::string>{"export", "--csv", rpt}
                          : std::vector<std::string>{"export", "--csv", "--password-stdin", rpt};
        const CommandResult result = RunTool(args, input);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }

    TempDir dir_;
};

// An unchanged listing imported onto its own base gives a byte-identical image.
TEST_F(ImportDiffVerbs, ImportOfTheExportWritesTheSameImage) {
    const std::string base = Put("base.rpt", ImageBytes(SampleSystem("")));
    const std::string csv = Put("list.csv", ExportedCsv(base));
    const CommandResult result = RunTool({"import", csv, base, PathOf("out.rpt")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(ReadWholeFile(dir_ / "out.rpt") == ReadWholeFile(dir_ / "base.rpt"));
}

TEST_F(ImportDiffVerbs, ImportAppliesAChangedLine) {
    const std::string base = Put("base.rpt", ImageBytes(SampleSystem("")));
    const std::string csv = Put(
        "list.csv", Replaced(ExportedCsv(base), "147.000000,147.600000", "147.000000,147.000000"));
    const CommandResult result = RunTool({"import", csv, base, PathOf("out.rpt")});
    ASSERT_EQ(result.status, 0) << result.err;
    const kvr::RepeaterSystem imported = Decoded(ReadWholeFile(dir_ / "out.rpt"));
    // Channel 10 is index 9. Channel index 0 is compared whole to show nothing else changed.
    EXPECT_EQ(imported.Channel(9).Field(kvr::ChannelField::TxFreq), "147.000000");
    EXPECT_EQ(imported.Channel(0), Decoded(ReadWholeFile(dir_ / "base.rpt")).Channel(0));
}

TEST_F(ImportDiffVerbs, ImportListsEveryRefusedLineAndWritesNothing) {
    const std::string base = Put("base.rpt", ImageBytes(SampleSystem("")));
    std::string listing = ExportedCsv(base);
    // Two bad values in one listing: an Rx of 446 MHz, outside 136 to 174, on the first channel's
    // line, and Active "MAYBE" on BOB's line.
    listing = Replaced(listing, "146.520000,146.520000", "446.000000,146.520000");
    listing = Replaced(listing, "05,BOB     ,YES", "05,BOB     ,MAYBE");
    const std::string csv = Put("list.csv", listing);
    const std::string out = Put("out.rpt", "kept");
    const CommandResult result = RunTool({"import", csv, base, out});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("2 problems"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(csv + ":2:2: Rx (Mhz): The Rx and Tx frequencies must be between 136 "
                                    "and 174 MHz.\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(csv + ":6:3: Active: Active is YES or NO.\n"), std::string::npos)
        << result.err;
    // A refused import leaves an existing output as it was.
    EXPECT_EQ(ReadWholeFile(dir_ / "out.rpt"), "kept");
}

// A DCS code without its leading zero ("23", as a spreadsheet shows 023) is
// that code, in the file written and in its export; a code the repeater could
// not keep as listed, and a channel name longer than the 15 characters the
// image keeps, are refused with their line and column and nothing is written.
TEST_F(ImportDiffVerbs, ImportTakesWhatTheImageKeepsAndRefusesTheRest) {
    // Header of a user block. With a DAVE line appended after channel 10, it puts DAVE in slot 0
    // of channel index 9.
    const std::string userTitle =
        "Slot,User ID,Active,Rx Type,Tone/Code,Invert,Tx Type,Tone/Code,Invert,Courtesy,Tx HT,TT,"
        "Mins,Secs\r\n";
    // BOB's user line up to his transmit code, with the ID padded as the export writes it.
    const std::string bob = "05,BOB     ,YES,CTCSS,67.0,N/A,DCS,023,";
    const std::string chan10 = "CHAN10         ,147.000000";
    struct Case {
        const char* what;
        std::string from, to;  // the export's text and what the listing holds instead
        std::string added;     // lines added at the end, under channel 10
        std::string refusal;   // "" when imported
    };
    const std::vector<Case> cases = {
        {"a transmit code without its leading zero", bob, "05,BOB     ,YES,CTCSS,67.0,N/A,DCS,23,",
         "", ""},
        {"a receive code without its leading zero", "", "",
         userTitle + "00,DAVE,YES,DCS,23,NO,CSQ,,N/A,NONE,100,NO,0,0\r\n", ""},
        {"a code not in the list", bob, "05,BOB     ,YES,CTCSS,67.0,N/A,DCS,99,", "",
         ":6:8: Tone/Code: \"099\" is not a DCS code of the list.\n"},
        {"an own transmit code the channel would not keep", bob,
         "05,BOB     ,YES,CTCSS,67.0,N/A,DCS,777,", "",
         ":6:8: Tone/Code: The repeater keeps a DCS code of your own only on a channel that "
         "decodes DCS, whose last user receives DCS. Choose a code of the list.\n"},
        {"a name of 16 characters", chan10, "ABCDEFGHIJKLMNOP,147.000000", "",
         ":11:1: Name: Name takes at most 15 characters.\n"},
    };
    const std::string base = Put("base.rpt", ImageBytes(SampleSystem("")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string listing = ExportedCsv(base);
        if (!c.from.empty()) {
            // Asserted first, since Replaced would leave the listing unchanged without notice if
            // the text were absent.
            ASSERT_NE(listing.find(c.from), std::string::npos);
            listing = Replaced(listing, c.from, c.to);
        }
        listing += c.added;
        const std::string csv = Put("list.csv", listing);
        const std::string out = Put("out.rpt", "kept");
        const CommandResult result = RunTool({"import", csv, base, out});
        if (!c.refusal.empty()) {
            EXPECT_EQ(result.status, 1);
            EXPECT_NE(result.err.find(csv + c.refusal), std::string::npos) << result.err;
            EXPECT_EQ(ReadWholeFile(dir_ / "out.rpt"), "kept");
            continue;
        }
        ASSERT_EQ(result.status, 0) << result.err;
        const kvr::RepeaterSystem imported = Decoded(ReadWholeFile(dir_ / "out.rpt"));
        // Cases that edit BOB's line check his code; the DAVE case checks the new slot. Both
        // re-export to show "023" written with its leading zero.
        if (c.added.empty()) {
            EXPECT_EQ(imported.User(0, 5).Field(kvr::UserField::TxCode), "023");
            EXPECT_NE(ExportedCsv(out).find(bob), std::string::npos) << "exported as it came";
        } else {
            EXPECT_EQ(imported.User(9, 0).Field(kvr::UserField::RxCode), "023");
            EXPECT_NE(ExportedCsv(out).find("00,DAVE    ,YES,DCS,023,NO,CSQ"), std::string::npos);
        }
        // ALICE's transmit code, which no case edits, stays "023".
        EXPECT_EQ(imported.User(0, 0).Field(kvr::UserField::TxCode), "023") << "ALICE's own";
    }
}

TEST_F(ImportDiffVerbs, ImportOntoAProtectedBaseTakesItsPassword) {
    const std::string base = Put("base.rpt", ImageBytes(SampleSystem("SECRET")));
    const std::string csv = Put("list.csv", ExportedCsv(base, "SECRET\n"));
    // The right password writes an image identical to the base. A wrong one or empty standard
    // input writes nothing and exits 1.
    const struct {
        const char* input;
        int status;
        bool written;
    } cases[] = {{"SECRET\n", 0, true}, {"WRONG\n", 1, false}, {"", 1, false}};
    for (const auto& c : cases) {
        // Each case gets its own output name from its status and input length: "SECRET\n" gives
        // out-07.rpt, "WRONG\n" out-16.rpt, and the empty input out-10.rpt.
        const std::string out = PathOf(std::string("out-") + std::to_string(c.status) +
                                       std::to_string(std::string(c.input).size()) + ".rpt");
        const CommandResult result =
            RunTool({"import", "--password-stdin", csv, base, out}, c.input);
        EXPECT_EQ(result.status, c.status) << c.input << result.err;
        EXPECT_EQ(std::filesystem::exists(out), c.written) << c.input;
        if (c.written) {
            EXPECT_TRUE(ReadWholeFile(out) == ReadWholeFile(dir_ / "base.rpt"));
        }
    }
}

TEST_F(ImportDiffVerbs, ImportUsageErrors) {
    const std::string base = Put("base.rpt", ImageBytes(SampleSystem("")));
    // Too few operands, one too many, and an unknown option each exit 2 with the import usage.
    const std::vector<std::vector<std::string>> cases = {
        {"import"},
        {"import", "a.csv", base},
        {"import", "a.csv", base, "out.rpt", "extra"},
        {"import", "--bogus", "a.csv", base, "out.rpt"},
    };
    for (const auto& args : cases) {
        const CommandResult result = RunTool(args);
        EXPECT_EQ(result.status, 2) << args.size() << result.err;
        EXPECT_NE(result.err.find("usage: kvrtool import"), std::string::npos) << result.err;
    }
}

TEST_F(ImportDiffVerbs, DiffPrintsEachDifferingFieldAndExitsAsDiffDoes) {
    const kvr::RepeaterSystem sample = SampleSystem("");
    const std::string a = Put("a.rpt", ImageBytes(sample));
    kvr::RepeaterSystem changed = sample;
    // One change in each part: the system model, BOB's User ID in slot 5 of channel index 0, and
    // channel index 9's Tx.
    changed.SetField(kvr::SystemField::Model, "KVR-BA");
    kvr::RepeaterChannel channel = changed.Channel(9);
    channel.SetField(kvr::ChannelField::TxFreq, "147.000000");
    changed.SetChannel(9, channel);
    kvr::RepeaterUser user = changed.User(0, 5);
    user.SetField(kvr::UserField::UserId, "ROBERT");
    changed.SetUser(0, 5, user);
    const std::string b = Put("b.rpt", ImageBytes(changed));

    const CommandResult same = RunTool({"diff", a, Put("a2.rpt", ImageBytes(sample))});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");

    // Exits 1 when fields differ and 0 when none do. It prints one line per field, system first,
    // with channels numbered from 1 and slots shown as two digits.
    const CommandResult different = RunTool({"diff", a, b});
    EXPECT_EQ(different.status, 1) << different.err;
    EXPECT_EQ(different.out,
              "System, Model: \"KVR-B1\" -> \"KVR-BA\"\n"
              "Channel 1, slot 05, User ID: \"BOB\" -> \"ROBERT\"\n"
              "Channel 10, Tx (Mhz): \"147.600000\" -> \"147.000000\"\n");
}

TEST_F(ImportDiffVerbs, DiffTroubleExitsWithTwo) {
    const std::string plain = Put("plain.rpt", ImageBytes(SampleSystem("")));
    const std::string locked = Put("locked.rpt", ImageBytes(SampleSystem("SECRET")));
    // Anything that keeps the comparison from running exits 2, unlike the 1 for a difference
    // found.
    const struct {
        std::vector<std::string> args;
        std::string input;
        int status;
    } cases[] = {
        {{"diff", plain}, "", 2},
        {{"diff", plain, PathOf("missing.rpt")}, "", 2},
        {{"diff", plain, Put("short.rpt", "tiny")}, "", 2},
        {{"diff", "--password-stdin", plain, locked}, "WRONG\n", 2},
        {{"diff", plain, locked}, "", 2},  // no terminal to ask on
        {{"diff", "--password-stdin", plain, locked}, "SECRET\n", 1},
        {{"diff", "--password-stdin", locked, locked}, "SECRET\nSECRET\n", 0},
        {{"diff", "--bogus", plain, plain}, "", 2},
        {{"diff", "--timeout", "0", plain, plain}, "", 2},
    };
    for (const auto& c : cases) {
        const CommandResult result = RunTool(c.args, c.input);
        EXPECT_EQ(result.status, c.status) << c.args.back() << ": " << result.err;
    }
}

}  // namespace
}  // namespace kvrtest
