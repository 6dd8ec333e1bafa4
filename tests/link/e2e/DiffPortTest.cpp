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

kvr::RepeaterImage SiteImage(const std::string& txFreq) {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-B0");
    system.SetField(kvr::SystemField::Password, "SECRET");
    kvr::RepeaterChannel channel = system.Channel(2);
    channel.SetField(kvr::ChannelField::RxFreq, "146.520000");
    channel.SetField(kvr::ChannelField::TxFreq, txFreq);
    system.SetChannel(2, channel);
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    return image;
}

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
        EXPECT_EQ(ReadWholeFile(dir / "tool.out"), c.out);
    }
}

TEST_F(LinkEndToEnd, DiffWithARepeaterThatCannotBeReadIsTrouble) {
    WriteWholeFile(dir / "same.rpt", ImageBytes(SiteImage("146.520000")));
    const ToolRun run = RunTool(
        dir, {"diff", (dir / "same.rpt").string(), "--port", (dir / "no-such-device").string()});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(ReadWholeFile(dir / "tool.out"), "");
}

}  // namespace
}  // namespace kvrtest
