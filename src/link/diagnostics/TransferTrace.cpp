/*
 * Records a transfer's frames as trace lines and keeps the traces in a folder. Add runs each frame
 * through a TraceFrameReader, and block data, with every line after it, waits in pending_ until a
 * verdict decides what it hides. Decide then renders the lines, and Append stores them in head_ up
 * to kHeadBytes, then in a tail_ that drops its oldest lines past kTailBytes. TraceFolder saves
 * each Text under a fresh name, prunes to the newest kKept, and lists or reads only files named as
 * Save names them.
 */
#include "link/diagnostics/TransferTrace.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "files/AtomicFileWriter.h"
#include "files/FileError.h"
#include "files/RegularFileRead.h"
#include "files/Utf8Path.h"
#include "link/diagnostics/TraceLine.h"
#include "link/history/HistoryEntry.h"

namespace kvr {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTraceExtension = ".trace";
constexpr int kNameTries = 100;

// Cut to kLongestText and then marked with "...", so the result can be kLongestText + 3 long; only
// line feeds are replaced.
std::string Shortened(std::string text) {
    if (text.size() > TransferTrace::kLongestText) {
        text.resize(TransferTrace::kLongestText);
        text += "...";
    }
    // One line each.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// "<time>-<hex>.trace", as Save names them.
bool IsTraceName(const std::string& name) {
    const std::size_t extensionLength = std::char_traits<char>::length(kTraceExtension);
    if (name.size() <= extensionLength) return false;
    const std::size_t dash = name.find('-');
    const std::size_t extension = name.size() - extensionLength;
    if (dash == std::string::npos || dash == 0 || extension <= dash + 1 ||
        name.compare(extension, std::string::npos, kTraceExtension) != 0)
        return false;
    // Example: "1700000000-a3f9c1.trace" passes, with digits up to the first dash and lowercase
    // hex digits up to ".trace"; a second dash, an uppercase hex digit or an empty part on either
    // side fails.
    return name.find_first_not_of("0123456789") == dash &&
           name.find_first_not_of("0123456789abcdef", dash + 1) == extension;
}

// Why a name in the folder is no trace of ours, as its entry shows it.
std::string WhyNotATrace(fs::file_type type) {
    // Any other type, including none or not_found when the status query fails, gets the default
    // answer.
    switch (type) {
        case fs::file_type::regular:
            return "it is not named as a trace is";
        case fs::file_type::directory:
            return "it is a folder, not a file";
        case fs::file_type::symlink:
            return "it is a symbolic link, which is not followed";
        case fs::file_type::fifo:
            return "it is a pipe, not a file";
        case fs::file_type::character:
        case fs::file_type::block:
            return "it is a device, not a file";
        default:
            return "it is not a regular file";
    }
}

std::string PassedOver(const fs::path& file, const std::string& why) {
    return "'" + Utf8FromPath(file) + "' was passed over: " + why + ".";
}

}  // namespace

TransferTrace::TransferTrace(std::string title, std::int64_t startTime)
    : title_(std::move(title)), startTime_(startTime), start_(std::chrono::steady_clock::now()) {}

void TransferTrace::Add(bool sent, const Bytes& bytes) {
    const TracedBytes traced = sent ? reader_.HostFrame(bytes) : reader_.RepeaterBytes(bytes);
    const long long elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - start_)
                                  .count();
    // Settled before this frame is queued: the deciding frame may itself be a new block frame,
    // which must wait for its own verdict rather than take the old one.
    if (traced.earlierBlock != BlockVerdict::None)
        Decide(traced.earlierBlock == BlockVerdict::Failed);
    PendingLine line{elapsed, sent, bytes, traced.bytes};
    // The lines after block data wait with it, so that they keep their order.
    if (!traced.blockData && pending_.empty()) {
        Append(Line(line, false));
        return;
    }
    // Bytes and lines are both capped at kLongestPending, so a verdict that never comes cannot
    // hold lines back without end.
    pendingBytes_ += bytes.size();
    pending_.push_back(std::move(line));
    // An overlong reply fails at once, so its bytes show, the password aside.
    if (traced.blockFailed) {
        Decide(true);
    } else if (pendingBytes_ > kLongestPending || pending_.size() > kLongestPending) {
        // Far more than a block and its answer: hidden, as a block that went well.
        Decide(false);
    }
}

std::string TransferTrace::Line(const PendingLine& line, bool failed) {
    // A failed block shows its bytes, for they may be what went wrong; the
    // password stays hidden even then. The protocol's own bytes always show.
    std::vector<bool> hidden(line.kinds.size());
    for (std::size_t i = 0; i < hidden.size(); ++i)
        hidden[i] = failed ? TraceFrameReader::IsPasswordByte(line.kinds[i])
                           : line.kinds[i] != TracedByte::Protocol;
    return TraceLine(line.elapsedMs, line.sent, line.bytes.data(), line.bytes.size(), hidden) +
           '\n';
}

void TransferTrace::Decide(bool failed) {
    for (const PendingLine& line : pending_) Append(Line(line, failed));
    pending_.clear();
    pendingBytes_ = 0;
}

void TransferTrace::Append(std::string line) {
    // head_ takes lines only until the first one goes to the tail; after that, even a short line
    // goes to the tail, or lines would come out of order.
    if (head_.size() + line.size() <= kHeadBytes && tail_.empty() && leftOut_ == 0) {
        head_ += line;
        return;
    }
    tailBytes_ += line.size();
    tail_.push_back(std::move(line));
    // The oldest lines go first until the tail fits, and each one adds to leftOut_; a single line
    // longer than kTailBytes is dropped itself, leaving tail_ empty.
    while (tailBytes_ > kTailBytes && !tail_.empty()) {
        tailBytes_ -= tail_.front().size();
        tail_.pop_front();
        ++leftOut_;
    }
}

void TransferTrace::SetOutcome(std::string outcome, bool failed) {
    // The transfer's own result settles whatever is pending: a failed transfer shows the last
    // block's bytes, the password aside. An empty outcome prints no outcome line.
    Decide(failed);
    outcome_ = std::move(outcome);
}

std::string TransferTrace::Text() const {
    std::ostringstream text;
    // Private names are hidden before shortening, so a cut cannot split a name before it is
    // matched; the second line is what WithBlocksHidden looks for.
    text << Shortened(private_.HideFolders(title_)) << ", " << LocalMinute(startTime_) << '\n'
         << kHiddenNote << '\n'
         << head_;
    if (leftOut_ > 0) text << "... " << leftOut_ << " lines left out ...\n";
    for (const std::string& line : tail_) text << line;
    // Before the outcome is known, nothing says the block went wrong.
    for (const PendingLine& line : pending_) text << Line(line, false);
    if (!outcome_.empty()) text << "Outcome: " << Shortened(private_.Hide(outcome_)) << '\n';
    return text.str();
}

// A trace whose second line is kHiddenNote, or which has no second line, comes back unchanged.
std::string WithBlocksHidden(const std::string& trace) {
    std::istringstream lines(trace);
    std::string line;
    std::string hidden;
    std::getline(lines, line);
    hidden += line + '\n';
    if (std::getline(lines, line) && line != TransferTrace::kHiddenNote) {
        // Only the host's commands and addresses (three bytes at most) and the
        // repeater's one-byte answers stay.
        for (; lines; std::getline(lines, line)) {
            // Frames look as TraceLine writes them: "[time] ", a direction, a space, then n bytes
            // in 3n - 1 characters. Other lines, such as the left-out count or the outcome, are
            // copied as they are.
            const std::size_t direction = line.find("] ");
            if (line.rfind('[', 0) == 0 && direction != std::string::npos &&
                line.size() > direction + 3) {
                const bool sent = line[direction + 2] == '>';
                const std::size_t first = direction + 4;
                // Example: "[    1.234] > 02 1f 00 03" has "] " at 10 and bytes from 14, so (25 -
                // 14 + 1) / 3 = 4 bytes; that is more than a host command's 3, so all four become
                // **.
                const std::size_t count = (line.size() - first + 1) / 3;
                if (count > (sent ? 3u : 1u)) {
                    line.resize(first);
                    for (std::size_t i = 0; i < count; ++i) line += i + 1 < count ? "** " : "**";
                }
            }
            hidden += line + '\n';
        }
        return hidden;
    }
    return trace;
}

void TraceFolder::Save(const TransferTrace& trace, std::int64_t time) const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error)
        throw FileError("Cannot create the folder '" + Utf8FromPath(folder_) +
                        "': " + error.message() + ".");
    // Seeded once per thread. The suffix is the random number's low 24 bits in lowercase hex; a
    // false result from the create tries a new name, up to kNameTries times.
    static thread_local std::mt19937 random{std::random_device{}()};
    bool saved = false;
    // Only ever a new file: whatever has a name already is left alone.
    for (int attempt = 0; attempt < kNameTries && !saved; ++attempt) {
        std::ostringstream name;
        name << time << '-' << std::hex << (random() & 0xffffffu) << kTraceExtension;
        saved = CreateFileAtomically(Utf8FromPath(folder_ / name.str()), trace.Text());
    }
    // Only the newest few stay: these are for a problem report, not a record.
    const std::vector<fs::path> files = TraceFiles().files;
    // Runs whether or not the save succeeded; files come newest first, so those from index kKept
    // on are the oldest, and failed removals are ignored.
    for (std::size_t i = kKept; i < files.size(); ++i) fs::remove(files[i], error);
}

TraceFolder::Listing TraceFolder::TraceFiles() const {
    Listing listing;
    std::error_code error;
    // A missing or unreadable folder, or an error partway through, ends the listing with what was
    // found so far.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != kTraceExtension) continue;
        std::error_code statusError;
        // The entry itself: a symbolic link is not one of ours, wherever it leads.
        const fs::file_type type = fs::symlink_status(path, statusError).type();
        if (type == fs::file_type::regular && IsTraceName(Utf8FromPath(path.filename())))
            listing.files.push_back(path);
        else
            listing.others.emplace_back(path, WhyNotATrace(type));
    }
    // "<time>-<n>.trace": the longer number is the later time.
    std::sort(listing.files.begin(), listing.files.end(), [](const fs::path& a, const fs::path& b) {
        const std::string nameA = Utf8FromPath(a.filename());
        const std::string nameB = Utf8FromPath(b.filename());
        const std::size_t timeA = nameA.find('-');
        const std::size_t timeB = nameB.find('-');
        // Times are written without leading zeros, so the dash's position is the time's digit
        // count: "1000-..." sorts before "999-...". At equal lengths, text order is numeric order,
        // and within one time the random suffix decides.
        if (timeA != timeB) return timeA > timeB;
        return nameA > nameB;
    });
    std::sort(listing.others.begin(), listing.others.end());
    return listing;
}

KeptTraces TraceFolder::Newest() const {
    KeptTraces kept;
    const Listing listing = TraceFiles();
    for (const auto& [other, why] : listing.others) kept.warnings.push_back(PassedOver(other, why));
    for (const fs::path& file : listing.files) {
        // Unreadable files do not count toward kKept, so an older readable trace can take their
        // place.
        if (kept.traces.size() == kKept) break;
        std::string why;
        std::optional<std::string> text =
            TryReadRegularFile(file, TransferTrace::kLongestTrace, why);
        if (!text) {
            kept.warnings.push_back(PassedOver(file, why));
            continue;
        }
        kept.traces.push_back({Utf8FromPath(file.filename()), std::move(*text)});
    }
    return kept;
}

}  // namespace kvr
