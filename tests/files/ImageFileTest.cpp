/*
 * Checks how configuration images are read from and written to disk. ReadImageFile must return
 * exactly the first kImageSize bytes of a regular file. It must refuse a shorter, missing,
 * unreadable or non-regular file. WriteFileAtomically and WriteImageFile must replace a file whole
 * and leave nothing else in its folder, even when they fail. MessageOf turns each expected
 * FileError into its text so the wording, the quoted path and the system's reason can be compared
 * exactly. Permission tests skip themselves under root, and the pipe case builds only off Windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "image/ImageFile.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvr {
namespace {

namespace fs = std::filesystem;
using kvrtest::FileNames;
using kvrtest::ReadWholeFile;
using kvrtest::TempDir;
using kvrtest::WriteWholeFile;

// Byte i is (7i + 3) mod 256, so the pattern repeats every 256 bytes and a shifted or truncated
// read shows as a mismatch; bytes 0, 1 and 2 are 3, 10 and 17, and byte 37 is 262 & 0xFF = 6.
std::string PatternBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return bytes;
}

// Any exception other than FileError passes through uncaught; when nothing is thrown, the test is
// marked failed and an empty string comes back.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no FileError";
    return "";
}

// Only the named files remain: no temporary file was left behind.
bool RunningAsRoot() {
#if defined(_WIN32)
    return false;
#else
    // An effective user id of 0 bypasses file and folder permissions, so tests that expect a
    // permission refusal cannot see one under root.
    return geteuid() == 0;
#endif
}

// A file of exactly kImageSize bytes, one byte longer and 5000 bytes longer must all give the same
// first kImageSize bytes; any excess is ignored rather than refused.
TEST(ReadImageFile, ReadsTheFirstImageSizeBytesOfAFileThatLongOrLonger) {
    TempDir dir;
    for (std::size_t size : {kImageSize, kImageSize + 1, kImageSize + 5000}) {
        SCOPED_TRACE(size);
        const std::string bytes = PatternBytes(size);
        // The same name is rewritten on each pass, so each read sees only the current size.
        WriteWholeFile(dir / "a.rpt", bytes);
        const RepeaterImage image = ReadImageFile((dir / "a.rpt").string());
        EXPECT_EQ(std::string(image.begin(), image.end()), bytes.substr(0, kImageSize));
    }
}

// Sizes 0, 1, 100 and kImageSize - 1 are all refused, with "byte" in the singular for one; the
// last case prints 12543, so kImageSize is the 12544 the message requires.
TEST(ReadImageFile, ShortFileFailsNamingTheFileAndItsSize) {
    TempDir dir;
    struct Case {
        std::size_t size;
        const char* sizeText;
    };
    const Case cases[] = {
        {0, "0 bytes"}, {1, "1 byte"}, {100, "100 bytes"}, {kImageSize - 1, "12543 bytes"}};
    for (const Case& c : cases) {
        const std::string path = (dir / "x.rpt").string();
        WriteWholeFile(path, PatternBytes(c.size));
        EXPECT_EQ(MessageOf([&] { ReadImageFile(path); }),
                  "'" + path + "' holds " + c.sizeText + "; a configuration file holds 12544.");
    }
}

TEST(ReadImageFile, MissingFileOrFolderFailsNamingIt) {
    TempDir dir;
    const std::string missing = (dir / "missing.rpt").string();
    const std::string message = MessageOf([&] { ReadImageFile(missing); });
    EXPECT_NE(message.find("'" + missing + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;

    // For a folder only the quoted path is required, since the system's reason text for it is not
    // pinned down.
    const std::string folder = dir.Path().string();
    EXPECT_NE(MessageOf([&] { ReadImageFile(folder); }).find("'" + folder + "'"),
              std::string::npos);
}

#if !defined(_WIN32)
// Opening a pipe would wait for a writer, and a device may never end: the
// program would hang on a name chosen by mistake.
TEST(ReadImageFile, PipeOrDeviceIsRefusedBeforeItIsOpened) {
    TempDir dir;
    // A pipe, the zero device and a symbolic link to that device get the same message, so the kind
    // of node is judged after following links and before any open.
    ASSERT_EQ(mkfifo((dir / "pipe.rpt").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir / "zero.rpt").c_str()), 0);
    for (const fs::path& path : {dir / "pipe.rpt", fs::path("/dev/zero"), dir / "zero.rpt"}) {
        EXPECT_EQ(MessageOf([&] { ReadImageFile(path.string()); }),
                  "Cannot open '" + path.string() + "': it is not a regular file.");
    }
}
#endif

TEST(ReadImageFile, UnreadableFileFails) {
    if (RunningAsRoot()) GTEST_SKIP() << "root reads every file";
    TempDir dir;
    const fs::path path = dir / "locked.rpt";
    WriteWholeFile(path, PatternBytes(kImageSize));
    // With every permission removed, the open fails for an ordinary user and the system's
    // "Permission denied" must reach the message.
    fs::permissions(path, fs::perms::none);
    EXPECT_NE(MessageOf([&] { ReadImageFile(path.string()); }).find("Permission denied"),
              std::string::npos);
}

// Three writes to one name: a full image, ten bytes with a zero byte inside to show the contents
// are not cut at a NUL, and an empty string that must leave a zero-length file rather than none;
// afterwards only out.rpt remains.
TEST(WriteFileAtomically, WritesAndReplacesWholeFilesLeavingNothingElse) {
    TempDir dir;
    const fs::path path = dir / "out.rpt";
    WriteFileAtomically(path.string(), PatternBytes(kImageSize));
    EXPECT_EQ(ReadWholeFile(path), PatternBytes(kImageSize));

    WriteFileAtomically(path.string(), std::string("short\0tail", 10));
    EXPECT_EQ(ReadWholeFile(path), std::string("short\0tail", 10));
    WriteFileAtomically(path.string(), "");
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"out.rpt"});
}

TEST(WriteFileAtomically, MissingFolderFailsNamingTheFileAndCreatesNothing) {
    TempDir dir;
    const std::string path = (dir / "no-such-folder" / "out.rpt").string();
    const std::string message = MessageOf([&] { WriteFileAtomically(path, "data"); });
    EXPECT_NE(message.find("'" + path + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
    // The failure must come before anything is created, so the test folder stays empty.
    EXPECT_TRUE(FileNames(dir.Path()).empty());
}

// A directory at the target name must survive the failed replace with its contents intact, and no
// temporary file may stay beside it.
TEST(WriteFileAtomically, FailedReplaceOfADirectoryLeavesItAndNoTemporaryFile) {
    TempDir dir;
    const fs::path target = dir / "folder.rpt";
    fs::create_directory(target);
    WriteWholeFile(target / "inside", "kept");
    const std::string message = MessageOf([&] { WriteFileAtomically(target.string(), "data"); });
    EXPECT_NE(message.find("'" + target.string() + "'"), std::string::npos) << message;
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(ReadWholeFile(target / "inside"), "kept");
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"folder.rpt"});
}

TEST(WriteFileAtomically, ReadOnlyFolderFailsAndKeepsTheExistingFileIntact) {
    if (RunningAsRoot()) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    const fs::path folder = dir / "locked";
    fs::create_directory(folder);
    const fs::path target = folder / "old.rpt";
    WriteWholeFile(target, PatternBytes(kImageSize));
    // Read and search rights remain but write is gone, so the old file can still be read while no
    // temporary file can be made next to it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    const std::string message =
        MessageOf([&] { WriteImageFile(target.string(), RepeaterImage{}); });
    // Write permission is given back straight after the attempt, before the checks, so the folder
    // is usable again whatever the outcome.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
    EXPECT_EQ(ReadWholeFile(target), PatternBytes(kImageSize));
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"old.rpt"});
}

TEST(WriteImageFile, WritesExactlyTheImageAndReadsBackTheSame) {
    TempDir dir;
    RepeaterImage image{};
    // Values i % 251 repeat with a period that is not a power of two, so bytes copied to a wrong
    // offset would not match; byte 251 is 0 again and byte 255 is 4.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i % 251);
    const std::string path = (dir / "image.rpt").string();
    WriteImageFile(path, image);
    EXPECT_EQ(fs::file_size(path), kImageSize);
    EXPECT_EQ(ReadImageFile(path), image);
}

}  // namespace
}  // namespace kvr
