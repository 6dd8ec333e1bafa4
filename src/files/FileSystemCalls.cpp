#include "files/FileSystemCalls.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvr::filesystem_calls {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() {
    return std::error_code(errno, std::generic_category());
}

}  // namespace

#ifdef _WIN32

namespace {

// The C library's errno for the usual reasons a file cannot be made, so that
// the messages read as they do for the other calls here.
std::error_code CreateError(DWORD error) {
    switch (error) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return std::make_error_code(std::errc::file_exists);
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return std::make_error_code(std::errc::permission_denied);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::make_error_code(std::errc::no_space_on_device);
        case ERROR_WRITE_PROTECT:
            return std::make_error_code(std::errc::read_only_file_system);
        case ERROR_FILENAME_EXCED_RANGE:
            return std::make_error_code(std::errc::filename_too_long);
        case ERROR_INVALID_NAME:
            return std::make_error_code(std::errc::invalid_argument);
        default:
            return std::error_code(static_cast<int>(error), std::system_category());
    }
}

}  // namespace

std::error_code LookAtTarget(const fs::path& path, Target& target) {
    target = Target{};
    target.file = path;
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (link.type() == fs::file_type::not_found) return {};
    if (ec) return ec;
    fs::file_status status = link;
    if (fs::is_symlink(link)) {
        status = fs::status(path, ec);
        if (status.type() == fs::file_type::not_found) {
            target.kind = TargetKind::DanglingLink;
            target.linkText = fs::read_symlink(path, ec).u8string();
            return {};
        }
        if (ec) return ec;
    }
    switch (status.type()) {
        case fs::file_type::regular:
            target.kind = TargetKind::File;
            break;
        case fs::file_type::directory:
            target.kind = TargetKind::Folder;
            break;
        case fs::file_type::character:
        case fs::file_type::fifo:
            target.kind = TargetKind::Stream;
            break;
        default:
            target.kind = TargetKind::Other;
            break;
    }
    if (fs::is_symlink(link) && target.kind == TargetKind::File)
        target.file = fs::canonical(path, ec);
    return ec;
}

std::error_code CheckOpenForWriting(const fs::path& file) {
    const int fd = _wopen(file.c_str(), _O_WRONLY | _O_BINARY);
    if (fd < 0) return LastError();
    _close(fd);
    return {};
}

// Shared for deleting, so that an interrupted program's cleanup can remove it
// while it is still open.
std::error_code CreateNewFile(const fs::path& file, bool, int& fd) {
    fd = -1;
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return CreateError(GetLastError());
    fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return std::make_error_code(std::errc::too_many_files_open);
    }
    return {};
}

std::error_code OpenForWriting(const fs::path& file, int& fd) {
    fd = _wopen(file.c_str(), _O_WRONLY | _O_BINARY);
    return fd < 0 ? LastError() : std::error_code();
}

std::error_code WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto chunk =
            static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        const int written = _write(fd, bytes.data() + done, chunk);
        if (written < 0) return LastError();
        done += static_cast<std::size_t>(written);
    }
    return {};
}

std::error_code FlushToDisk(int fd) {
    return _commit(fd) != 0 ? LastError() : std::error_code();
}

std::error_code CloseFile(int fd) {
    return _close(fd) != 0 ? LastError() : std::error_code();
}

// The file's security descriptor is the folder's default; there are no mode bits to carry over.
std::error_code GiveOwnership(int, const Ownership&) {
    return {};
}

std::error_code ReplaceFileAtomically(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

// Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
std::error_code MoveFileIfFree(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
    return CreateError(GetLastError());
}

// Without FILE_FLAG_OPEN_REPARSE_POINT a symbolic link or junction would be
// followed; with FILE_FLAG_BACKUP_SEMANTICS a folder opens too, so that it can
// be told apart from a file that cannot be opened.
std::error_code OpenRegularFileToRead(const fs::path& file, FoundKind& kind, int& fd) {
    fd = -1;
    kind = FoundKind::Other;
    const HANDLE handle = CreateFileW(
        file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return CreateError(GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        kind = FoundKind::Stream;
    } else if (!GetFileInformationByHandle(handle, &info)) {
        kind = FoundKind::Other;
    } else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        kind = FoundKind::Link;
    } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        kind = FoundKind::Folder;
    } else {
        kind = FoundKind::File;
    }
    if (kind != FoundKind::File) {
        CloseHandle(handle);
        return {};
    }
    fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return std::make_error_code(std::errc::too_many_files_open);
    }
    return {};
}

std::error_code ReadSome(int fd, char* into, std::size_t size, std::size_t& got) {
    got = 0;
    const int read = _read(fd, into, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 20)));
    if (read < 0) return LastError();
    got = static_cast<std::size_t>(read);
    return {};
}

// MOVEFILE_WRITE_THROUGH has already waited for the rename to reach the disk.
void FlushFolder(const fs::path&) {}

#else

namespace {

TargetKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return TargetKind::File;
    if (S_ISDIR(mode)) return TargetKind::Folder;
    if (S_ISCHR(mode) || S_ISFIFO(mode)) return TargetKind::Stream;
    return TargetKind::Other;
}

// A reader that goes away makes the write fail with EPIPE instead of ending
// the program; the SIGPIPE that write raised is taken back.
class BrokenPipeAsError {
  public:
    BrokenPipeAsError() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~BrokenPipeAsError() {
        sigset_t pending;
        sigpending(&pending);
        int taken = 0;
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) sigwait(&pipe_, &taken);
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    BrokenPipeAsError(const BrokenPipeAsError&) = delete;
    BrokenPipeAsError& operator=(const BrokenPipeAsError&) = delete;

  private:
    sigset_t pipe_{};
    sigset_t previous_{};
    bool wasPending_ = false;
};

}  // namespace

std::error_code LookAtTarget(const fs::path& path, Target& target) {
    target = Target{};
    target.file = path;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? std::error_code() : LastError();
    const bool link = S_ISLNK(info.st_mode);
    if (link && stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return LastError();
        std::error_code ignored;
        target.kind = TargetKind::DanglingLink;
        target.linkText = fs::read_symlink(path, ignored).string();
        return {};
    }
    target.kind = KindOf(info.st_mode);
    // A device or a pipe is opened through its link: /dev/stdout leads to a
    // name like "pipe:[1234]" that is no path at all.
    if (link && target.kind == TargetKind::File) {
        std::error_code ec;
        target.file = fs::canonical(path, ec);
        if (ec) return ec;
    }
    target.ownership = {static_cast<unsigned>(info.st_mode & 07777),
                        static_cast<unsigned>(info.st_uid), static_cast<unsigned>(info.st_gid)};
    return {};
}

std::error_code CheckOpenForWriting(const fs::path& file) {
    // Non-blocking, so that a file swapped for a pipe meanwhile cannot hang here.
    const int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return LastError();
    close(fd);
    return {};
}

std::error_code CreateNewFile(const fs::path& file, bool ownerOnly, int& fd) {
    fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
              ownerOnly ? 0600 : 0666);
    return fd < 0 ? LastError() : std::error_code();
}

std::error_code OpenForWriting(const fs::path& file, int& fd) {
    // A blocking open of a pipe waits for its reader, however long; without
    // one the non-blocking open fails with ENXIO at once.
    fd = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return LastError();
    // The writes wait for a slow reader as usual.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const std::error_code ec = LastError();
        close(fd);
        fd = -1;
        return ec;
    }
    return {};
}

std::error_code WriteAll(int fd, const std::string& bytes) {
    const BrokenPipeAsError brokenPipeAsError;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return LastError();
        done += static_cast<std::size_t>(written);
    }
    return {};
}

std::error_code FlushToDisk(int fd) {
    return fsync(fd) != 0 ? LastError() : std::error_code();
}

std::error_code CloseFile(int fd) {
    // After EINTR the descriptor is gone all the same; the data was flushed before.
    return close(fd) != 0 && errno != EINTR ? LastError() : std::error_code();
}

std::error_code GiveOwnership(int fd, const Ownership& ownership) {
    const auto owner = static_cast<uid_t>(ownership.owner);
    const auto group = static_cast<gid_t>(ownership.group);
    // Only root may give a file away; anyone may give it one of their own groups.
    // Keeping the owner or group is a courtesy: a refusal leaves the writer's own,
    // which the caller accepts, so neither result is an error.
    if (fchown(fd, owner, group) != 0 && fchown(fd, static_cast<uid_t>(-1), group) != 0) {
        // the file stays the writer's
    }
    return fchmod(fd, static_cast<mode_t>(ownership.mode)) != 0 ? LastError() : std::error_code();
}

std::error_code ReplaceFileAtomically(const fs::path& from, const fs::path& to) {
    return rename(from.c_str(), to.c_str()) != 0 ? LastError() : std::error_code();
}

std::error_code MoveFileIfFree(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    // Older kernels and some file systems know no RENAME_NOREPLACE.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return LastError();
#endif
    // A hard link is made only under a free name; then the temporary name goes.
    if (link(from.c_str(), to.c_str()) != 0) return LastError();
    RemoveQuietly(from);
    return {};
}

namespace {

FoundKind FoundKindOf(mode_t mode) {
    if (S_ISREG(mode)) return FoundKind::File;
    if (S_ISLNK(mode)) return FoundKind::Link;
    if (S_ISDIR(mode)) return FoundKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode)) return FoundKind::Stream;
    return FoundKind::Other;
}

}  // namespace

std::error_code OpenRegularFileToRead(const fs::path& file, FoundKind& kind, int& fd) {
    fd = -1;
    // Looked at first, so that a device is never opened (some act on an open).
    struct stat info {};
    if (lstat(file.c_str(), &info) != 0) return LastError();
    kind = FoundKindOf(info.st_mode);
    if (kind != FoundKind::File) return {};
    // Swapped meanwhile? O_NOFOLLOW: a link fails with ELOOP; O_NONBLOCK: a
    // pipe opens at once. What was opened is looked at again.
    fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ELOOP) return LastError();
        kind = FoundKind::Link;
        return {};
    }
    if (fstat(fd, &info) != 0) {
        const std::error_code ec = LastError();
        close(fd);
        fd = -1;
        return ec;
    }
    kind = FoundKindOf(info.st_mode);
    if (kind != FoundKind::File) {
        close(fd);
        fd = -1;
    }
    return {};
}

std::error_code ReadSome(int fd, char* into, std::size_t size, std::size_t& got) {
    got = 0;
    for (;;) {
        const ssize_t read = ::read(fd, into, size);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return LastError();
        got = static_cast<std::size_t>(read);
        return {};
    }
}

void FlushFolder(const fs::path& folder) {
    // A folder that cannot be opened for reading cannot be flushed; the rename stands.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)fsync(fd);
    close(fd);
}

#endif

void RemoveQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

}  // namespace kvr::filesystem_calls
