// Both programs print the project's version, the one the package carries and
// the About box names.

#include <gtest/gtest.h>

#include <string>

#include "RunCommand.h"
#include "app/AboutBox.h"

namespace {

TEST(Version, EachProgramPrintsItsNameAndTheProjectVersion) {
    struct Case {
        const char* program;
        const char* name;
    };
    const Case cases[] = {
        {KVRTOOL_PATH, "kvrtool"},
        {KVRPROG_PATH, "kvrprog"},
    };
    for (const Case& c : cases) {
        const kvrtest::CommandResult result = kvrtest::RunCommand({c.program, "--version"});
        EXPECT_EQ(result.status, 0) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, std::string(c.name) + " " + KVR_VERSION + "\n");
    }
}

// The About box's text is fixed; the project's version must be the one it names.
TEST(Version, TheAboutBoxNamesTheProjectVersion) {
    const std::string line = kvr::AboutBox::kVersionLine;
    const std::string version = std::string("Version ") + KVR_VERSION;
    EXPECT_EQ(line.substr(line.size() - version.size()), version);
}

}  // namespace
