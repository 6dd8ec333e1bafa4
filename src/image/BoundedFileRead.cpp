/*
 * Opens a path without following links or waiting on pipes, checks that it is a regular file, then
 * reads it in 16 KiB chunks. On Windows the handle's type and attributes are checked; elsewhere
 * fstat's mode and size reject folders, pipes, devices and files that are too large before any
 * read. Either way a failure fills problem and leaves bytes unset, and only a complete read within
 * the bound sets bytes.
 */
#include "image/BoundedFileRead.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvr {

namespace {

constexpr std::size_t kChunk = 16 * 1024;

// The same wording serves the size check before reading and the one after.
std::string TooLarge(std::size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

BoundedRead ReadRegularFileBounded(const std::filesystem::path& file, std::size_t maxBytes) {
    BoundedRead read;
    std::string bytes;
    char chunk[kChunk];
#ifdef _WIN32
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link or junction itself, not what
    // it leads to; FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened, so it
    // can be told apart.
    const HANDLE handle = CreateFileW(
        file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        read.problem = std::system_category().message(static_cast<int>(GetLastError()));
        return read;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)) {
        read.problem = "it is not a regular file";
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        read.problem = "it is a link, which is not followed";
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        read.problem = "it is a folder, not a file";
    } else {
        DWORD got = 0;
        // Reading stops once more than maxBytes have been read, so an oversized file costs at most
        // one chunk beyond the bound, and the check after the close reports it.
        while (bytes.size() <= maxBytes) {
            if (!ReadFile(handle, chunk, static_cast<DWORD>(sizeof chunk), &got, nullptr)) {
                read.problem = std::system_category().message(static_cast<int>(GetLastError()));
                break;
            }
            // Zero bytes read means the end of the file.
            if (got == 0) break;
            bytes.append(chunk, got);
        }
    }
    CloseHandle(handle);
#else
    // Opened without waiting: a pipe with no writer would hold the open for ever.
    const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        read.problem = errno == ELOOP ? "it is a symbolic link, which is not followed"
                                      : std::generic_category().message(errno);
        return read;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        read.problem = std::generic_category().message(errno);
    } else if (S_ISDIR(info.st_mode)) {
        read.problem = "it is a folder, not a file";
    } else if (S_ISFIFO(info.st_mode)) {
        read.problem = "it is a pipe, not a file";
    } else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        read.problem = "it is a device, not a file";
    } else if (!S_ISREG(info.st_mode)) {
        read.problem = "it is not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        read.problem = TooLarge(maxBytes);
    } else {
        // The size can grow while it is read: the bound holds on what is read.
        while (bytes.size() <= maxBytes) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            // A read interrupted by a signal is retried, not treated as a failure.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                read.problem = std::generic_category().message(errno);
                break;
            }
            if (got == 0) break;
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
    }
    close(fd);
#endif
    // Once a problem is set, bytes stays unset even if part of the file was read.
    if (!read.problem.empty()) return read;
    // With maxBytes 100, a file that grew to 16384 bytes after fstat fills the first chunk, so the
    // loop ends at 16384 bytes and it is reported as too large.
    if (bytes.size() > maxBytes) {
        read.problem = TooLarge(maxBytes);
        return read;
    }
    read.bytes = std::move(bytes);
    return read;
}

}  // namespace kvr
