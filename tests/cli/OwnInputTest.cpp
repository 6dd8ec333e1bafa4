// An output of kvrtool never replaces the input it is made from, under any
// name, while rewriting a configuration in place stays what the user asked.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolFixtures.h"
#include "files/Utf8Path.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace kvrtest {
namespace {

namespace fs = std::filesystem;

struct OwnInputCase {
    const char* name;
    std::vector<std::string> args;  // "@x" stands for the file x in the test's folder
    int status;
    std::string err;  // what stderr holds; "@x" as in args
};

class OwnInput : public ::testing::Test {
  protected:
    OwnInput() {
        WriteWholeFile(dir_ / "site.rpt", ImageBytes(SampleSystem("")));
        // The listing of the file as kvrtool writes it, so that importing it
        // gives the same image again.
        EXPECT_EQ(
            RunTool({"export", "--csv", Expanded("@site.rpt"), "-o", Expanded("@list.csv")}).status,
            0);
        fs::create_hard_link(dir_ / "site.rpt", dir_ / "hard.rpt");
    }
    // The text with every "@x" replaced by the path of x in the folder.
    std::string Expanded(std::string text) const {
        for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
            std::size_t end = text.find_first_of(" ';", at);
            if (end == std::string::npos) end = text.size();
            const std::string path = kvr::Utf8FromPath(dir_ / text.substr(at + 1, end - at - 1));
            text.replace(at, end - at, path);
            at += path.size();
        }
        return text;
    }

    TempDir dir_;
};

TEST_F(OwnInput, AnOutputThatIsItsOwnInputIsRefusedAndTheInputKept) {
    const std::string exported =
        "is the configuration being exported; name another file for the "
        "listing.\n";
    const std::string imported =
        "is the listing being imported; name another file for the "
        "configuration.\n";
    std::vector<OwnInputCase> cases = {
        {"export onto its input",
         {"export", "@site.rpt", "-o", "@site.rpt"},
         1,
         "kvrtool: '@site.rpt' " + exported},
        {"export onto a hard link of its input",
         {"export", "--csv", "@site.rpt", "--output", "@hard.rpt"},
         1,
         "kvrtool: '@hard.rpt' " + exported},
        {"import onto its listing",
         {"import", "@list.csv", "@site.rpt", "@list.csv"},
         1,
         "kvrtool: '@list.csv' " + imported},
        // The same kind of content, rewritten whole: what the user asked.
        {"convert in place", {"convert", "@site.rpt", "@site.rpt"}, 0, ""},
        {"import onto its base", {"import", "@list.csv", "@site.rpt", "@site.rpt"}, 0, ""},
    };
#if !defined(_WIN32)
    fs::create_symlink("site.rpt", dir_ / "link.rpt");
    fs::create_symlink("list.csv", dir_ / "link.csv");
    cases.push_back({"export onto a symbolic link to its input",
                     {"export", "@site.rpt", "-o", "@link.rpt"},
                     1,
                     "kvrtool: '@link.rpt' " + exported});
    cases.push_back({"import onto a symbolic link to its listing",
                     {"import", "@list.csv", "@site.rpt", "@link.csv"},
                     1,
                     "kvrtool: '@link.csv' " + imported});
#endif
    const std::string site = ReadWholeFile(dir_ / "site.rpt");
    const std::string list = ReadWholeFile(dir_ / "list.csv");
    for (const OwnInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on the files as they were, hard link and all.
        WriteWholeFile(dir_ / "site.rpt", site);
        WriteWholeFile(dir_ / "list.csv", list);
        fs::remove(dir_ / "hard.rpt");
        fs::create_hard_link(dir_ / "site.rpt", dir_ / "hard.rpt");
        std::vector<std::string> args;
        for (const std::string& arg : c.args) args.push_back(Expanded(arg));
        const CommandResult result = RunTool(args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, Expanded(c.err));
        // Compared whole, not printed: the bytes of an image say nothing.
        EXPECT_TRUE(ReadWholeFile(dir_ / "site.rpt") == site) << "the configuration changed";
        EXPECT_TRUE(ReadWholeFile(dir_ / "list.csv") == list) << "the listing changed";
    }
}

#if !defined(_WIN32)
// Opening a pipe for writing waits for a reader, however long: kvrtool says
// at once that nobody reads.
TEST_F(OwnInput, AnOutputPipeThatNobodyReadsFailsAtOnce) {
    ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    const std::string pipe = (dir_ / "pipe").string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", Expanded("@site.rpt"), "-o", pipe},
          std::vector<std::string>{"convert", Expanded("@site.rpt"), pipe}}) {
        const CommandResult result = RunTool(args);
        EXPECT_EQ(result.status, 1) << args[0];
        EXPECT_EQ(result.err,
                  "kvrtool: Cannot write '" + pipe + "': nobody is reading from '" + pipe + "'.\n")
            << args[0];
    }
}
#endif

}  // namespace
}  // namespace kvrtest
