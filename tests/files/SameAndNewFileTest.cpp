// The checks that keep an output from replacing what it must not: an input
// under another name, a file where only a new one may go, and anything that
// is not a regular file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "files/AtomicFileWriter.h"
#include "files/SameFile.h"
#include "image/ImageFile.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace kvr {
namespace {

namespace fs = std::filesystem;
using kvrtest::FileNames;
using kvrtest::ReadWholeFile;
using kvrtest::TempDir;
using kvrtest::WriteWholeFile;

// "" when `action` throws no FileError, else its message.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.what();
    }
    // An action that succeeds records no failure here, because the CheckRegularFileTarget cases
    // expect acceptance to show as an empty message.
    return "";
}

// Each pair is checked in both orders, so IsSameFile must be symmetric. A name reached through
// "..", a hard link or a symbolic link counts as the same file. Equal contents, a missing name,
// two equal missing names and an empty name do not.
TEST(IsSameFile, FollowsEveryNameOfOneFileAndNothingElse) {
    TempDir dir;
    WriteWholeFile(dir / "site.rpt", "configuration");
    WriteWholeFile(dir / "other.rpt", "configuration");
    // A hard link is a second name for the same file, unlike other.rpt, which only has the same
    // bytes.
    fs::create_hard_link(dir / "site.rpt", dir / "hard.rpt");
    fs::create_directory(dir / "sub");
    const auto at = [&dir](const std::string& name) { return (dir / name).string(); };
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    std::vector<Case> cases = {
        {at("site.rpt"), at("site.rpt"), true},
        {at("site.rpt"), at("sub/../site.rpt"), true},
        {at("site.rpt"), at("hard.rpt"), true},
        {at("site.rpt"), at("other.rpt"), false},  // the same bytes, another file
        {at("site.rpt"), at("new.rpt"), false},
        {at("new.rpt"), at("new.rpt"), false},  // nothing there yet
        {at("site.rpt"), "", false},
    };
#if !defined(_WIN32)
    fs::create_symlink("site.rpt", dir / "link.rpt");
    fs::create_symlink("nowhere.rpt", dir / "dangling.rpt");
    cases.push_back({at("link.rpt"), at("site.rpt"), true});
    cases.push_back({at("hard.rpt"), at("link.rpt"), true});
    // A dangling link and its target name are not the same, because neither leads to an existing
    // file.
    cases.push_back({at("dangling.rpt"), at("nowhere.rpt"), false});
#endif
    for (const Case& c : cases) {
        EXPECT_EQ(IsSameFile(c.a, c.b), c.same) << c.a << " and " << c.b;
        EXPECT_EQ(IsSameFile(c.b, c.a), c.same) << c.b << " and " << c.a;
    }
}

// CreateFileAtomically returns true only when the name was free. For a regular file, a folder and
// (off Windows) a dangling link, it returns false and leaves them as they were.
TEST(CreateFileAtomically, WritesOnlyUnderAFreeNameAndLeavesTakenNamesAsTheyWere) {
    TempDir dir;
    WriteWholeFile(dir / "taken.rpt", "old");
    fs::create_directory(dir / "folder.rpt");
    struct Case {
        std::string name;
        bool created;
    };
    std::vector<Case> cases = {{"new.rpt", true}, {"taken.rpt", false}, {"folder.rpt", false}};
#if !defined(_WIN32)
    // A link to nothing is a taken name too: writing through it would make a file elsewhere.
    fs::create_symlink("nowhere.rpt", dir / "dangling.rpt");
    cases.push_back({"dangling.rpt", false});
#endif
    for (const Case& c : cases) {
        EXPECT_EQ(CreateFileAtomically((dir / c.name).string(), "new"), c.created) << c.name;
    }
    EXPECT_EQ(ReadWholeFile(dir / "new.rpt"), "new");
    EXPECT_EQ(ReadWholeFile(dir / "taken.rpt"), "old");
    EXPECT_TRUE(fs::is_empty(dir / "folder.rpt"));
    std::vector<std::string> names = {"folder.rpt", "new.rpt", "taken.rpt"};
#if !defined(_WIN32)
    // The dangling link's target must still be absent, which shows nothing was written through the
    // link.
    EXPECT_FALSE(fs::exists(dir / "nowhere.rpt"));
    // The expected listing is in name order, so dangling.rpt goes first.
    names.insert(names.begin(), "dangling.rpt");
#endif
    EXPECT_EQ(FileNames(dir.Path()), names) << "no temporary file is left";

    // The image form, as a backup is kept.
    RepeaterImage image{};
    // One nonzero byte sets this image apart from the zeroed one in the second attempt, so the
    // read-back shows the second create changed nothing.
    image[7] = 0x42;
    EXPECT_TRUE(CreateImageFile((dir / "image.rpt").string(), image));
    EXPECT_FALSE(CreateImageFile((dir / "image.rpt").string(), RepeaterImage{}));
    EXPECT_EQ(ReadImageFile((dir / "image.rpt").string()), image);
}

// A missing folder is an error that throws, not a taken name that returns false.
TEST(CreateFileAtomically, AMissingFolderFailsNamingTheFile) {
    TempDir dir;
    const std::string path = (dir / "none" / "b.rpt").string();
    EXPECT_NE(MessageOf([&] { CreateFileAtomically(path, "x"); }).find("'" + path + "'"),
              std::string::npos);
}

// Only the kind of node is judged. An existing file, a free name and a link to a file pass. A
// folder, a pipe, a link to a pipe and the null device are refused with a reason naming the kind.
// Opening the pipe here would block, since nothing reads it.
TEST(CheckRegularFileTarget, RefusesWhatIsNotARegularFileWithoutOpeningIt) {
    TempDir dir;
    WriteWholeFile(dir / "file.rpt", "old");
    fs::create_directory(dir / "folder.rpt");
    struct Case {
        fs::path path;
        const char* reason;  // "" when accepted
    };
    std::vector<Case> cases = {
        {dir / "file.rpt", ""},
        {dir / "new.rpt", ""},
        {dir / "folder.rpt", "it is a folder, not a file"},
    };
#if !defined(_WIN32)
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", dir / "to-pipe");
    fs::create_symlink("file.rpt", dir / "to-file.rpt");
    cases.push_back({dir / "pipe", "it is a pipe, not a file"});
    cases.push_back({dir / "to-pipe", "it is a pipe, not a file"});
    cases.push_back({dir / "to-file.rpt", ""});
    cases.push_back({"/dev/null", "it is a device, not a file"});
#endif
    for (const Case& c : cases) {
        const std::string path = c.path.string();
        // Accepted cases expect an empty message; refusals expect the quoted path followed by the
        // reason and a full stop.
        const std::string expected =
            *c.reason == '\0' ? "" : "Cannot write '" + path + "': " + c.reason + ".";
        EXPECT_EQ(MessageOf([&] { CheckRegularFileTarget(path); }), expected) << path;
    }
    // The accepted file is checked afterwards to show the check did not open it for writing or
    // truncate it.
    EXPECT_EQ(ReadWholeFile(dir / "file.rpt"), "old");
}

}  // namespace
}  // namespace kvr
