/*
 * Reads a whole file only after OpenRegularFileToRead has said it is a regular file, and turns
 * every refusal into a short reason. TryReadRegularFile fills a buffer one byte larger than
 * maxSize through repeated ReadSome calls until end of file or a full buffer. ClosedAtEnd closes
 * the descriptor on each return after a successful open. ReadRegularFile wraps the result as a
 * FileError.
 */
#include "files/RegularFileRead.h"

#include "files/FileSystemCalls.h"
#include "files/Utf8Path.h"

namespace kvr {

namespace calls = filesystem_calls;

namespace {

// File never reaches here, since the caller returns early only for other kinds; File and Other
// share the general reason.
const char* WhyNotRead(calls::FoundKind kind) {
    switch (kind) {
        case calls::FoundKind::Link:
            return "it is a symbolic link, which is not followed";
        case calls::FoundKind::Folder:
            return "it is a folder, not a file";
        case calls::FoundKind::Stream:
            return "it is a pipe or a device, not a file";
        case calls::FoundKind::File:
        case calls::FoundKind::Other:
            break;
    }
    return "it is not a regular file";
}

// Made only once the kind is File, the one case where a descriptor stays open, so read errors and
// the too-large case both close it.
class ClosedAtEnd {
  public:
    explicit ClosedAtEnd(int fd) : fd_(fd) {}
    ~ClosedAtEnd() { calls::CloseFile(fd_); }
    ClosedAtEnd(const ClosedAtEnd&) = delete;
    ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;

  private:
    int fd_;
};

}  // namespace

std::optional<std::string> TryReadRegularFile(const std::filesystem::path& file,
                                              std::size_t maxSize, std::string& why) {
    calls::FoundKind kind = calls::FoundKind::Other;
    int fd = -1;
    if (const std::error_code ec = calls::OpenRegularFileToRead(file, kind, fd)) {
        why = ec.message();
        return std::nullopt;
    }
    if (kind != calls::FoundKind::File) {
        why = WhyNotRead(kind);
        return std::nullopt;
    }
    const ClosedAtEnd closed(fd);
    // One byte more than allowed tells a file that is too large, whatever
    // its size said when it was opened.
    std::string bytes(maxSize + 1, '\0');
    std::size_t total = 0;
    while (total < bytes.size()) {
        std::size_t got = 0;
        if (const std::error_code ec =
                calls::ReadSome(fd, &bytes[total], bytes.size() - total, got)) {
            why = ec.message();
            return std::nullopt;
        }
        // Zero bytes is end of file, so a short file stops before the buffer fills.
        if (got == 0) break;
        total += got;
    }
    // With maxSize 10, a 12-byte file fills all 11 bytes and is refused; a 10-byte file stops at
    // 10, reads 0, and is cut to 10.
    if (total > maxSize) {
        why = "it is larger than " + std::to_string(maxSize) + " bytes";
        return std::nullopt;
    }
    bytes.resize(total);
    return bytes;
}

std::string ReadRegularFile(const std::filesystem::path& file, std::size_t maxSize) {
    std::string why;
    std::optional<std::string> bytes = TryReadRegularFile(file, maxSize, why);
    if (!bytes) throw FileError("Cannot read '" + Utf8FromPath(file) + "': " + why + ".");
    return std::move(*bytes);
}

}  // namespace kvr
