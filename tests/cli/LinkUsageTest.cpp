#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolFixtures.h"

namespace kvrtest {
namespace {

// No device is opened and no file is written when the port is not named.
TEST(LinkVerbUsage, AnEmptyPortIsAUsageError) {
    TempDir dir;
    const std::string file = (dir / "site.rpt").string();
    WriteWholeFile(file, ImageBytes(SampleSystem("")));
    const std::string out = (dir / "read.rpt").string();
    const std::vector<std::vector<std::string>> cases = {
        {"read", "--port", "", "-o", out}, {"read", "--port=", "-o", out},
        {"read", "-o", out, "--port", ""}, {"program", "--port", "", file},
        {"program", "--port=", file},
    };
    for (const auto& args : cases) {
        const CommandResult result = RunTool(args);
        SCOPED_TRACE(result.err);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(
            result.err.rfind("kvrtool: missing --port DEVICE\nusage: kvrtool " + args[0] + " ", 0),
            0u);
    }
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"site.rpt"});
}

// The help of the verbs that talk to a repeater names ports as this system
// names them: COM ports on Windows, device paths elsewhere.
TEST(LinkVerbUsage, HelpNamesPortsAsThisSystemDoes) {
    for (const char* verb : {"read", "program"}) {
        const CommandResult result = RunTool({verb, "--help"});
        EXPECT_EQ(result.status, 0) << verb;
#ifdef _WIN32
        EXPECT_NE(result.out.find("COM3"), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("/dev/"), std::string::npos) << result.out;
#else
        EXPECT_NE(result.out.find("/dev/ttyUSB0"), std::string::npos) << result.out;
#endif
    }
}

}  // namespace
}  // namespace kvrtest
