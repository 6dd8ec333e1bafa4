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

#ifndef _WIN32
// Asking for the version or the usage needs no display: a console over ssh or
// a package build has none, and the GUI library aborts without one.
TEST(Version, KvrprogAnswersHelpAndVersionWithoutADisplay) {
    for (const char* option : {"--version", "--help"}) {
        const kvrtest::CommandResult result =
            kvrtest::RunCommand({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u",
                                 "QT_QPA_PLATFORM", KVRPROG_PATH, option});
        EXPECT_EQ(result.status, 0) << option << ": " << result.err;
        EXPECT_NE(result.out.find("kvrprog"), std::string::npos) << option << ": " << result.out;
    }
}
#endif

// The About box's text is fixed; the project's version must be the one it names.
TEST(Version, TheAboutBoxNamesTheProjectVersion) {
    const std::string line = kvr::AboutBox::kVersionLine;
    const std::string version = std::string("Version ") + KVR_VERSION;
    EXPECT_EQ(line.substr(line.size() - version.size()), version);
}

}  // namespace
