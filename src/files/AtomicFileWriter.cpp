#include "files/AtomicFileWriter.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "files/FileSystemCalls.h"
#include "files/InterruptCleanup.h"
#include "files/Utf8Path.h"

namespace kvr {

namespace fs = std::filesystem;
namespace calls = filesystem_calls;
using calls::TargetKind;

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, const std::string& reason) {
    throw FileError(std::string("Cannot ") + what + " '" + path + "': " + reason + ".");
}

// What `path` names, when it is something this writer may write; otherwise a
// FileError saying why not, before anything has been touched.
calls::Target WritableTarget(const std::string& path) {
    calls::Target target;
    if (const std::error_code ec = calls::LookAtTarget(PathFromUtf8(path), target)) {
        if (ec == std::errc::too_many_symbolic_link_levels)
            Fail("write", path, "its symbolic links go round in a loop");
        Fail("write", path, ec.message());
    }
    switch (target.kind) {
        case TargetKind::Missing:
        case TargetKind::Stream:
            return target;
        case TargetKind::File:
            // Whoever could not open the file for writing may not have it
            // replaced either, though the folder would allow the rename.
            if (const std::error_code ec = calls::CheckOpenForWriting(target.file))
                Fail("write", path, ec.message());
            return target;
        case TargetKind::Folder:
            Fail("write", path, "it is a folder, not a file");
        case TargetKind::DanglingLink:
            Fail("write", path,
                 "it is a symbolic link to '" + target.linkText + "', which does not exist");
        case TargetKind::Other:
            break;
    }
    Fail("write", path, "it is not a file, a character device or a pipe");
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A new file beside `file` whose name no other file has, so two writers never
// share one; covered by `cleanup` from the moment it exists.
std::error_code CreateTemporaryBeside(const fs::path& file, bool ownerOnly,
                                      InterruptCleanup& cleanup, fs::path& temporary, int& fd) {
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = ".";
        name += file.filename().native();
        name += "." + std::to_string(random()) + ".tmp";
        temporary = FolderOf(file) / name;
        const EndingSignalsHeld held;
        ec = calls::CreateNewFile(temporary, ownerOnly, fd);
        if (!ec) {
            cleanup.Cover(temporary);
            return ec;
        }
        if (ec != std::errc::file_exists) return ec;
    }
    return ec;
}

// Closes and removes a temporary file that did not become the target.
class TemporaryFile {
  public:
    TemporaryFile(const std::string& shownPath, const fs::path& beside, bool ownerOnly)
        : shownPath_(shownPath) {
        if (const std::error_code ec =
                CreateTemporaryBeside(beside, ownerOnly, cleanup_, path_, fd_))
            Fail("create", shownPath_, ec.message());
    }
    ~TemporaryFile() {
        if (fd_ >= 0) calls::CloseFile(fd_);
        if (path_.empty()) return;
        const EndingSignalsHeld held;
        calls::RemoveQuietly(path_);
        cleanup_.Uncover();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return fd_; }

    // Throws the FileError for `ec`, if any; the destructor then tidies up.
    void Check(const std::error_code& ec) const {
        if (ec) Fail("write", shownPath_, ec.message());
    }

    void Close() {
        const int fd = fd_;
        fd_ = -1;
        Check(calls::CloseFile(fd));
    }

    // Puts the file in the place of `target`; from then on it is no longer temporary.
    void Replace(const fs::path& target) { Check(Move(target, calls::ReplaceFileAtomically)); }

    // As Replace, while nothing has the name `target`: false when something has.
    bool PlaceIfFree(const fs::path& target) {
        const std::error_code ec = Move(target, calls::MoveFileIfFree);
        if (ec == std::errc::file_exists) return false;
        Check(ec);
        return true;
    }

  private:
    using MoveCall = std::error_code (*)(const fs::path&, const fs::path&);

    std::error_code Move(const fs::path& target, MoveCall move) {
        const EndingSignalsHeld held;
        const std::error_code ec = move(path_, target);
        if (!ec) {
            cleanup_.Uncover();
            path_.clear();
        }
        return ec;
    }

    std::string shownPath_;
    InterruptCleanup cleanup_;
    fs::path path_;
    int fd_ = -1;
};

void WriteInPlace(const std::string& path, const fs::path& file, const std::string& bytes) {
    int fd = -1;
    if (const std::error_code ec = calls::OpenForWriting(file, fd)) {
        if (ec == std::errc::no_such_device_or_address)
            Fail("write", path, "nobody is reading from '" + path + "'");
        Fail("write", path, ec.message());
    }
    std::error_code ec = calls::WriteAll(fd, bytes);
    const std::error_code closed = calls::CloseFile(fd);
    if (!ec) ec = closed;
    if (ec) Fail("write", path, ec.message());
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const calls::Target target = WritableTarget(path);
    if (target.kind == TargetKind::Stream) {
        WriteInPlace(path, target.file, bytes);
        return;
    }
    const bool replacing = target.kind == TargetKind::File;
    // A replacement stays private until it has the old file's owner and mode.
    TemporaryFile temporary(path, target.file, replacing);
    if (replacing) temporary.Check(calls::GiveOwnership(temporary.Fd(), target.ownership));
    temporary.Check(calls::WriteAll(temporary.Fd(), bytes));
    // On disk before the rename, so that a power cut leaves the old file or
    // the new one, never an empty one.
    temporary.Check(calls::FlushToDisk(temporary.Fd()));
    temporary.Close();
    temporary.Replace(target.file);
    calls::FlushFolder(FolderOf(target.file));
}

bool CreateFileAtomically(const std::string& path, const std::string& bytes) {
    calls::Target target;
    if (const std::error_code ec = calls::LookAtTarget(PathFromUtf8(path), target))
        Fail("create", path, ec.message());
    if (target.kind != TargetKind::Missing) return false;
    TemporaryFile temporary(path, target.file, false);
    temporary.Check(calls::WriteAll(temporary.Fd(), bytes));
    temporary.Check(calls::FlushToDisk(temporary.Fd()));
    temporary.Close();
    if (!temporary.PlaceIfFree(target.file)) return false;
    calls::FlushFolder(FolderOf(target.file));
    return true;
}

void ReplaceNameAtomically(const std::string& path, const std::string& bytes) {
    const fs::path name = PathFromUtf8(path);
    TemporaryFile temporary(path, name, false);
    temporary.Check(calls::WriteAll(temporary.Fd(), bytes));
    temporary.Check(calls::FlushToDisk(temporary.Fd()));
    temporary.Close();
    temporary.Replace(name);
    calls::FlushFolder(FolderOf(name));
}

void CheckRegularFileTarget(const std::string& path) {
    std::error_code ec;
    // Whatever cannot be looked at is left to the write, which says why.
    switch (fs::status(PathFromUtf8(path), ec).type()) {
        case fs::file_type::directory:
            Fail("write", path, "it is a folder, not a file");
        case fs::file_type::fifo:
            Fail("write", path, "it is a pipe, not a file");
        case fs::file_type::character:
        case fs::file_type::block:
            Fail("write", path, "it is a device, not a file");
        case fs::file_type::socket:
        case fs::file_type::unknown:
            Fail("write", path, "it is not a regular file");
        default:
            return;
    }
}

void CheckWritableTarget(const std::string& path, std::size_t size) {
    const calls::Target target = WritableTarget(path);
    // A pipe's reader may only come later; opening it now would wait for it.
    if (target.kind == TargetKind::Stream) return;
    TemporaryFile trial(path, target.file, true);
    trial.Check(calls::WriteAll(trial.Fd(), std::string(size, '\0')));
    trial.Close();
}

}  // namespace kvr
