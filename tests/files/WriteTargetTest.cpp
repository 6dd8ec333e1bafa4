// What WriteFileAtomically does with each kind of thing a path can name, for
// the user who runs it: real files, links, pipes and devices in real folders.
// Writes "as the user" run in a helper process as nobody when the tests run as
// root, since root may write anything.

#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "OtherUser.h"
#include "TempDir.h"
#include "image/ImageFile.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;
using kvrtest::ChildEnd;
using kvrtest::ChildProcess;
using kvrtest::FileNames;
using kvrtest::ReadWholeFile;
using kvrtest::RunningAsRoot;
using kvrtest::SharedFolder;
using kvrtest::WriteWholeFile;

// The two texts have equal length, so telling old from new rests on content, not on size.
const std::string kOld = "the old contents";
const std::string kNew = "the new contents";

// lstat describes a link as itself. For the dangling and looping link cases the node is the link,
// and its unchanged inode shows it was not replaced.
struct stat StatOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
}

// A file of kOld with the owner, group and mode given.
void MakeFile(const fs::path& path, uid_t owner, gid_t group, mode_t mode) {
    WriteWholeFile(path, kOld);
    ASSERT_EQ(chown(path.c_str(), owner, group), 0) << path;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

void MakeFolder(const fs::path& path, uid_t owner, mode_t mode) {
    fs::create_directory(path);
    // A group of -1 asks chown to leave the folder's group unchanged.
    ASSERT_EQ(chown(path.c_str(), owner, static_cast<gid_t>(-1)), 0) << path;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// "" when written, else the FileError's message.
std::string WriteAsTheUser(const fs::path& path, const std::string& bytes) {
    // Input is closed at once because the helper reads stdin only with --wait-in-flush, which is
    // not passed here.
    ChildProcess helper(kvrtest::Unprivileged({FILE_WRITE_HELPER, path.string(), bytes}));
    helper.CloseInput();
    const ChildEnd end = helper.Wait();
    EXPECT_TRUE(end.exited) << "signal " << end.signal << ": " << end.err;
    // The helper's exit status and its stderr must agree: status 0 exactly when nothing was
    // printed.
    EXPECT_EQ(end.status == 0, end.err.empty()) << end.err;
    // Trailing newlines added by the helper are stripped so the text compares with a message from
    // this process.
    return end.err.empty() ? "" : end.err.substr(0, end.err.find_last_not_of('\n') + 1);
}

// Runs with this process's own rights, which are root's when the tests run as root.
std::string WriteAsThisProcess(const fs::path& path, const std::string& bytes) {
    try {
        WriteFileAtomically(path.string(), bytes);
    } catch (const FileError& error) {
        return error.what();
    }
    return "";
}

enum class Writer { User, ThisProcess };
// Replaced means a new inode holding the new text; WrittenInPlace means the same node written
// through, as for a pipe or device; Refused means an error message and the node left as it was.
enum class Outcome { Replaced, WrittenInPlace, Refused };

// What a case built: the path to write, and the file or node it stands for.
struct Target {
    // The two paths differ only when a link leads to a file in another folder; then the file is
    // checked and the link must remain a link.
    fs::path written;
    fs::path node;
};

struct TargetCase {
    const char* name;
    bool needsRoot;  // builds files of another user, or writes as root
    Writer writer;
    std::function<Target(const fs::path& folder)> make;
    Outcome outcome;
    const char* reason;  // in the message of a refusal
};

// Read once when the table is built; the cases that give files to this user depend on it.
const uid_t user = kvrtest::UnprivilegedUser();
const gid_t group = kvrtest::UnprivilegedGroup();

const TargetCase kTargetCases[] = {
    {"the user's own read-only file", false, Writer::User,
     [](const fs::path& folder) {
         MakeFolder(folder / "own", user, 0755);
         MakeFile(folder / "own" / "mine.rpt", user, group, 0444);
         return Target{folder / "own" / "mine.rpt", folder / "own" / "mine.rpt"};
     },
     Outcome::Refused, "Permission denied"},
    {"another user's read-only file in a world-writable folder", true, Writer::User,
     [](const fs::path& folder) {
         // Owned by uid 0 in a folder anyone may write. The user could create a file beside it and
         // rename it over this one, yet the write must be refused because the file itself is
         // read-only.
         MakeFolder(folder / "shared", 0, 0777);
         MakeFile(folder / "shared" / "theirs.rpt", 0, 0, 0444);
         return Target{folder / "shared" / "theirs.rpt", folder / "shared" / "theirs.rpt"};
     },
     Outcome::Refused, "Permission denied"},
    {"another user's read-only file in a world-writable sticky folder", true, Writer::User,
     [](const fs::path& folder) {
         // The sticky bit in 01777 limits renaming and removing entries to their owners, so this
         // is the same refusal in a tighter folder.
         MakeFolder(folder / "sticky", 0, 01777);
         MakeFile(folder / "sticky" / "theirs.rpt", 0, 0, 0444);
         return Target{folder / "sticky" / "theirs.rpt", folder / "sticky" / "theirs.rpt"};
     },
     Outcome::Refused, "Permission denied"},
    {"the user's own file keeps its mode", false, Writer::User,
     [](const fs::path& folder) {
         MakeFolder(folder / "own", user, 0755);
         // Mode 0604 is uncommon on purpose: the later comparison of st_mode shows the replacement
         // file took over the old file's exact permissions.
         MakeFile(folder / "own" / "mine.rpt", user, group, 0604);
         return Target{folder / "own" / "mine.rpt", folder / "own" / "mine.rpt"};
     },
     Outcome::Replaced, ""},
    {"a symbolic link to a file in another folder", false, Writer::User,
     [](const fs::path& folder) {
         MakeFolder(folder / "links", user, 0755);
         MakeFolder(folder / "files", user, 0755);
         MakeFile(folder / "files" / "real.rpt", user, group, 0640);
         // The relative target is resolved from the link's folder; the real file is replaced and
         // the link stays.
         fs::create_symlink("../files/real.rpt", folder / "links" / "link.rpt");
         return Target{folder / "links" / "link.rpt", folder / "files" / "real.rpt"};
     },
     Outcome::Replaced, ""},
    {"a symbolic link to a file that does not exist", false, Writer::User,
     [](const fs::path& folder) {
         MakeFolder(folder / "own", user, 0755);
         fs::create_symlink("nowhere.rpt", folder / "own" / "link.rpt");
         return Target{folder / "own" / "link.rpt", folder / "own" / "link.rpt"};
     },
     Outcome::Refused, "it is a symbolic link to 'nowhere.rpt', which does not exist"},
    {"symbolic links in a loop", false, Writer::User,
     [](const fs::path& folder) {
         MakeFolder(folder / "own", user, 0755);
         // a.rpt and b.rpt point at each other, so resolving either never ends in a file and the
         // write must be refused with the loop reason.
         fs::create_symlink("b.rpt", folder / "own" / "a.rpt");
         fs::create_symlink("a.rpt", folder / "own" / "b.rpt");
         return Target{folder / "own" / "a.rpt", folder / "own" / "a.rpt"};
     },
     Outcome::Refused, "its symbolic links go round in a loop"},
    {"a folder", false, Writer::User,
     [](const fs::path& folder) {
         MakeFolder(folder / "own", user, 0755);
         MakeFolder(folder / "own" / "sub.rpt", user, 0755);
         return Target{folder / "own" / "sub.rpt", folder / "own" / "sub.rpt"};
     },
     Outcome::Refused, "it is a folder, not a file"},
    {"a named pipe", false, Writer::User,
     [](const fs::path& folder) {
         EXPECT_EQ(mkfifo((folder / "pipe").c_str(), 0666), 0);
         // mkfifo applies the umask to 0666, so chmod sets the mode again to let the unprivileged
         // helper open it.
         EXPECT_EQ(chmod((folder / "pipe").c_str(), 0666), 0);
         return Target{folder / "pipe", folder / "pipe"};
     },
     Outcome::WrittenInPlace, ""},
    {"/dev/null", false, Writer::ThisProcess,
     [](const fs::path&) {
         return Target{"/dev/null", "/dev/null"};
     },
     Outcome::WrittenInPlace, ""},
    {"a read-only file written by root", true, Writer::ThisProcess,
     [](const fs::path& folder) {
         // Root bypasses the file's read-only mode, so the file is replaced rather than refused.
         MakeFile(folder / "locked.rpt", 0, 0, 0444);
         return Target{folder / "locked.rpt", folder / "locked.rpt"};
     },
     Outcome::Replaced, ""},
    {"another user's file replaced by root keeps its owner", true, Writer::ThisProcess,
     [](const fs::path& folder) {
         // The check after the write compares st_uid and st_gid, so the replacement must be handed
         // back to nobody's owner and group.
         MakeFile(folder / "theirs.rpt", kvrtest::kNobody, kvrtest::kNoGroup, 0600);
         return Target{folder / "theirs.rpt", folder / "theirs.rpt"};
     },
     Outcome::Replaced, ""},
};

// Every folder below `folder` with its names, to see that nothing came or went.
std::vector<std::vector<std::string>> Listing(const fs::path& folder) {
    // Lists the top folder and each real subfolder one level down. Links to folders are skipped so
    // their targets are not listed twice.
    std::vector<std::vector<std::string>> listing{FileNames(folder)};
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory() && !entry.is_symlink()) listing.push_back(FileNames(entry.path()));
    return listing;
}

TEST(WriteTargets, EachKindOfTargetIsReplacedWrittenInPlaceOrRefusedUntouched) {
    for (const TargetCase& c : kTargetCases) {
        SCOPED_TRACE(c.name);
        // Cases that build another user's files or write as root are skipped when the tests are
        // not running as root.
        if (c.needsRoot && !RunningAsRoot()) continue;  // needs another user's files
        // Search rights for group and others let the helper, running as nobody, reach the
        // subfolders the cases make.
        SharedFolder folder(fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        const Target target = c.make(folder.Path());
        const struct stat before = StatOf(target.node);
        const auto listingBefore = Listing(folder.Path());

        // A pipe's reader is there before the write, as a writer needs one;
        // what fits the pipe's buffer waits there until it is read.
        const int reader =
            S_ISFIFO(before.st_mode) ? open(target.node.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        const std::string message = c.writer == Writer::User
                                        ? WriteAsTheUser(target.written, kNew)
                                        : WriteAsThisProcess(target.written, kNew);
        std::string piped;
        if (reader >= 0) {
            char buffer[256];
            // The loop ends when read returns 0 once every writer has closed, or -1 when the empty
            // pipe would block.
            for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;)
                piped.append(buffer, static_cast<std::size_t>(got));
            close(reader);
        }

        const struct stat after = StatOf(target.node);
        EXPECT_EQ(Listing(folder.Path()), listingBefore) << "no file came or went";
        // st_mode includes the file type bits, so this catches a node turned into another kind as
        // well as changed permissions.
        EXPECT_EQ(after.st_mode, before.st_mode) << "the same kind of node with the same mode";
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        switch (c.outcome) {
            case Outcome::Replaced:
                EXPECT_EQ(message, "");
                EXPECT_EQ(ReadWholeFile(target.node), kNew);
                // A different inode shows the file was replaced by a new one renamed into place,
                // not rewritten.
                EXPECT_NE(after.st_ino, before.st_ino) << "a new file in its place";
                if (target.written != target.node) {
                    EXPECT_TRUE(fs::is_symlink(target.written)) << "the link stays";
                }
                break;
            case Outcome::WrittenInPlace:
                EXPECT_EQ(message, "");
                EXPECT_EQ(after.st_ino, before.st_ino);
                if (S_ISFIFO(before.st_mode)) {
                    EXPECT_EQ(piped, kNew);
                }
                break;
            case Outcome::Refused:
                EXPECT_EQ(message,
                          "Cannot write '" + target.written.string() + "': " + c.reason + ".");
                EXPECT_EQ(after.st_ino, before.st_ino);
                // Only a regular file has old contents to compare; the other refused nodes are
                // checked by inode alone.
                if (S_ISREG(before.st_mode)) {
                    EXPECT_EQ(ReadWholeFile(target.node), kOld);
                }
                break;
        }
    }
}

// Opening a pipe for writing waits for a reader, however long: the write
// fails at once instead.
TEST(WriteTargets, APipeThatNobodyReadsIsRefusedAtOnce) {
    // With no reader on the pipe, the write fails at once with the "nobody is reading" reason. The
    // link is refused the same way, named by its own path. Only the pipe and the link remain
    // afterwards.
    kvrtest::TempDir dir;
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", dir / "link");
    for (const fs::path& path : {dir / "pipe", dir / "link"}) {
        EXPECT_EQ(WriteAsThisProcess(path, kNew), "Cannot write '" + path.string() +
                                                      "': nobody is reading from '" +
                                                      path.string() + "'.");
    }
    EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"link", "pipe"}));
}

TEST(WriteTargets, ReadOnlyFolderIsRefusedLeavingTheFileAndNoTemporaryFile) {
    SharedFolder folder(fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    MakeFolder(folder / "locked", user, 0755);
    MakeFile(folder / "locked" / "old.rpt", user, group, 0644);
    // Removing the owner's write right stops the temporary file from being created, so the message
    // says "Cannot create" rather than "Cannot write".
    fs::permissions(folder / "locked", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(
        WriteAsTheUser(folder / "locked" / "old.rpt", kNew),
        "Cannot create '" + (folder / "locked" / "old.rpt").string() + "': Permission denied.");
    EXPECT_EQ(ReadWholeFile(folder / "locked" / "old.rpt"), kOld);
    EXPECT_EQ(FileNames(folder / "locked"), std::vector<std::string>{"old.rpt"});
    // Write permission is given back so the folder is writable again after the test.
    fs::permissions(folder / "locked", fs::perms::owner_all, fs::perm_options::add);
}

// CheckWritableTarget must accept what a write would accept (a new name, an existing file, the
// null device). It must refuse a dangling link and a folder with the same reasons, while creating
// nothing and leaving the old file as it was.
TEST(WriteTargets, CheckBeforehandRefusesWhatTheWriteWouldAndLeavesNothing) {
    SharedFolder folder(fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    WriteWholeFile(folder / "old.rpt", kOld);
    fs::create_symlink("nowhere.rpt", folder / "dangling.rpt");
    fs::create_directory(folder / "sub.rpt");
    struct Case {
        fs::path path;
        const char* problem;  // "" when it can be written
    };
    const Case cases[] = {
        {folder / "new.rpt", ""},
        {folder / "old.rpt", ""},
        {"/dev/null", ""},
        {folder / "dangling.rpt", "it is a symbolic link to 'nowhere.rpt', which does not exist"},
        {folder / "sub.rpt", "it is a folder, not a file"},
    };
    const auto namesBefore = FileNames(folder.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string message;
        try {
            CheckWritableTarget(c.path.string(), kImageSize);
        } catch (const FileError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, *c.problem == '\0'
                               ? ""
                               : "Cannot write '" + c.path.string() + "': " + c.problem + ".");
    }
    EXPECT_EQ(FileNames(folder.Path()), namesBefore);
    EXPECT_EQ(ReadWholeFile(folder / "old.rpt"), kOld);
}

// The helper stops with its temporary file written and flushed, not yet
// renamed, until the test lets it go on.
TEST(WriteTargets, SignalMidWriteRemovesTheTemporaryFileBeforeTheProgramEnds) {
    struct Case {
        int signal;
        bool ignoredByTheProgram;
    };
    // The first three signals must end the helper; in the last case the helper ignores SIGTERM and
    // must finish the write.
    const Case cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGTERM, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.ignoredByTheProgram ? ", ignored" : ""));
        kvrtest::TempDir dir;
        WriteWholeFile(dir / "out.rpt", kOld);
        std::vector<std::string> argv{FILE_WRITE_HELPER, "--wait-in-flush"};
        if (c.ignoredByTheProgram) argv.insert(argv.end(), {"--ignore", std::to_string(c.signal)});
        argv.insert(argv.end(), {(dir / "out.rpt").string(), kNew});
        ChildProcess helper(argv);
        // The helper stops inside fsync after writing the temporary file and before the rename, so
        // two names are present.
        ASSERT_EQ(helper.ReadLine(), "flushing");
        ASSERT_EQ(FileNames(dir.Path()).size(), 2u) << "the temporary file is there";

        helper.Signal(c.signal);
        // An ignored signal leaves the helper waiting, so a newline lets it go on past the flush.
        if (c.ignoredByTheProgram) helper.Send("\n");
        const ChildEnd end = helper.Wait();
        if (c.ignoredByTheProgram) {
            EXPECT_TRUE(end.exited && end.status == 0) << end.err;
            EXPECT_EQ(ReadWholeFile(dir / "out.rpt"), kNew);
        } else {
            // The helper must remove its temporary file and still die by the same signal, not exit
            // with a status.
            EXPECT_EQ(end.signal, c.signal) << "ended by the signal, as it would have been";
            // The rename never happened, so the old contents remain.
            EXPECT_EQ(ReadWholeFile(dir / "out.rpt"), kOld);
        }
        EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"out.rpt"});
    }
}

// A handler that does nothing, with C linkage; only its address is used, to recognise it after the
// write.
extern "C" void IgnoreSignalForTest(int) {}

// A link transfer and the password prompt install their own handlers; a write
// in between must leave theirs in place.
TEST(WriteTargets, SignalActionsOfTheProgramAreTheSameAfterAWrite) {
    // A custom handler is installed for SIGINT and SIG_IGN for SIGTERM, keeping the earlier
    // actions. After the write, each signal's current action is read back while the earlier one is
    // restored in the same call, so the process ends the test as it began.
    struct sigaction own {};
    own.sa_handler = IgnoreSignalForTest;
    sigemptyset(&own.sa_mask);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction savedInt {
    }, savedTerm{};
    ASSERT_EQ(sigaction(SIGINT, &own, &savedInt), 0);
    ASSERT_EQ(sigaction(SIGTERM, &ignore, &savedTerm), 0);

    kvrtest::TempDir dir;
    WriteFileAtomically((dir / "out.rpt").string(), kNew);
    struct sigaction nowInt {
    }, nowTerm{};
    sigaction(SIGINT, &savedInt, &nowInt);
    sigaction(SIGTERM, &savedTerm, &nowTerm);
    EXPECT_EQ(nowInt.sa_handler, &IgnoreSignalForTest);
    EXPECT_EQ(nowTerm.sa_handler, SIG_IGN);
}

}  // namespace
}  // namespace kvr

#endif
