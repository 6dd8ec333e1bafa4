/*
 * Runs the tool's info, export and convert verbs as a separate process on files in a temporary
 * folder, and checks exit status, standard output and standard error. Put writes a file and
 * returns its path as UTF-8 text, which is how the tool takes and prints names; PathOf gives the
 * same text without writing. Status 0 is success, 1 a file that cannot be read or used, and 2 a
 * usage error, and each error begins with "kvrtool: ". Several tests list the folder afterwards to
 * show that no stray file was left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "ToolFixtures.h"
#include "files/Utf8Path.h"
#include "model/ExportBuilder.h"

namespace kvrtest {
namespace {

class FileVerbs : public ::testing::Test {
  protected:
    // `name` is UTF-8 text, as kvrtool takes it.
    std::string Put(const std::string& name, const std::string& bytes) {
        // PathFromUtf8 makes non-ASCII bytes reach the file system as the same characters, and the
        // returned string is the one the tool echoes.
        WriteWholeFile(dir_.Path() / kvr::PathFromUtf8(name), bytes);
        return PathOf(name);
    }
    std::string PathOf(const std::string& name) const {
        return kvr::Utf8FromPath(dir_.Path() / kvr::PathFromUtf8(name));
    }

    // FileNames checks depend on this folder holding only what the test wrote.
    TempDir dir_;
};

TEST_F(FileVerbs, InfoShowsModelPasswordStateAndChannelsInUse) {
    const std::string path = Put("sample.rpt", ImageBytes(SampleSystem("SECRET")));
    const CommandResult result = RunTool({"info", path});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string& out = result.out;
    // Single lines are searched for, each with its exact spacing.
    EXPECT_NE(out.find("Model:     KVR-B0 (shown as KVR-B1)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Password:  set\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("SECRET"), std::string::npos) << "the password itself is never shown";
    EXPECT_NE(out.find("Channels:  2 in use\n"), std::string::npos) << out;
    // Rows number channels from 1, so channel index 0 prints as 1 and index 9 as 10.
    EXPECT_NE(out.find("  1   CHAN01            146.520000  146.520000  2\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("  10  CHAN10            147.000000  147.600000  0\n"), std::string::npos)
        << out;
}

TEST_F(FileVerbs, InfoOfAnImageWithoutModelPasswordOrChannels) {
    kvr::RepeaterSystem blank;
    blank.Reset();
    const CommandResult result = RunTool({"info", Put("blank.rpt", ImageBytes(blank))});
    ASSERT_EQ(result.status, 0) << result.err;
    // An all-zero header carries image index 0, the VHF model.
    EXPECT_NE(result.out.find("Password:  none\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Channels:  none in use\n"), std::string::npos) << result.out;
}

// The name carries ESC and BEL bytes. Each prints as '?', and no raw ESC reaches the output.
TEST_F(FileVerbs, InfoShowsControlCharactersFromTheFileAsQuestionMarks) {
    kvr::RepeaterSystem system = SampleSystem("");
    kvr::RepeaterChannel channel = system.Channel(0);
    channel.SetField(kvr::ChannelField::Name,
                     "A\x1b]0;X\x07"
                     "B");
    system.SetChannel(0, channel);
    const CommandResult result = RunTool({"info", Put("odd.rpt", ImageBytes(system))});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("  1   A?]0;X?B"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
}

TEST_F(FileVerbs, InfoShowsTheFileNameAsGivenWithControlCharactersAsQuestionMarks) {
    // A UTF-8 name stays as it is; it is not a Latin-1 configuration text.
    const std::string path = Put("caf\xC3\xA9\x1b.rpt", ImageBytes(SampleSystem("")));
    const CommandResult result = RunTool({"info", path});
    ASSERT_EQ(result.status, 0) << result.err;
    // rfind at position 0 asserts that the output starts with this line. The ESC in the name
    // becomes '?' while the multibyte UTF-8 sequence passes unchanged.
    EXPECT_EQ(result.out.rfind("File:      " + PathOf("caf\xC3\xA9?.rpt") + "\n", 0), 0u)
        << result.out;
}

TEST_F(FileVerbs, FailureNamingAFileWithALineBreakStaysOneLine) {
    // No such file exists, and both the newline and the ESC in the name must print as '?'.
    const CommandResult result = RunTool({"info", PathOf("a\nb\x1b.rpt")});
    EXPECT_EQ(result.status, 1);
    // The reason is the system's: no such file, or (Windows) no such name at all.
    const std::string start = "kvrtool: Cannot open '" + PathOf("a?b?.rpt") + "': ";
    EXPECT_EQ(result.err.rfind(start, 0), 0u) << result.err;
    // The only newline is the final character, so the message is one line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

TEST_F(FileVerbs, ExportWritesExactlyTheListingOfTheDecodedFile) {
    const std::string bytes = ImageBytes(SampleSystem(""));
    // Bytes after the image are ignored, so the listing matches one built from the image alone.
    const std::string input = Put("sample.rpt", bytes + "trailing bytes are ignored");
    for (const bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "csv" : "text");
        const std::string expected = kvr::BuildExport(Decoded(bytes), csv);
        ASSERT_FALSE(expected.empty());

        std::vector<std::string> args{"export", input};
        // --csv goes right after the verb. The same arguments are reused below with -o added.
        if (csv) args.insert(args.begin() + 1, "--csv");
        const CommandResult toStdout = RunTool(args);
        ASSERT_EQ(toStdout.status, 0) << toStdout.err;
        EXPECT_EQ(toStdout.outBytes, expected);

        args.insert(args.end(), {"-o", PathOf("listing.out")});
        const CommandResult toFile = RunTool(args);
        ASSERT_EQ(toFile.status, 0) << toFile.err;
        // With -o, nothing goes to standard output and the file holds exactly the listing.
        EXPECT_EQ(toFile.out, "");
        EXPECT_EQ(ReadWholeFile(dir_ / "listing.out"), expected);
    }
}

TEST_F(FileVerbs, ExportReplacesAnExistingOutputWholeAndLeavesNoTemporaryFile) {
    const std::string bytes = ImageBytes(SampleSystem(""));
    const std::string input = Put("sample.rpt", bytes);
    // If the listing were shorter and written over this in place, the rest of these bytes would
    // remain.
    Put("listing.csv", std::string(100000, 'x'));
    const CommandResult result =
        RunTool({"export", "--csv", input, "--output=" + PathOf("listing.csv")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadWholeFile(dir_ / "listing.csv"), kvr::BuildExport(Decoded(bytes), true));
    // Only the input and the output remain, so no temporary file was left behind.
    EXPECT_EQ(FileNames(dir_.Path()), (std::vector<std::string>{"listing.csv", "sample.rpt"}));
}

TEST_F(FileVerbs, ConvertWritesTheReencodedImage) {
    std::string bytes = ImageBytes(SampleSystem(""));
    bytes[100] = '\x7F';  // in the header's unused area: dropped by re-encoding
    const std::string input = Put("in.rpt", bytes + "tail");
    const CommandResult result = RunTool({"convert", input, PathOf("out.rpt")});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string converted = ReadWholeFile(dir_ / "out.rpt");
    EXPECT_EQ(converted, ImageBytes(Decoded(bytes)));
    // The output is exactly one image long; the appended "tail" is dropped.
    EXPECT_EQ(converted.size(), kvr::kImageSize);
    EXPECT_EQ(converted[100], '\0');
}

TEST_F(FileVerbs, ShortOrMissingFileFailsNamingItAndWritesNothing) {
    // A 100-byte file is too short, and the message states its size against the 12544 bytes a
    // configuration holds.
    const std::string shortFile = Put("short.rpt", std::string(100, '\0'));
    const std::string shortMessage =
        "kvrtool: '" + shortFile + "' holds 100 bytes; a configuration file holds 12544.\n";
    const std::string missing = PathOf("missing.rpt");
    const std::string out = PathOf("out.file");
    struct Case {
        std::vector<std::string> args;
        std::string expectedErr;  // empty: only the file name is checked
    };
    const Case cases[] = {
        {{"info", shortFile}, shortMessage},
        {{"export", shortFile, "-o", out}, shortMessage},
        {{"export", "--csv", shortFile}, shortMessage},
        {{"convert", shortFile, out}, shortMessage},
        {{"info", missing}, ""},
        {{"export", missing, "-o", out}, ""},
        {{"convert", missing, out}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const CommandResult result = RunTool(c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        if (!c.expectedErr.empty()) {
            EXPECT_EQ(result.err, c.expectedErr);
        } else {
            // For a missing file the reason comes from the system, so only the prefix and the
            // quoted name are checked.
            EXPECT_EQ(result.err.rfind("kvrtool: ", 0), 0u) << result.err;
            EXPECT_NE(result.err.find("'" + missing + "'"), std::string::npos) << result.err;
        }
        // The same out path serves every case, and no failing verb may create it.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(FileVerbs, UsageErrorsExitWithTwoAndAUsageLine) {
    const std::string file = Put("sample.rpt", ImageBytes(SampleSystem("")));
    // Missing operands, extra operands, an unknown option, -o without its value, a repeated or
    // valued --csv, and an option convert does not take.
    const std::vector<std::vector<std::string>> cases = {
        {"info"},
        {"info", file, file},
        {"info", "--csv", file},
        {"export"},
        {"export", "--bogus", file},
        {"export", file, "-o"},
        {"export", "--csv", "--csv", file},
        {"export", "--csv=yes", file},
        {"export", file, file},
        {"convert", file},
        {"convert", file, PathOf("a.rpt"), PathOf("b.rpt")},
        {"convert", "--password", "SECRET", file, PathOf("a.rpt")},
    };
    for (const auto& args : cases) {
        const CommandResult result = RunTool(args);
        SCOPED_TRACE(result.err);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind("kvrtool: ", 0), 0u);
        // The usage line follows the error on a new line and names the verb.
        EXPECT_NE(result.err.find("\nusage: kvrtool " + args[0] + " "), std::string::npos);
    }
    // No usage error wrote a.rpt, b.rpt or anything else.
    EXPECT_EQ(FileNames(dir_.Path()), std::vector<std::string>{"sample.rpt"});
}

TEST_F(FileVerbs, HelpOfEachVerbGoesToStdout) {
    for (const char* verb : {"info", "export", "convert"}) {
        const CommandResult result = RunTool({verb, "--help"});
        EXPECT_EQ(result.status, 0) << verb;
        EXPECT_EQ(result.err, "") << verb;
        EXPECT_EQ(result.out.rfind(std::string("usage: kvrtool ") + verb + " ", 0), 0u)
            << result.out;
    }
}

TEST_F(FileVerbs, FileNamesStartingWithADashFollowTheEndOfOptions) {
    const std::string bytes = ImageBytes(SampleSystem(""));
    Put("-odd.rpt", bytes);
#if defined(_WIN32)
    const std::string changeFolder = "cd /d ";  // the temporary folder may be on another drive
#else
    const std::string changeFolder = "cd ";
#endif
    // Run through a shell from inside the folder so the names are relative. "--" marks the end of
    // options, so -odd.rpt and -out.rpt are taken as file names.
    const std::string command = changeFolder + ShellQuoted(kvr::Utf8FromPath(dir_.Path())) +
                                " && " + ShellQuoted(ProgramPath(KVRTOOL_PATH)) +
                                " convert -- -odd.rpt -out.rpt";
    ASSERT_EQ(RunShell(command), 0);
    EXPECT_EQ(ReadWholeFile(dir_ / "-out.rpt"), ImageBytes(Decoded(bytes)));
}

// Folder and file names in any script: on Windows they must not pass through
// the ANSI code page on their way from the command line to the file.
TEST_F(FileVerbs, InfoExportAndConvertTakeFileNamesInAnyScript) {
    // Two folder names given as UTF-8 bytes outside ASCII. Each folder holds its own input and
    // outputs.
    const char* const folders[] = {"R\xC3\xA9p\xC3\xA9teurs",
                                   "\xD0\xA0\xD0\xB5\xD1\x82\xD1\x80\xD0\xB0\xD0\xBD\xD1\x81"
                                   "\xD0\xBB\xD1\x8F\xD1\x82\xD0\xBE\xD1\x80\xD1\x8B"};
    const std::string bytes = ImageBytes(SampleSystem(""));
    for (const std::string folder : folders) {
        std::filesystem::create_directory(dir_.Path() / kvr::PathFromUtf8(folder));
        const std::string in = Put(folder + "/" + folder + ".rpt", bytes);
        const std::string out = PathOf(folder + "/" + folder + "-out.rpt");
        const std::string listing = PathOf(folder + "/" + folder + ".txt");

        const CommandResult info = RunTool({"info", in});
        EXPECT_EQ(info.status, 0) << folder << ": " << info.err;
        EXPECT_EQ(info.out.rfind("File:      " + in + "\n", 0), 0u) << info.out;

        const CommandResult exported = RunTool({"export", in, "-o", listing});
        EXPECT_EQ(exported.status, 0) << folder << ": " << exported.err;
        EXPECT_EQ(ReadWholeFile(kvr::PathFromUtf8(listing)),
                  kvr::BuildExport(Decoded(bytes), false))
            << folder;

        const CommandResult converted = RunTool({"convert", in, out});
        EXPECT_EQ(converted.status, 0) << folder << ": " << converted.err;
        EXPECT_EQ(ReadWholeFile(kvr::PathFromUtf8(out)), ImageBytes(Decoded(bytes))) << folder;

        // The CSV listing back onto the file, and the two compared.
        const std::string csv = PathOf(folder + "/" + folder + ".csv");
        const std::string imported = PathOf(folder + "/" + folder + "-imported.rpt");
        EXPECT_EQ(RunTool({"export", "--csv", in, "-o", csv}).status, 0) << folder;
        // The CSV is imported back onto the input, and diff then exits 0 only if no field differs.
        const CommandResult import = RunTool({"import", csv, in, imported});
        EXPECT_EQ(import.status, 0) << folder << ": " << import.err;
        const CommandResult compared = RunTool({"diff", in, imported});
        EXPECT_EQ(compared.status, 0) << folder << ": " << compared.out << compared.err;

        // A failure names the file as it was given.
        const std::string missing = PathOf(folder + "/missing.rpt");
        const CommandResult failed = RunTool({"info", missing});
        EXPECT_EQ(failed.status, 1) << folder;
        EXPECT_NE(failed.err.find("'" + missing + "'"), std::string::npos) << failed.err;
    }
    // The temporary folder holds only the two created folders, so no output landed outside them.
    EXPECT_EQ(FileNames(dir_.Path()),
              (std::vector<std::string>(std::begin(folders), std::end(folders))));
}

}  // namespace
}  // namespace kvrtest
