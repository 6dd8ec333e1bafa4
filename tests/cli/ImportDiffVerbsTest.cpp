// kvrtool import and diff, run as a user runs them, on files in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ToolFixtures.h"

namespace kvrtest {
namespace {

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
    EXPECT_EQ(imported.Channel(9).Field(kvr::ChannelField::TxFreq), "147.000000");
    EXPECT_EQ(imported.Channel(0), Decoded(ReadWholeFile(dir_ / "base.rpt")).Channel(0));
}

TEST_F(ImportDiffVerbs, ImportListsEveryRefusedLineAndWritesNothing) {
    const std::string base = Put("base.rpt", ImageBytes(SampleSystem("")));
    std::string listing = ExportedCsv(base);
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
    EXPECT_EQ(ReadWholeFile(dir_ / "out.rpt"), "kept");
}

TEST_F(ImportDiffVerbs, ImportOntoAProtectedBaseTakesItsPassword) {
    const std::string base = Put("base.rpt", ImageBytes(SampleSystem("SECRET")));
    const std::string csv = Put("list.csv", ExportedCsv(base, "SECRET\n"));
    const struct {
        const char* input;
        int status;
        bool written;
    } cases[] = {{"SECRET\n", 0, true}, {"WRONG\n", 1, false}, {"", 1, false}};
    for (const auto& c : cases) {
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
