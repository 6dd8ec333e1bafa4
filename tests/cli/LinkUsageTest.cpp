#include <gtest/gtest.h>

#include <cstdlib>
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

#if !defined(_WIN32)
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A site's name is counted in characters, and a name that would show as
// something else (a bidirectional control, bytes that are no UTF-8) is refused
// as the control characters are.
TEST(LinkVerbUsage, ASiteNameIsUtf8TextOfAtMost64Characters) {
    TempDir dir;
    // The history looked at is the test's own, empty.
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string kept = data ? data : "";
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    const struct {
        const char* what;
        std::string site;
        bool taken;
    } cases[] = {
        {"64 two-byte letters", Repeated("\xc3\x84", 64), true},
        {"Cyrillic", "\xd0\x93\xd0\xbe\xd1\x80\xd0\xb0", true},
        {"65 two-byte letters", Repeated("\xc3\x84", 65), false},
        {"right-to-left override", "Hill\xe2\x80\xaetop", false},
        {"first strong isolate", "Hill\xe2\x81\xa8top", false},
        {"Latin-1 bytes", "H\xfcgel", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandResult result = RunTool({"history", "--site", c.site});
        EXPECT_EQ(result.status, c.taken ? 0 : 2) << result.err;
        EXPECT_EQ(result.err.find("--site takes a name of 1 to 64 characters of UTF-8 text") !=
                      std::string::npos,
                  !c.taken)
            << result.err;
    }
    if (data)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
#endif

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
