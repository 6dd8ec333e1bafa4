#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolFixtures.h"
#include "model/ExportBuilder.h"

namespace kvrtest {
namespace {

constexpr const char* kPassword = "Secret7";

class ProtectedFile : public ::testing::Test {
  protected:
    void SetUp() override {
        bytes_ = ImageBytes(SampleSystem(kPassword));
        WriteWholeFile(dir_ / "locked.rpt", bytes_);
        WriteWholeFile(dir_ / "existing.out", "kept");
    }
    std::string In() const { return (dir_ / "locked.rpt").string(); }
    std::string Out(const char* name) const { return (dir_ / name).string(); }

    TempDir dir_;
    std::string bytes_;
};

TEST_F(ProtectedFile, RightPasswordOnStdinUnlocksExportAndConvert) {
    for (const char* input : {"Secret7\n", "Secret7\r\n", "Secret7", "Secret7\nsecond line\n"}) {
        SCOPED_TRACE(input);
        const CommandResult exported =
            RunTool({"export", "--password-stdin", In(), "-o", Out("listing.txt")}, input);
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(ReadWholeFile(dir_ / "listing.txt"), kvr::BuildExport(Decoded(bytes_), false));

        const CommandResult converted =
            RunTool({"convert", "--password-stdin", In(), Out("copy.rpt")}, input);
        ASSERT_EQ(converted.status, 0) << converted.err;
        EXPECT_EQ(ReadWholeFile(dir_ / "copy.rpt"), ImageBytes(Decoded(bytes_)));
        EXPECT_EQ(exported.err + converted.err, "");
    }
}

TEST_F(ProtectedFile, WrongOrMissingPasswordFailsAndWritesNothing) {
    struct Case {
        bool fromStdin;
        const char* input;
        const char* expectedErr;
    };
    const Case cases[] = {
        {true, "secret7\n", "kvrtool: Incorrect password.\n"},
        {true, "Secret7 \n", "kvrtool: Incorrect password.\n"},
        {true, "\n", "kvrtool: Incorrect password.\n"},
        {true, "", nullptr},
        {false, "Secret7\n", nullptr},  // stdin is no terminal and no --password-stdin
    };
    for (const Case& c : cases) {
        for (const char* verb : {"export", "convert"}) {
            SCOPED_TRACE(std::string(verb) + " with input '" + c.input + "'");
            std::vector<std::string> args{verb, In()};
            if (verb == std::string("export")) args.push_back("-o");
            args.push_back(Out("existing.out"));
            if (c.fromStdin) args.insert(args.begin() + 1, "--password-stdin");
            const CommandResult result = RunTool(args, c.input);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            if (c.expectedErr) {
                EXPECT_EQ(result.err, c.expectedErr);
            }
            EXPECT_EQ(result.err.rfind("kvrtool: ", 0), 0u) << result.err;
            EXPECT_EQ(result.err.find(kPassword), std::string::npos);
            if (!c.fromStdin) {
                EXPECT_NE(result.err.find("--password-stdin"), std::string::npos) << result.err;
            }
            EXPECT_EQ(ReadWholeFile(dir_ / "existing.out"), "kept");
            EXPECT_EQ(FileNames(dir_.Path()),
                      (std::vector<std::string>{"existing.out", "locked.rpt"}));
        }
    }
}

TEST_F(ProtectedFile, InfoNeedsNoPasswordAndNeverShowsIt) {
    const CommandResult result = RunTool({"info", In()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Password:  set\n"), std::string::npos);
    EXPECT_EQ((result.out + result.err).find(kPassword), std::string::npos);
}

TEST(UnprotectedFile, NeedsNoPasswordEvenWhenOneIsOffered) {
    TempDir dir;
    const std::string bytes = ImageBytes(SampleSystem(""));
    WriteWholeFile(dir / "open.rpt", bytes);
    for (const char* input : {"", "anything\n"}) {
        const CommandResult result =
            RunTool({"export", "--password-stdin", (dir / "open.rpt").string()}, input);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, kvr::BuildExport(Decoded(bytes), false));
    }
}

}  // namespace
}  // namespace kvrtest
