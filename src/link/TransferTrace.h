#pragma once
// The frames of the last transfers, kept in the program's data folder for a
// problem report: the password bytes masked as --trace masks them, each trace
// cut to its beginning and end when long, and only the newest few kept, so
// the folder stays within a few hundred kilobytes.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "link/SerialPort.h"
#include "link/TracePasswordMask.h"

namespace kvr {

class TransferTrace {
  public:
    static constexpr std::size_t kHeadBytes = 16 * 1024;
    static constexpr std::size_t kTailBytes = 48 * 1024;

    // `title`: what the transfer was, "kvrtool program on /dev/ttyUSB0".
    TransferTrace(std::string title, std::int64_t startTime);

    // One frame sent or bytes received, as the port saw them.
    void Add(bool sent, const Bytes& bytes);
    // The last line: how the transfer ended.
    void SetOutcome(std::string outcome) { outcome_ = std::move(outcome); }

    // The whole trace as text: a title line, the frames (the middle left out
    // when they are more than kHeadBytes + kTailBytes) and the outcome.
    std::string Text() const;

  private:
    std::string title_;
    std::int64_t startTime_;
    std::chrono::steady_clock::time_point start_;
    TracePasswordMask mask_;
    std::string head_;
    std::deque<std::string> tail_;  // oldest first
    std::size_t tailBytes_ = 0;
    std::size_t leftOut_ = 0;  // lines between head and tail
    std::string outcome_;
};

struct KeptTrace {
    std::string name;  // the file's name
    std::string text;
};

// The folder of traces: each saved as a new file named after its time, the
// oldest removed beyond the newest kKept.
class TraceFolder {
  public:
    static constexpr std::size_t kKept = 5;

    explicit TraceFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Throws FileError.
    void Save(const TransferTrace& trace, std::int64_t time) const;
    // Newest first; unreadable files are left out.
    std::vector<KeptTrace> Newest() const;

  private:
    std::vector<std::filesystem::path> TraceFiles() const;  // newest first

    std::filesystem::path folder_;
};

}  // namespace kvr
