/*
 * Draws the progress of a transfer. In live mode, every Status or Progress call redraws one bar
 * line in place. In log mode, a line is printed when the status text, retry count or pass changes,
 * or when kQuietLimit has passed since the last line. Heartbeat covers the case where no new
 * status arrives. Trace lines break the live line, print, and then redraw the bar.
 */
#include "cli/LinkProgress.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "link/diagnostics/TraceLine.h"

namespace kvr::cli {

namespace {

constexpr int kBarWidth = 30;

const char* PassText(LinkPass pass) {
    return pass == LinkPass::RxPass ? "Rx" : "Tx";
}

}  // namespace

// start_ and lastLine_ come from one clock reading. Trace times count from construction, and the
// quiet interval counts from there too.
LinkProgress::LinkProgress(std::ostream& out, bool live, Clock clock)
    : out_(out), live_(live), clock_(std::move(clock)), start_(clock_()), lastLine_(start_) {}

void LinkProgress::Status(const LinkStatus& status) {
    const bool changed = !statusSeen_ || status.text != last_.text ||
                         status.retryCount != last_.retryCount || status.pass != last_.pass;
    last_ = status;
    statusSeen_ = true;
    if (live_) {
        Redraw();
    } else if (changed || clock_() - lastLine_ >= kQuietLimit) {
        PrintLine();
    }
}

void LinkProgress::Heartbeat() {
    // Stays silent in live mode, where the bar itself shows life, and also before any status has
    // arrived.
    if (live_ || !statusSeen_ || clock_() - lastLine_ < kQuietLimit) return;
    PrintLine();
}

void LinkProgress::PrintLine() {
    out_ << "kvrtool: " << last_.text << " (" << PassText(last_.pass) << " S:" << last_.blockIndex
         << " E:" << last_.retryCount << ")\n";
    out_.flush();
    lastLine_ = clock_();
}

void LinkProgress::Progress(int percent) {
    percent_ = percent;
    if (live_) Redraw();
}

void LinkProgress::Redraw() {
    // The bar is 30 cells wide. At 50 percent, 50 * 30 / 100 gives 15 '#' and 15 '.'.
    const int filled = percent_ * kBarWidth / 100;
    std::ostringstream line;
    line << '[' << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] " << std::setw(3)
         << percent_ << "%  " << PassText(last_.pass) << " S:" << last_.blockIndex
         << " E:" << last_.retryCount << "  " << last_.text;
    // A line as wide as the terminal would wrap, and the next redraw would
    // start a new line instead of replacing this one.
    std::string text = line.str();
    // The line is cut to one column less than the terminal width, and to at least 1 character. On
    // 80 columns that is 79.
    const auto room = static_cast<std::size_t>(std::max(1, terminal_.columns - 1));
    if (text.size() > room) text.resize(room);
    if (terminal_.clearsWithEscape) {
        out_ << "\r\033[K" << text;
    } else {
        // Spaces wipe what is left of a longer line drawn before.
        out_ << '\r' << text;
        // If the previous line was 60 characters and this one is 50, 10 spaces follow.
        if (drawnLength_ > text.size()) out_ << std::string(drawnLength_ - text.size(), ' ');
    }
    drawnLength_ = text.size();
    out_.flush();
    lineOpen_ = true;
}

void LinkProgress::Finish() {
    if (lineOpen_) out_ << '\n';
    lineOpen_ = false;
    drawnLength_ = 0;
    out_.flush();
}

void LinkProgress::Trace(bool sent, const unsigned char* bytes, std::size_t size,
                         const std::vector<bool>& hidden) {
    // Ends the live line first, so the trace line starts at the beginning of its own line.
    Finish();
    const auto elapsed = clock_() - start_;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    out_ << TraceLine(static_cast<long long>(ms), sent, bytes, size, hidden) << '\n';
    out_.flush();
    if (live_) Redraw();
}

}  // namespace kvr::cli
