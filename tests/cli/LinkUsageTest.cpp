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

}  // namespace
}  // namespace kvrtest
