// kvrtool diagnostics after real transfers against kvrtool simulate: the
// report shows how the transfers went but not what they carried, nor the
// user's own names; it reads the programs' own settings; and whatever
// someone put in the traces folder is passed over with a warning.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AwkwardNames.h"
#include "LinkToolFixture.h"
#include "TraceDecoding.h"
#include "image/ImageCodec.h"

namespace kvrtest {
namespace {

// Sets an environment variable for the child processes while it lives.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string LoginName() {
    const passwd* account = getpwuid(geteuid());
    return account != nullptr ? account->pw_name : "";
}

std::vector<std::string> OutcomeLines(const std::string& report) {
    std::vector<std::string> outcomes;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("Outcome: ", 0) == 0) outcomes.push_back(line);
    return outcomes;
}

class Diagnostics : public LinkEndToEnd {
  protected:
    // The user's home is the test's folder, so the report's paths are under it.
    Diagnostics()
        : home_("HOME", dir.Path().string()),
          config_("XDG_CONFIG_HOME", (dir / "config").string()) {}

    std::string Report() {
        const ToolRun run = RunTool(dir, {"diagnostics", "-o", (dir / "report.txt").string()});
        EXPECT_EQ(run.status, 0) << run.err;
        lastErr = run.err;
        return ReadWholeFile(dir / "report.txt");
    }
    std::filesystem::path TracesFolder() const { return dir / "data/kvrprog/traces"; }

    std::string lastErr;

  private:
    ScopedEnvironment home_;
    ScopedEnvironment config_;
};

// Rebuilt from the report's hex, the transfers give back no byte of the
// configuration but the block whose reply failed its checksum; the outcome
// names neither the site nor the login, and the home folder is "~".
TEST_F(Diagnostics, TheReportHoldsNoConfigurationNorTheUsersNames) {
    kvr::RepeaterImage named{};
    kvr::EncodeImage(SystemNamed("KESTREL"), named);
    // The fourth block reply of the first read (block 3) has a wrong checksum.
    StartSimulator(named, {"--fault", "bad-checksum,on=block-reply,skip=3,count=1"});
    ASSERT_EQ(Program(named, {"--site", "Hilltop Ridge", "--no-verify"}).status, 0);
    // The repeater changed at the site: the next program is refused, naming
    // the site and who programmed it.
    simulator.reset();
    std::filesystem::remove(dir / "sim.out");
    kvr::RepeaterImage changed{};
    kvr::EncodeImage(SystemNamed("CHANGED"), changed);
    StartSimulator(changed);
    const ToolRun refused = Program(named, {"--site", "Hilltop Ridge"});
    ASSERT_EQ(refused.status, 1) << refused.err;
    ASSERT_NE(refused.err.find("Hilltop Ridge"), std::string::npos) << refused.err;

    const std::string report = Report();
    const RebuiltImage rebuilt = RebuildImage(report);
    const std::vector<std::size_t> known = rebuilt.KnownOffsets();
    ASSERT_FALSE(known.empty()) << "the failed block shows";
    for (std::size_t offset : known)
        EXPECT_EQ(offset / kvr::kBlockSize, 3u) << "byte " << offset << " shows";
    const kvr::RepeaterImage shown = rebuilt.Filled();
    const std::string name = "KESTREL";
    EXPECT_EQ(std::search(shown.begin(), shown.end(), name.begin(), name.end()), shown.end());

    const std::vector<std::string> outcomes = OutcomeLines(report);
    ASSERT_EQ(outcomes.size(), 2u) << report;
    EXPECT_NE(outcomes[0].find("The repeater at <site> was changed"), std::string::npos)
        << outcomes[0];
    EXPECT_NE(outcomes[0].find(" by <user>"), std::string::npos) << outcomes[0];
    EXPECT_EQ(report.find("Hilltop"), std::string::npos) << report;
    EXPECT_EQ(report.find(dir.Path().string()), std::string::npos) << report;
    EXPECT_NE(report.find("Traces folder = ~/data/kvrprog/traces\n"), std::string::npos) << report;
    const std::string login = LoginName();
    for (const std::string& outcome : outcomes)
        EXPECT_EQ(outcome.find(" " + login), std::string::npos) << outcome;
}

// The settings the windows keep are kvrprog's own; the COM port remembered
// for the Windows COM list means nothing here and is not shown.
TEST_F(Diagnostics, ShowsTheProgramsOwnSettings) {
    std::filesystem::create_directories(dir / "config/kvrprog");
    WriteWholeFile(
        dir / "config/kvrprog/kvrprog.conf",
        "[ProgrammingWindow]\nBackup=false\nSerialDevice=usb-FTDI_TTL232R_A1B2-if00-port0\n"
        "[MainWindow]\nChannelColumns=120, 80\n"
        "[General]\nRecentFiles=" +
            (dir / "a.rpt").string() + ", " + (dir / "b.rpt").string() + "\n");
    const std::string report = Report();
    EXPECT_NE(report.find("MainWindow/ChannelColumns = 120, 80\n"), std::string::npos) << report;
    EXPECT_NE(report.find("RecentFiles = (2 files, not shown)\n"), std::string::npos) << report;
    EXPECT_NE(report.find("ProgrammingWindow/Backup = false\n"), std::string::npos) << report;
    EXPECT_NE(report.find("ProgrammingWindow/SerialDevice = usb-FTDI_TTL232R_A1B2-if00-port0\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("KVR.cfg"), std::string::npos) << report;
}

// A folder, a pipe and a link to a device under a trace's name stop nothing:
// transfers keep their traces, the report is made at once, and each is named
// in one warning. None is removed or written through.
TEST_F(Diagnostics, PassesOverWhatIsNoTraceInTheTracesFolder) {
    StartSimulator(ImageWithChannels({0}));
    ASSERT_EQ(Read().status, 0);
    const std::filesystem::path traces = TracesFolder();
    ASSERT_EQ(FileNames(traces).size(), 1u);
    std::filesystem::create_directories(traces / "x.trace");
    std::filesystem::create_directories(traces / "9999999990-a.trace");
    ASSERT_EQ(mkfifo((traces / "9999999991-b.trace").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", traces / "9999999992-c.trace");
    ASSERT_EQ(Read().status, 0);

    const std::string report = Report();
    struct Stranger {
        const char* name;
        const char* why;
    };
    for (const Stranger& s :
         {Stranger{"x.trace", "it is a folder, not a file"},
          Stranger{"9999999990-a.trace", "it is a folder, not a file"},
          Stranger{"9999999991-b.trace", "it is a pipe, not a file"},
          Stranger{"9999999992-c.trace", "it is a symbolic link, which is not followed"}}) {
        const std::string warning =
            "'~/data/kvrprog/traces/" + std::string(s.name) + "' was passed over: " + s.why + ".";
        EXPECT_NE(report.find("Warning: " + warning + "\n"), std::string::npos) << report;
        EXPECT_NE(lastErr.find("kvrtool: warning: '" + (traces / s.name).string()),
                  std::string::npos)
            << lastErr;
    }
    EXPECT_EQ(OutcomeLines(report).size(), 2u) << report;
    EXPECT_TRUE(std::filesystem::is_fifo(traces / "9999999991-b.trace"));
    EXPECT_TRUE(std::filesystem::is_symlink(traces / "9999999992-c.trace"));
    EXPECT_TRUE(std::filesystem::is_directory(traces / "x.trace"));
    EXPECT_EQ(FileNames(traces).size(), 6u);
}

}  // namespace
}  // namespace kvrtest
