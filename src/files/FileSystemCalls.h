#pragma once
// The few file system calls of the output writer that differ between POSIX
// systems and Windows, each named for what it does. A failure comes back as
// the system's error code, whose message() is the system's reason.

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace kvr::filesystem_calls {

// What a path names, symbolic links followed.
enum class TargetKind {
    Missing,       // nothing yet: a new file
    File,          // a regular file, replaced whole
    Folder,        //
    Stream,        // a character device or a pipe, written where it stands
    Other,         // a block device or a socket
    DanglingLink,  // a symbolic link to nothing
};

// The permission bits, owner and group a replaced file keeps.
struct Ownership {
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
};

struct Target {
    TargetKind kind = TargetKind::Missing;
    std::filesystem::path file;  // the path itself, or where its symbolic links lead
    std::string linkText;        // what a dangling symbolic link holds
    Ownership ownership;         // of a File
};

// Looks at `path` without opening it. Fails when a folder on the way cannot be
// searched or symbolic links go round in a loop.
std::error_code LookAtTarget(const std::filesystem::path& path, Target& target);

// Whether an ordinary open for writing of the existing `file` would succeed;
// nothing is changed.
std::error_code CheckOpenForWriting(const std::filesystem::path& file);

// A file that did not exist, open for writing: readable by its owner only when
// `ownerOnly`, else as the umask allows. `fd` is set on success.
std::error_code CreateNewFile(const std::filesystem::path& file, bool ownerOnly, int& fd);

// The existing `file` (a device or a pipe) open for writing, without truncating.
// A pipe that nobody reads fails at once with ENXIO instead of waiting for a
// reader (POSIX).
std::error_code OpenForWriting(const std::filesystem::path& file, int& fd);

std::error_code WriteAll(int fd, const std::string& bytes);
std::error_code FlushToDisk(int fd);
std::error_code CloseFile(int fd);

// Permission bits always, owner and group as far as the user may give them.
std::error_code GiveOwnership(int fd, const Ownership& ownership);

// Puts `from` in the place of `to` in one step: a reader sees the old file or
// the new one, never neither, and a power cut leaves one of them.
std::error_code ReplaceFileAtomically(const std::filesystem::path& from,
                                      const std::filesystem::path& to);

// Puts `from` in the place of `to` in one step, only when nothing has the name
// `to`: errc::file_exists, and nothing changed, when something has (a file, a
// folder, a symbolic link even to nothing).
std::error_code MoveFileIfFree(const std::filesystem::path& from, const std::filesystem::path& to);

// What a name in a folder that others can write into turned out to be.
enum class FoundKind {
    File,    // a regular file, open for reading
    Link,    // a symbolic link (or, on Windows, another reparse point), not followed
    Folder,  //
    Stream,  // a pipe or a device
    Other,   // a socket, or what the system does not say
};

// Opens `file` for reading only when it is a regular file of its own: a
// symbolic link is not followed and a pipe not waited for. `fd` is set when
// `kind` is File; otherwise nothing stays open. Fails when the name cannot be
// opened at all (missing, no permission).
std::error_code OpenRegularFileToRead(const std::filesystem::path& file, FoundKind& kind, int& fd);

// Reads up to `size` bytes into `into`; `got` 0 at the end of the file.
std::error_code ReadSome(int fd, char* into, std::size_t size, std::size_t& got);

// Makes a rename in `folder` survive a power cut, as far as the system can.
void FlushFolder(const std::filesystem::path& folder);

void RemoveQuietly(const std::filesystem::path& file);

}  // namespace kvr::filesystem_calls
