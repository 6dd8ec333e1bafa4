// kvrtool diff with a side read from kvrtool simulate over a pseudo-terminal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkToolFixture.h"
#include "TempDir.h"
#include "image/ImageCodec.h"
#include "model/RepeaterSystem.h"

namespace kvrtest {
namespace {

// The model and password are fixed and only channel index 2's Tx frequency varies. Two images
// built with different txFreq values therefore diff in that one field.
kvr::RepeaterImage SiteImage(const std::string& txFreq) {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-B0");
    system.SetField(kvr::SystemField::Password, "SECRET");
    // The channel is edited as a local value and written back with SetChannel. The diff calls it
    // "Channel 3" because it counts channels from one.
    kvr::RepeaterChannel channel = system.Channel(2);
    channel.SetField(kvr::ChannelField::RxFreq, "146.520000");
    channel.SetField(kvr::ChannelField::TxFreq, txFreq);
    system.SetChannel(2, channel);
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    return image;
}

// The port may come before or after the file, and may also be given in the "--port=" form. The
// sides are compared in argument order, so with the port first the repeater's 146.520000 is on the
// left, and with the file first the file's 147.120000 is.
TEST_F(LinkEndToEnd, DiffComparesAFileWithTheRepeaterOnEitherSide) {
    StartSimulator(SiteImage("146.520000"));
    WriteWholeFile(dir / "same.rpt", ImageBytes(SiteImage("146.520000")));
    WriteWholeFile(dir / "other.rpt", ImageBytes(SiteImage("147.120000")));
    const std::string port = simulator->Device();
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {{"diff", "--password-stdin", (dir / "same.rpt").string(), "--port", port}, 0, ""},
        {{"diff", "--password-stdin", "--port", port, (dir / "other.rpt").string()},
         1,
         "Channel 3, Tx (Mhz): \"146.520000\" -> \"147.120000\"\n"},
        {{"diff", "--password-stdin", (dir / "other.rpt").string(), "--port=" + port},
         1,
         "Channel 3, Tx (Mhz): \"147.120000\" -> \"146.520000\"\n"},
    };
    for (const auto& c : cases) {
        // Only the file's password is asked for: one line.
        const ToolRun run = RunTool(dir, c.args, "SECRET\n");
        EXPECT_EQ(run.status, c.status) << run.err;
        // The diff's output is read from tool.out. Identical sides print nothing and give status
        // 0; a difference gives status 1 and one line for each changed field.
        EXPECT_EQ(ReadWholeFile(dir / "tool.out"), c.out);
    }
}

// A file side that cannot be read or unlocked ends the diff before the
// repeater is read, wherever the port stands among the sides.
TEST_F(LinkEndToEnd, DiffChecksItsFilesBeforeReadingTheRepeater) {
    StartSimulator(SiteImage("146.520000"));
    const std::string locked = (dir / "locked.rpt").string();
    WriteWholeFile(locked, ImageBytes(SiteImage("147.120000")));
    // "tiny" is far shorter than an image, so the file cannot be loaded as one.
    WriteWholeFile(dir / "short.rpt", "tiny");
    const std::string port = simulator->Device();
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string refusal;
    } cases[] = {
        {{"diff", "--port", port, "--password-stdin", locked}, "WRONG\n", "Incorrect password."},
        {{"diff", "--port", port, locked}, "", "'" + locked + "'"},  // no terminal to ask on
        {{"diff", locked, "--port", port}, "", "'" + locked + "'"},
        {{"diff", "--port", port, (dir / "missing.rpt").string()}, "", "missing.rpt"},
        {{"diff", "--port", port, (dir / "short.rpt").string()}, "", "short.rpt"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(dir, c.args, c.input);
        // Every refused file gives status 2, and neither the port-opening message nor the reading
        // message appears, which shows that no transfer began.
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Opening COM port"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Reading data"), std::string::npos) << run.err;
    }
}

// A port path that does not exist ends the diff with status 2 and no output, not with 1, which
// would mean that the two sides differ.
TEST_F(LinkEndToEnd, DiffWithARepeaterThatCannotBeReadIsTrouble) {
    WriteWholeFile(dir / "same.rpt", ImageBytes(SiteImage("146.520000")));
    const ToolRun run = RunTool(
        dir, {"diff", (dir / "same.rpt").string(), "--port", (dir / "no-such-device").string()});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(ReadWholeFile(dir / "tool.out"), "");
}

}  // namespace
}  // namespace kvrtest
