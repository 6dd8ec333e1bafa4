// Both programs print the project's version, the one the package carries and
// the About box names.

#include <gtest/gtest.h>

#include <string>

#include "RunCommand.h"
#include "app/AboutBox.h"

namespace {

void ExpectNameAndVersion(const char* program, const std::string& name) {
    const kvrtest::CommandResult result = kvrtest::RunCommand({program, "--version"});
    EXPECT_EQ(result.status, 0) << name << ": " << result.err;
    EXPECT_EQ(result.out, name + " " + KVR_VERSION + "\n");
}

TEST(Version, KvrtoolPrintsItsNameAndTheProjectVersion) {
    ExpectNameAndVersion(KVRTOOL_PATH, "kvrtool");
}

TEST(Version, KvrprogPrintsItsNameAndTheProjectVersion) {
    ExpectNameAndVersion(KVRPROG_PATH, "kvrprog");
}

// The About box's text is fixed; the project's version must be the one it names.
TEST(Version, TheAboutBoxNamesTheProjectVersion) {
    const std::string line = kvr::AboutBox::kVersionLine;
    const std::string version = std::string("Version ") + KVR_VERSION;
    EXPECT_EQ(line.substr(line.size() - version.size()), version);
}

}  // namespace
