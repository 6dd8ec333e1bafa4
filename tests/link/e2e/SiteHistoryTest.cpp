// kvrtool read and program with --site against kvrtool simulate: every
// transfer goes into the site's history, kvrtool history lists it and gives
// its images back, and a repeater changed on site since it was last
// programmed is not written over without --force-changed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sstream>

#include "LinkToolFixture.h"
#include "SampleRecords.h"
#include "image/ImageCodec.h"

namespace kvrtest {
namespace {

// A KVR-A1 configuration with one channel named `name`, whose first user has
// spoken for `minutes` minutes.
kvr::RepeaterImage SiteImage(const std::string& name, int minutes = 12) {
    kvr::RepeaterSystem system = SystemOf("KVR-A1");
    kvr::RepeaterChannel channel = ChannelInUse(0, name);
    kvr::RepeaterUser user = CtcssUser(0, "BOB");
    user.SetField(kvr::UserField::AirMinutes, std::to_string(minutes));
    channel.SetUser(0, user);
    system.SetChannel(0, channel);
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    return image;
}

std::vector<std::vector<std::string>> TabRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        std::string cell;
        while (std::getline(cellStream, cell, '\t')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

class SiteHistory : public LinkEndToEnd {
  protected:
    // The repeater at the site, changed by hand there: a new simulator
    // holding `image` on a new terminal.
    void ChangedOnSite(const kvr::RepeaterImage& image) {
        simulator.reset();
        // The new simulator's first line names its terminal, not the last one's.
        std::filesystem::remove(dir / "sim.out");
        StartSimulator(image);
    }
    ToolRun History(std::vector<std::string> args = {}) {
        args.insert(args.begin(), "history");
        return RunTool(dir, args);
    }
    std::string Listed() const { return ReadWholeFile(dir / "tool.out"); }
    // The history folder of the test's data folder, once a transfer made it.
    std::filesystem::path HistoryFolder() const {
        for (const auto& found : std::filesystem::recursive_directory_iterator(dir / "data"))
            if (found.path().filename() == "history" && found.is_directory()) return found.path();
        ADD_FAILURE() << "no history folder";
        return dir / "data/history";
    }
    std::vector<std::filesystem::path> EntryFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& found : std::filesystem::directory_iterator(HistoryFolder() / "entries"))
            files.push_back(found.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    const kvr::RepeaterImage programmed = SiteImage("HILLTOP");
};

TEST_F(SiteHistory, EachTransferIsAnEntryAndItsImagesComeBack) {
    StartSimulator(SiteImage("OLD"));
    ASSERT_EQ(Program(programmed, {"--site", "Hilltop"}).status, 0);
    const ToolRun read = RunTool(dir, {"read", "--port", simulator->Device(), "-o",
                                       (dir / "read.rpt").string(), "--site", " Hilltop "});
    ASSERT_EQ(read.status, 0) << read.err;
    ASSERT_EQ(Program(programmed).status, 0);  // no site: no entry

    ASSERT_EQ(History({"--site", "Hilltop"}).status, 0);
    const auto rows = TabRows(Listed());
    ASSERT_EQ(rows.size(), 3u) << Listed();
    // The columns scripts read stay where they were; the reason comes last.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"entry", "time", "site", "action", "outcome",
                                                 "user", "model", "file", "reason"}));
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[1][3], "read");
    EXPECT_EQ(rows[2][3], "program");
    EXPECT_EQ(rows[2][4], "done");
    EXPECT_EQ(rows[2][6], "KVR-A1");
    EXPECT_EQ(rows[2][7], (dir / "program.rpt").string());

    // The program entry's image is what was written, its backup what was there.
    const std::string out = (dir / "entry.rpt").string();
    ASSERT_EQ(History({"--site", "Hilltop", "--export", "2", "-o", out}).status, 0);
    EXPECT_EQ(ReadWholeFile(out), ImageBytes(programmed));
    std::filesystem::remove(out);
    ASSERT_EQ(History({"--site", "Hilltop", "--export", "2", "--before", "-o", out}).status, 0);
    EXPECT_EQ(ReadWholeFile(out), ImageBytes(SiteImage("OLD")));

    const ToolRun missing = History({"--export", "9", "-o", out});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("there is no entry 9"), std::string::npos) << missing.err;
}

TEST_F(SiteHistory, ARepeaterChangedOnSiteIsNotWrittenOverUnasked) {
    StartSimulator(SiteImage("OLD"));
    ASSERT_EQ(Program(programmed, {"--site", "Hilltop"}).status, 0);
    const kvr::RepeaterImage changed = SiteImage("TAMPERED");
    const kvr::RepeaterImage used = SiteImage("HILLTOP", 99);  // only airtime is new
    const kvr::RepeaterImage next = SiteImage("NEXT");

    const struct {
        const char* what;
        kvr::RepeaterImage onSite;
        std::vector<std::string> options;
        int status;
        const char* said;
    } cases[] = {
        {"changed", changed, {"--site", "Hilltop"}, 1, "was changed since it was last programmed"},
        {"only used", used, {"--site", "Hilltop"}, 0, ""},
        {"another site, no history", changed, {"--site", "Harbour 2"}, 0, ""},
        {"forced", changed, {"--site", "Hilltop", "--force-changed"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The site last held `programmed` (or, for Harbour 2, nothing known).
        ChangedOnSite(c.onSite);
        const ToolRun run = Program(next, c.options);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        if (c.status != 0) {
            EXPECT_NE(run.err.find("1 channel differs."), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("--force-changed"), std::string::npos) << run.err;
            // Nothing went to the repeater; asked again, it is still refused.
            EXPECT_EQ(Program(next, c.options).status, 1);
        }
        // Back to what Hilltop last held, for the next case.
        ChangedOnSite(programmed);
        ASSERT_EQ(Program(programmed, {"--site", "Hilltop", "--force-changed"}).status, 0);
    }
    EXPECT_EQ(RunTool(dir, {"program", "--port", "x", "--force-changed", "f.rpt"}).status, 2);
}

class SiteHistoryKilled : public SiteHistory, public ::testing::WithParamInterface<int> {};

TEST_P(SiteHistoryKilled, AWriteCutOffLeavesATruthfulEntryAndTheNextProgramSaysSo) {
    const int signal = GetParam();
    StartSimulator(SiteImage("OLD"), {"--fault", "slow,on=block-ack,ms=1500"});
    WriteWholeFile(dir / "program.rpt", ImageBytes(programmed));
    ChildProcess tool({KVRTOOL_PATH, "program", "--port", simulator->Device(), "--site", "Hilltop",
                       (dir / "program.rpt").string()},
                      dir / "tool.out", dir / "tool.err");
    WaitForToolToSay("Sending data");
    tool.Signal(signal);
    const auto status = tool.Wait(kTransferTimeoutMs);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);

    ASSERT_EQ(History({"--site", "Hilltop"}).status, 0);
    auto rows = TabRows(Listed());
    // Killed outright, the start is all there is; hung up, kvrtool ended the
    // transfer as for SIGTERM and completed it, so the start is not listed.
    ASSERT_EQ(rows.size(), 2u) << Listed();
    EXPECT_EQ(rows[1][3], "program");
    if (signal == SIGKILL) {
        EXPECT_EQ(rows[1][4], "unfinished");
    } else {
        EXPECT_EQ(rows[1][4], "cancelled");
        ASSERT_EQ(rows[1].size(), 9u);
        EXPECT_EQ(rows[1][8], "Cancelled by Ctrl-C or a signal.");
    }

    // Whatever the repeater holds now, nobody knows what that was.
    ChangedOnSite(programmed);
    const ToolRun next = Program(programmed, {"--site", "Hilltop"});
    EXPECT_EQ(next.status, 1) << next.err;
    EXPECT_NE(next.err.find("The last program to Hilltop did not finish on "), std::string::npos)
        << next.err;
    EXPECT_NE(next.err.find("; what the repeater holds is unknown."), std::string::npos)
        << next.err;
    EXPECT_NE(next.err.find("--force-changed"), std::string::npos) << next.err;
    ASSERT_EQ(History({"--site", "Hilltop"}).status, 0);
    rows = TabRows(Listed());
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1][4], "failed");
    ASSERT_EQ(rows[1].size(), 9u);
    EXPECT_NE(rows[1][8].find("did not finish"), std::string::npos) << Listed();

    EXPECT_EQ(Program(programmed, {"--site", "Hilltop", "--force-changed"}).status, 0);
    EXPECT_EQ(Program(programmed, {"--site", "Hilltop"}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, SiteHistoryKilled, ::testing::Values(SIGHUP, SIGKILL),
                         [](const auto& param) {
                             return std::string(param.param == SIGHUP ? "SIGHUP" : "SIGKILL");
                         });

TEST_F(SiteHistory, AHistoryThatCannotBeWrittenStopsTheProgramBeforeItWrites) {
    StartSimulator(SiteImage("OLD"));
    ASSERT_EQ(Program(programmed, {"--site", "Hilltop"}).status, 0);
    const std::filesystem::path entries = HistoryFolder() / "entries";
    // Root writes into a read-only folder; nobody writes into a plain file.
    std::filesystem::rename(entries, dir / "entries.kept");
    WriteWholeFile(entries, "not a folder");

    const ToolRun run = Program(SiteImage("NEXT"), {"--site", "Hilltop", "--force-changed"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Nothing was written: the history of Hilltop cannot be written."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
    ASSERT_EQ(Read().status, 0);
    EXPECT_EQ(ReadWholeFile(dir / "read.rpt"), ImageBytes(programmed));
}

// A transfer whose port never opened sent nothing: the site's history has
// nothing to keep of it, and the repeater's last known state stands.
TEST_F(SiteHistory, APortThatNeverOpenedLeavesNoEntry) {
    StartSimulator(SiteImage("OLD"));
    ASSERT_EQ(Program(programmed, {"--site", "Hilltop"}).status, 0);
    const std::size_t kept = EntryFiles().size();
    WriteWholeFile(dir / "next.rpt", ImageBytes(SiteImage("NEXT")));
    const std::string missing = (dir / "no-such-device").string();
    const ToolRun program = RunTool(
        dir, {"program", "--port", missing, "--site", "Hilltop", (dir / "next.rpt").string()});
    EXPECT_EQ(program.status, 1) << program.err;
    const ToolRun read = RunTool(
        dir, {"read", "--port", missing, "--site", "Hilltop", "-o", (dir / "r.rpt").string()});
    EXPECT_EQ(read.status, 1) << read.err;
    EXPECT_EQ(EntryFiles().size(), kept);
    // What Hilltop holds is still known: nothing is asked of the next program.
    EXPECT_EQ(Program(programmed, {"--site", "Hilltop"}).status, 0);
}

TEST_F(SiteHistory, WithoutASiteARepeaterHoldingWhatASiteHeldIsNamed) {
    StartSimulator(SiteImage("OLD"));
    ASSERT_EQ(Program(programmed, {"--site", "Hilltop"}).status, 0);
    ChangedOnSite(SiteImage("HILLTOP", 77));  // only used since
    const ToolRun read = Read();
    ASSERT_EQ(read.status, 0) << read.err;
    const ToolRun program = Program(SiteImage("NEXT"));
    ASSERT_EQ(program.status, 0) << program.err;
    for (const ToolRun& run : {read, program}) {
        EXPECT_NE(run.err.find("kvrtool: note: This repeater holds what Hilltop held on "),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("Give --site Hilltop to keep"), std::string::npos) << run.err;
    }
    // Now it holds what no site held: nothing to say.
    EXPECT_EQ(Read().err.find("note:"), std::string::npos);
}

// A folder, a pipe or a link to a device under an entry's name is no entry:
// it is skipped with a warning naming it, and stops no transfer and no listing.
TEST_F(SiteHistory, StrayThingsInTheHistoryFolderStopNothing) {
    StartSimulator(SiteImage("OLD"));
    ASSERT_EQ(Program(programmed, {"--site", "Hilltop"}).status, 0);
    const auto entries = HistoryFolder() / "entries";
    std::filesystem::create_directories(entries / "x.entry");
    ASSERT_EQ(mkfifo((entries / "pipe.entry").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", entries / "zero.entry");

    // Each run is bounded by the fixture's wait, so a hang fails, not stalls.
    const ToolRun program = Program(programmed, {"--site", "Hilltop", "--timeout", "10"});
    EXPECT_EQ(program.status, 0) << program.err;
    const ToolRun listing = History();
    ASSERT_EQ(listing.status, 0) << listing.err;
    EXPECT_EQ(TabRows(Listed()).size(), 3u) << Listed();
    for (const char* name : {"x.entry", "pipe.entry", "zero.entry"}) {
        const std::string path = (entries / name).string();
        EXPECT_NE(listing.err.find("kvrtool: warning: Cannot read '" + path + "': it is"),
                  std::string::npos)
            << listing.err;
    }
}

// The history is the input of every export: an output anywhere in it, however
// named, is refused and nothing in it changes.
TEST_F(SiteHistory, AnExportIsNeverWrittenIntoTheHistory) {
    StartSimulator(SiteImage("OLD"));
    ASSERT_EQ(Program(programmed, {"--site", "Hilltop"}).status, 0);
    const auto history = HistoryFolder();
    const auto entry = EntryFiles().at(0);
    std::string backupImage;
    for (const auto& found : std::filesystem::directory_iterator(history / "images"))
        if (ReadWholeFile(found.path()) == ImageBytes(SiteImage("OLD")))
            backupImage = found.path().string();
    ASSERT_FALSE(backupImage.empty());
    std::filesystem::create_directory_symlink(history / "images", dir / "kept");
    const std::string entryText = ReadWholeFile(entry);

    const std::string outputs[] = {
        backupImage,                               // over another image
        entry.string(),                            // over an entry
        (history / "entries/new.entry").string(),  // a new entry
        (history / "new.rpt").string(),            // the folder itself
        (dir / "kept" / "new.rpt").string(),       // through a link to it
        (dir / "kept/./other.rpt").string(),       // spelled otherwise
    };
    for (const std::string& output : outputs) {
        SCOPED_TRACE(output);
        const ToolRun run = History({"--export", "1", "-o", output});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("is in the history folder"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(ReadWholeFile(backupImage) == ImageBytes(SiteImage("OLD")));
    EXPECT_EQ(ReadWholeFile(entry), entryText);
    EXPECT_EQ(EntryFiles().size(), 2u);  // the write's start and its completion
    EXPECT_FALSE(std::filesystem::exists(history / "new.rpt"));
    // Beside the history it is an export like any other.
    EXPECT_EQ(History({"--export", "1", "-o", (dir / "out.rpt").string()}).status, 0);
}

// An entry recorded after the site's last program that cannot be read may be
// the site's own: the program does not quietly trust the older one.
TEST_F(SiteHistory, AnUnreadableLaterEntryIsNamedAndNothingWrittenUnasked) {
    StartSimulator(SiteImage("OLD"));
    ASSERT_EQ(Program(programmed, {"--site", "Hilltop"}).status, 0);
    const auto damaged = HistoryFolder() / "entries/r000000000050-0000abcd.entry";
    WriteWholeFile(damaged, "KVR history entry 1\ntime: 17");

    const ToolRun refused = Program(SiteImage("NEXT"), {"--site", "Hilltop"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("The history entry '" + damaged.string() + "' cannot be read"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("--force-changed"), std::string::npos) << refused.err;
    std::filesystem::remove(damaged);
    EXPECT_EQ(Program(SiteImage("NEXT"), {"--site", "Hilltop"}).status, 0);
}

// A computer whose clock ran fast recorded an entry in 2100: it does not pin
// the site. A fresh read is what the site holds now, and the listing marks
// the time that cannot be.
TEST_F(SiteHistory, AnEntryDatedInTheFutureDoesNotPinTheSite) {
    StartSimulator(SiteImage("OLD"));
    ASSERT_EQ(Program(programmed, {"--site", "Hilltop"}).status, 0);
    // The write's completion, recorded last.
    std::string text = ReadWholeFile(EntryFiles().back());
    const std::size_t time = text.find("time: ");
    ASSERT_NE(time, std::string::npos);
    text.replace(time, text.find('\n', time) - time, "time: 4102444800");
    WriteWholeFile(HistoryFolder() / "entries/r000000000050-0000abcd.entry", text);

    ChangedOnSite(SiteImage("CHANGED"));
    const ToolRun read = RunTool(dir, {"read", "--port", simulator->Device(), "-o",
                                       (dir / "read.rpt").string(), "--site", "Hilltop"});
    ASSERT_EQ(read.status, 0) << read.err;
    const ToolRun program = Program(SiteImage("NEXT"), {"--site", "Hilltop"});
    EXPECT_EQ(program.status, 0) << program.err;

    ASSERT_EQ(History({"--site", "Hilltop"}).status, 0);
    const auto rows = TabRows(Listed());
    ASSERT_EQ(rows.size(), 5u) << Listed();
    EXPECT_EQ(rows[1][3], "program");
    EXPECT_EQ(rows[2][3], "read");
    EXPECT_NE(rows[3][1].find(" (in the future)"), std::string::npos) << rows[3][1];
    EXPECT_EQ(rows[4][1].find("future"), std::string::npos) << rows[4][1];
}

}  // namespace
}  // namespace kvrtest
