#pragma once
// The frames of the last transfers, kept in the program's data folder for a
// problem report. A kept trace shows how the conversation went, not what it
// carried: the blocks' bytes and checksums are hidden, but for a block that
// failed (asked for or sent again, or the last before the transfer failed),
// whose password bytes and their checksum stay hidden all the same. The
// user's home folder, login name and site are replaced by placeholders. Each
// trace is cut to its beginning and end when long, and only the newest few
// are kept, so the folder stays within a few hundred kilobytes.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "image/RepeaterImage.h"
#include "link/diagnostics/PrivateTexts.h"
#include "link/diagnostics/TraceFrameReader.h"
#include "link/transfer/SerialPort.h"

namespace kvr {

class TransferTrace {
  public:
    static constexpr std::size_t kHeadBytes = 16 * 1024;
    static constexpr std::size_t kTailBytes = 48 * 1024;
    // The longest title and outcome kept.
    static constexpr std::size_t kLongestText = 2 * 1024;
    // The most bytes, or lines, kept waiting for a block's verdict.
    static constexpr std::size_t kLongestPending = 2 * (kBlockSize + 1);
    // The second line of every trace: what it hides. Traces kept without it
    // hid only the password.
    static constexpr const char* kHiddenNote =
        "Block bytes and checksums hidden, but for a block that failed.";
    // No kept trace is longer: the lines, the block waiting for its verdict,
    // the title and the outcome.
    static constexpr std::size_t kLongestTrace = kHeadBytes + kTailBytes + 16 * 1024;

    // `title`: what the transfer was, "kvrtool program on /dev/ttyUSB0".
    TransferTrace(std::string title, std::int64_t startTime);

    // One frame sent or bytes received, as the port saw them.
    void Add(bool sent, const Bytes& bytes);
    // The last line: how the transfer ended. A block still waiting for its
    // verdict is shown when the transfer `failed`.
    void SetOutcome(std::string outcome, bool failed = false);
    // The names replaced in the outcome, and the folders in the title too.
    void SetPrivateTexts(PrivateTexts texts) { private_ = std::move(texts); }

    // The whole trace as text: a title line, kHiddenNote, the frames (the
    // middle left out when they are more than kHeadBytes + kTailBytes) and
    // the outcome.
    std::string Text() const;

  private:
    struct PendingLine {
        long long elapsedMs;
        bool sent;
        Bytes bytes;
        std::vector<TracedByte> kinds;
    };

    void Append(std::string line);
    void Decide(bool failed);
    static std::string Line(const PendingLine& line, bool failed);

    std::string title_;
    std::int64_t startTime_;
    std::chrono::steady_clock::time_point start_;
    TraceFrameReader reader_;
    std::vector<PendingLine> pending_;  // block data waiting for its verdict, and what came after
    std::size_t pendingBytes_ = 0;
    std::string head_;
    std::deque<std::string> tail_;  // oldest first
    std::size_t tailBytes_ = 0;
    std::size_t leftOut_ = 0;  // lines between head and tail
    std::string outcome_;
    PrivateTexts private_;
};

// A trace as kept before kHiddenNote: every frame longer than a command, an
// address or an acknowledgement hidden whole, for it may carry a block.
std::string WithBlocksHidden(const std::string& trace);

struct KeptTrace {
    std::string name;  // the file's name
    std::string text;
};

struct KeptTraces {
    std::vector<KeptTrace> traces;  // newest first
    // One line for each name that was passed over: what it is and why.
    std::vector<std::string> warnings;
};

// The folder of traces: each saved as a new file named after its time, the
// oldest removed beyond the newest kKept. Anyone may have put anything in the
// folder: only regular files of the traces' own names are read or removed.
class TraceFolder {
  public:
    static constexpr std::size_t kKept = 5;

    explicit TraceFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Throws FileError.
    void Save(const TransferTrace& trace, std::int64_t time) const;
    // Newest first; what cannot be read is left out and named in a warning.
    KeptTraces Newest() const;

  private:
    struct Listing {
        std::vector<std::filesystem::path> files;  // newest first
        // ".trace" names that are no trace of ours, and why.
        std::vector<std::pair<std::filesystem::path, std::string>> others;
    };
    Listing TraceFiles() const;

    std::filesystem::path folder_;
};

}  // namespace kvr
