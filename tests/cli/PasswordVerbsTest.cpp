/*
 * Runs the built kvrtool as a separate process against a password-protected configuration and
 * checks how the export, convert and info verbs take the password from standard input. Each
 * ProtectedFile test starts in a fresh temporary folder holding the encoded sample and a sentinel
 * file; the sentinel's unchanged content and the folder's exact listing prove that a refused run
 * wrote nothing. Expected output is built in-process from the same bytes through Decoded,
 * BuildExport and ImageBytes. RunToolThenRest shows how much input the tool left unread.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolFixtures.h"
#include "model/ExportBuilder.h"

namespace kvrtest {
namespace {

// The password stored in the sample file; error output is also searched for it to prove it is
// never echoed.
constexpr const char* kPassword = "Secret7";

class ProtectedFile : public ::testing::Test {
  protected:
    // Runs before every test, so each test gets its own TempDir; existing.out holds "kept" so a
    // later read tells whether a failing verb touched it.
    void SetUp() override {
        bytes_ = ImageBytes(SampleSystem(kPassword));
        WriteWholeFile(dir_ / "locked.rpt", bytes_);
        WriteWholeFile(dir_ / "existing.out", "kept");
    }
    std::string In() const { return (dir_ / "locked.rpt").string(); }
    std::string Out(const char* name) const { return (dir_ / name).string(); }

    TempDir dir_;
    // The protected image as written, kept so expectations decode exactly the bytes the tool
    // reads.
    std::string bytes_;
};

TEST_F(ProtectedFile, RightPasswordOnStdinUnlocksExportAndConvert) {
    // LF, CR LF, no line end and extra lines after the first must all give the same password,
    // because only the first line counts.
    for (const char* input : {"Secret7\n", "Secret7\r\n", "Secret7", "Secret7\nsecond line\n"}) {
        SCOPED_TRACE(input);
        const CommandResult exported =
            RunTool({"export", "--password-stdin", In(), "-o", Out("listing.txt")}, input);
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(ReadWholeFile(dir_ / "listing.txt"), kvr::BuildExport(Decoded(bytes_), false));

        const CommandResult converted =
            RunTool({"convert", "--password-stdin", In(), Out("copy.rpt")}, input);
        ASSERT_EQ(converted.status, 0) << converted.err;
        // The copy must equal the decoded system encoded again, the same round trip the tool
        // performs.
        EXPECT_EQ(ReadWholeFile(dir_ / "copy.rpt"), ImageBytes(Decoded(bytes_)));
        // Neither successful verb may print anything to standard error.
        EXPECT_EQ(exported.err + converted.err, "");
    }
}

TEST_F(ProtectedFile, WrongOrMissingPasswordFailsAndWritesNothing) {
    struct Case {
        bool fromStdin;
        const char* input;
        const char* expectedErr;
    };
    // Changed case, a trailing space and an empty line must get the exact message; empty input and
    // a run without the option only need a kvrtool-prefixed failure, checked below.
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
            // Only export takes its output through -o; convert takes the output path as a
            // positional argument.
            if (verb == std::string("export")) args.push_back("-o");
            args.push_back(Out("existing.out"));
            // The option goes right after the verb, e.g. {"export", "--password-stdin", in, "-o",
            // out}.
            if (c.fromStdin) args.insert(args.begin() + 1, "--password-stdin");
            const CommandResult result = RunTool(args, c.input);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            if (c.expectedErr) {
                EXPECT_EQ(result.err, c.expectedErr);
            }
            // rfind from position 0 tests that the message starts with the prefix.
            EXPECT_EQ(result.err.rfind("kvrtool: ", 0), 0u) << result.err;
            EXPECT_EQ(result.err.find(kPassword), std::string::npos);
            if (!c.fromStdin) {
                // Without the option, the message must point the user to --password-stdin.
                EXPECT_NE(result.err.find("--password-stdin"), std::string::npos) << result.err;
            }
            EXPECT_EQ(ReadWholeFile(dir_ / "existing.out"), "kept");
            // The exact listing proves that no partial or temporary output was left beside the
            // sentinel.
            EXPECT_EQ(FileNames(dir_.Path()),
                      (std::vector<std::string>{"existing.out", "locked.rpt"}));
        }
    }
}

// Runs kvrtool with `input` on standard input, then lets `cat` take what it left
// unread from the same open file.
CommandResult RunToolThenRest(const std::vector<std::string>& args, const std::string& input,
                              std::string& unread) {
    const TempDir scratch;
    WriteWholeFile(scratch / "in", input);
    // The brace group opens the input file once for both kvrtool and cat, so cat carries on at the
    // offset where the tool stopped; the tool's status is saved before cat runs.
    std::string command = "{ " + ShellQuoted(KVRTOOL_PATH);
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    command += " >" + ShellQuoted((scratch / "out").string()) + " 2>" +
               ShellQuoted((scratch / "err").string()) + "; echo $? >" +
               ShellQuoted((scratch / "status").string()) + "; cat >" +
               ShellQuoted((scratch / "rest").string()) + "; } <" +
               ShellQuoted((scratch / "in").string());
    CommandResult result;
    // The group's last command is cat, so a nonzero result leaves the status at -1, both outputs
    // empty and unread untouched.
    if (std::system(command.c_str()) != 0) return result;
    // stoi skips the newline that echo adds.
    result.status = std::stoi(ReadWholeFile(scratch / "status"));
    result.out = ReadWholeFile(scratch / "out");
    result.err = ReadWholeFile(scratch / "err");
    unread = ReadWholeFile(scratch / "rest");
    return result;
}

TEST_F(ProtectedFile, OnlyAShortFirstLineIsReadAsThePassword) {
    // A first line longer than any password is a wrong one, however it goes on;
    // endless input such as /dev/zero is not read to its end.
    constexpr std::size_t kLong = 1 << 20;
    struct Case {
        const char* name;
        std::string input;
        bool unlocks;
        bool mostLeftUnread;  // input this long is mostly still there afterwards
    };
    const Case cases[] = {
        {"one line of 257 characters", std::string(257, 'a') + "\n", false, false},
        {"the password padded to 300 characters", "Secret7" + std::string(293, ' ') + "\n", false,
         false},
        {"the password, then no line end for a long way", "Secret7" + std::string(kLong, 'x'),
         false, true},
        {"zero bytes without a line end", std::string(kLong, '\0'), false, true},
        {"the password, then a long second line", "Secret7\n" + std::string(kLong, '\0'), true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string unread;
        const CommandResult result = RunToolThenRest(
            {"export", "--password-stdin", In(), "-o", Out("existing.out")}, c.input, unread);
        EXPECT_EQ(result.out, "");
        if (c.unlocks) {
            EXPECT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(ReadWholeFile(dir_ / "existing.out"),
                      kvr::BuildExport(Decoded(bytes_), false));
            // Restores the sentinel so the next refused case can still be checked against "kept".
            WriteWholeFile(dir_ / "existing.out", "kept");
        } else {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, "kvrtool: Incorrect password.\n");
            EXPECT_EQ(ReadWholeFile(dir_ / "existing.out"), "kept");
        }
        if (c.mostLeftUnread) {
            // For the 1048583-byte "Secret7" case, more than 524291 bytes must remain for cat, so
            // the tool read only a bounded prefix.
            EXPECT_GT(unread.size(), c.input.size() / 2);
        }
    }
}

TEST_F(ProtectedFile, InfoNeedsNoPasswordAndNeverShowsIt) {
    const CommandResult result = RunTool({"info", In()});
    ASSERT_EQ(result.status, 0) << result.err;
    // info reports only that a password is set, never its value.
    EXPECT_NE(result.out.find("Password:  set\n"), std::string::npos);
    EXPECT_EQ((result.out + result.err).find(kPassword), std::string::npos);
}

// An empty password gives an unprotected file; whether a password is offered must not matter.
TEST(UnprotectedFile, NeedsNoPasswordEvenWhenOneIsOffered) {
    TempDir dir;
    const std::string bytes = ImageBytes(SampleSystem(""));
    WriteWholeFile(dir / "open.rpt", bytes);
    for (const char* input : {"", "anything\n"}) {
        const CommandResult result =
            RunTool({"export", "--password-stdin", (dir / "open.rpt").string()}, input);
        ASSERT_EQ(result.status, 0) << result.err;
        // Without -o the listing goes to standard output, so it is compared byte for byte through
        // outBytes.
        EXPECT_EQ(result.outBytes, kvr::BuildExport(Decoded(bytes), false));
    }
}

}  // namespace
}  // namespace kvrtest
