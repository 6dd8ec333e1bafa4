/*
 * Records a transfer as text lines and keeps the newest traces on disk. Add masks each frame with
 * TracePasswordMask and stamps it with milliseconds since construction on the steady clock. Lines
 * fill head_ up to kHeadBytes; after that they go to tail_, which is trimmed from its front to
 * kTailBytes while leftOut_ counts what was dropped. Text joins the title, head, gap note, tail
 * and outcome, and TraceFolder writes that text under a fresh name and prunes old files.
 */
#include "link/TransferTrace.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "image/AtomicFileWriter.h"
#include "image/FileError.h"
#include "image/Utf8Path.h"
#include "link/HistoryEntry.h"
#include "link/TraceLine.h"

namespace kvr {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTraceExtension = ".trace";
constexpr int kNameTries = 100;

}  // namespace

TransferTrace::TransferTrace(std::string title, std::int64_t startTime)
    : title_(std::move(title)), startTime_(startTime), start_(std::chrono::steady_clock::now()) {}

void TransferTrace::Add(bool sent, const Bytes& bytes) {
    const std::vector<bool> hidden = sent ? mask_.HostFrame(bytes) : mask_.RepeaterBytes(bytes);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start_)
                             .count();
    std::string line =
        TraceLine(static_cast<long long>(elapsed), sent, bytes.data(), bytes.size(), hidden) + '\n';
    // Once one line has gone to the tail, every later line does too, even a short one, so head_
    // stays an unbroken prefix and the gap note falls in the right place.
    if (head_.size() + line.size() <= kHeadBytes && tail_.empty() && leftOut_ == 0) {
        head_ += line;
        return;
    }
    tailBytes_ += line.size();
    tail_.push_back(std::move(line));
    // A single line longer than kTailBytes is dropped as well, leaving tail_ empty; leftOut_ > 0
    // still keeps later lines out of head_.
    while (tailBytes_ > kTailBytes && !tail_.empty()) {
        tailBytes_ -= tail_.front().size();
        tail_.pop_front();
        ++leftOut_;
    }
}

std::string TransferTrace::Text() const {
    std::ostringstream text;
    text << title_ << ", " << LocalMinute(startTime_) << '\n' << head_;
    if (leftOut_ > 0) text << "... " << leftOut_ << " lines left out ...\n";
    for (const std::string& line : tail_) text << line;
    if (!outcome_.empty()) text << "Outcome: " << outcome_ << '\n';
    return text.str();
}

void TraceFolder::Save(const TransferTrace& trace, std::int64_t time) const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error)
        throw FileError("Cannot create the folder '" + Utf8FromPath(folder_) +
                        "': " + error.message() + ".");
    // The generator is seeded once per thread. A name is the time plus a random 24-bit hex suffix,
    // and a new suffix is tried, up to kNameTries times, while the file cannot be created.
    static thread_local std::mt19937 random{std::random_device{}()};
    bool saved = false;
    for (int attempt = 0; attempt < kNameTries && !saved; ++attempt) {
        std::ostringstream name;
        name << time << '-' << std::hex << (random() & 0xffffffu) << kTraceExtension;
        saved = CreateFileAtomically(Utf8FromPath(folder_ / name.str()), trace.Text());
    }
    // Only the newest few stay: these are for a problem report, not a record.
    const std::vector<fs::path> files = TraceFiles();
    // Files come newest first, so those at index kKept and beyond are the oldest. Errors from
    // remove are ignored.
    for (std::size_t i = kKept; i < files.size(); ++i) fs::remove(files[i], error);
}

std::vector<fs::path> TraceFolder::TraceFiles() const {
    std::vector<fs::path> files;
    std::error_code error;
    // Because the error code is passed, a missing folder gives no files instead of throwing.
    for (const fs::directory_entry& file : fs::directory_iterator(folder_, error))
        if (file.path().extension() == kTraceExtension) files.push_back(file.path());
    // "<time>-<n>.trace": the longer number is the later time.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        const std::string nameA = Utf8FromPath(a.filename());
        const std::string nameB = Utf8FromPath(b.filename());
        const std::size_t timeA = nameA.find('-');
        const std::size_t timeB = nameB.find('-');
        // The position of '-' is the length of the time's digits. For example, "999-a.trace" has
        // it at 3 and "1000-b.trace" at 4, so 1000 sorts first. Names of equal length compare as
        // text, newest last-time first.
        if (timeA != timeB) return timeA > timeB;
        return nameA > nameB;
    });
    return files;
}

std::vector<KeptTrace> TraceFolder::Newest() const {
    std::vector<KeptTrace> traces;
    for (const fs::path& file : TraceFiles()) {
        // Unreadable files are skipped without counting toward kKept.
        if (traces.size() == kKept) break;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        traces.push_back(
            {Utf8FromPath(file.filename()), std::string(std::istreambuf_iterator<char>(in), {})});
    }
    return traces;
}

}  // namespace kvr
