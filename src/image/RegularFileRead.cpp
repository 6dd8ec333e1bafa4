/*
 * Reads a whole file through the filesystem_calls layer, which opens the path and reports what
 * kind of object it names. A link, folder, pipe or device is refused with a reason and never read.
 * Once the open succeeds, ClosedAtEnd closes the descriptor on every way out, including the throws
 * from Fail. The size limit is checked against the bytes actually read.
 */
#include "image/RegularFileRead.h"

#include "image/FileSystemCalls.h"
#include "image/Utf8Path.h"

namespace kvr {

namespace calls = filesystem_calls;

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
    throw FileError("Cannot read '" + Utf8FromPath(file) + "': " + reason + ".");
}

const char* WhyNotRead(calls::FoundKind kind) {
    switch (kind) {
        case calls::FoundKind::Link:
            return "it is a symbolic link, which is not followed here";
        case calls::FoundKind::Folder:
            return "it is a folder, not a file";
        case calls::FoundKind::Stream:
            return "it is a pipe or a device, not a file";
        case calls::FoundKind::File:
        case calls::FoundKind::Other:
            break;
    }
    // File and Other share the general reason; ReadRegularFile never passes File here.
    return "it is not a regular file";
}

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

std::string ReadRegularFile(const std::filesystem::path& file, std::size_t maxSize) {
    calls::FoundKind kind = calls::FoundKind::Other;
    int fd = -1;
    if (const std::error_code ec = calls::OpenRegularFileToRead(file, kind, fd))
        Fail(file, ec.message());
    if (kind != calls::FoundKind::File) Fail(file, WhyNotRead(kind));
    // From here on, every exit, normal or thrown, closes fd.
    const ClosedAtEnd closed(fd);
    // One byte more than allowed tells a file that is too large, whatever
    // its size said when it was opened.
    std::string bytes(maxSize + 1, '\0');
    std::size_t total = 0;
    // ReadSome may return fewer bytes than asked, so the loop repeats until end of file (got 0) or
    // the buffer is full. For example, with maxSize 10 an 11-byte file ends with total 11 and
    // fails.
    while (total < bytes.size()) {
        std::size_t got = 0;
        if (const std::error_code ec =
                calls::ReadSome(fd, &bytes[total], bytes.size() - total, got))
            Fail(file, ec.message());
        if (got == 0) break;
        total += got;
    }
    if (total > maxSize)
        Fail(file, "it is larger than the " + std::to_string(maxSize) + " bytes it may have");
    // The string is cut back to the bytes read, so it carries none of the buffer's zero fill.
    bytes.resize(total);
    return bytes;
}

}  // namespace kvr
