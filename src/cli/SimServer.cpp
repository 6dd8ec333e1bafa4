/*
 * Serves a RepeaterSimulator over a pseudo-terminal master until the stop descriptor becomes
 * readable or hangs up. Bytes from the host go to the simulator. Its replies are queued as chunks,
 * each with a due time that, when pacing is on, models a 19200-baud line in both directions. A
 * single poll loop reads the host, writes chunks that are due, and sleeps until the next due time.
 * When a program transfer completes, the simulator's image can be saved to a file, and a failed
 * save turns the exit status into failure.
 */
#include "cli/SimServer.h"

#ifndef _WIN32

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <thread>

#include "image/ImageFile.h"

namespace kvr::cli {

namespace {

using Clock = std::chrono::steady_clock;

// One start bit, eight data bits, one stop bit at 19200 baud.
constexpr auto kByteTime =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / 19200.0));
// Paced replies go out in writes of this many bytes, each when its last byte
// would have left a real line.
constexpr std::size_t kPacedChunk = 16;
// This is only a read buffer size: larger host writes are taken over several reads.
constexpr std::size_t kReadSize = 4096;

// One write to the host. When a write is partial, the count already written lets the next write
// resume from the right byte.
struct OutChunk {
    Clock::time_point due;
    std::vector<std::uint8_t> bytes;
    std::size_t written = 0;
};

// Formats bytes [from, to) as upper-case hex pairs separated by spaces. `to` is clipped to the
// vector's size.
std::string Hex(const std::vector<std::uint8_t>& bytes, std::size_t from = 0,
                std::size_t to = std::string::npos) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = from; i < std::min(to, bytes.size()); ++i) {
        if (!text.empty()) text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// The two line-free times track when, on a real line, the host's last byte would have arrived and
// the simulator's last queued byte would have left.
class Server {
  public:
    Server(RepeaterSimulator& simulator, int masterFd, const SimServerOptions& options)
        : simulator_(simulator), master_(masterFd), options_(options) {}

    // Returns 0 when stopped, or 1 after a poll error or a failed save.
    int Run(int stopFd) {
        for (;;) {
            const Clock::time_point now = Clock::now();
            const bool due = !queue_.empty() && queue_.front().due <= now;
            // With nothing queued, poll waits with no timeout; it then wakes only for host input
            // or the stop descriptor.
            int timeoutMs = -1;
            if (!queue_.empty() && !due) {
                const auto wait =
                    std::chrono::ceil<std::chrono::milliseconds>(queue_.front().due - now);
                // The wait is rounded up and kept to at least 1 ms, so a chunk due in 0.4 ms gives
                // a 1 ms timeout rather than 0, which would spin.
                timeoutMs = static_cast<int>(std::max<std::int64_t>(wait.count(), 1));
            }
            // Write readiness is asked for only when a chunk is due, so an idle, writable master
            // does not wake poll at every turn.
            pollfd fds[2] = {{master_, static_cast<short>(POLLIN | (due ? POLLOUT : 0)), 0},
                             {stopFd, POLLIN, 0}};
            if (poll(fds, 2, timeoutMs) < 0) {
                if (errno == EINTR) continue;
                std::cerr << "kvrtool: simulate: poll: " << std::strerror(errno) << std::endl;
                return kFailure;
            }
            // A stop request ends the loop even when host bytes or due chunks are pending.
            if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) break;
            if ((fds[0].revents & POLLIN) != 0) {
                ReadHost();
            } else if ((fds[0].revents & (POLLHUP | POLLERR)) != 0) {
                // Not expected while the slave is held open; never spin on it.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            // Replies scheduled by this turn's read are written in a later turn, when poll reports
            // them due.
            if ((fds[0].revents & POLLOUT) != 0) WriteDue();
        }
        return saveFailed_ ? kFailure : 0;
    }

  private:
    // This is the process exit status for failure.
    static constexpr int kFailure = 1;

    // Without pacing every byte takes no time, so each reply becomes due at once after its delay
    // and gaps.
    Clock::duration ByteTime() const { return options_.pace ? kByteTime : Clock::duration::zero(); }

    // Reads one batch of host bytes, lets the simulator answer it, schedules each reply, and saves
    // when a program completes.
    void ReadHost() {
        std::vector<std::uint8_t> buffer(kReadSize);
        const ssize_t got = read(master_, buffer.data(), buffer.size());
        // EAGAIN or EINTR just returns; end of file or any other error sleeps 50 ms so a broken
        // master does not spin the loop.
        if (got <= 0) {
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return;
        }
        buffer.resize(static_cast<std::size_t>(got));
        const Clock::time_point now = Clock::now();
        // On a real line the host's bytes are still arriving until this moment.
        lineInFree_ = std::max(lineInFree_, now) + ByteTime() * static_cast<int>(buffer.size());
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - start_);
        // The simulator is given the time elapsed since the server started, in milliseconds.
        for (const SimExchange& exchange : simulator_.Receive(buffer, elapsed)) {
            Trace("host", exchange.frameBytes,
                  std::string(HostFrameName(exchange.frame)) + ": " + exchange.note);
            if (exchange.reply) Schedule(*exchange.reply);
            if (exchange.programCompleted) Save();
        }
    }

    // Splits a reply into chunks, each due when its last byte would have left the line.
    void Schedule(const SimReply& reply) {
        // The reply starts after the host's input plus the reply's delay, and never before earlier
        // replies have finished going out.
        Clock::time_point cursor = std::max(lineInFree_ + reply.delay, lineOutFree_);
        std::size_t offset = 0;
        bool first = true;
        // Pieces after the first are separated by the reply's pieceGap.
        for (const std::size_t piece : PieceSizes(reply.bytes.size(), reply.pieces)) {
            if (!first) cursor += reply.pieceGap;
            first = false;
            // With pacing, a single 40-byte piece becomes chunks of 16, 16 and 8 bytes, due about
            // 8.3 ms, 16.7 ms and 20.8 ms after the cursor; without pacing, each piece is one
            // chunk.
            const std::size_t chunk = options_.pace ? kPacedChunk : piece;
            for (std::size_t done = 0; done < piece; done += chunk) {
                const std::size_t size = std::min(chunk, piece - done);
                cursor += ByteTime() * static_cast<int>(size);
                const auto begin = reply.bytes.begin() + static_cast<std::ptrdiff_t>(offset);
                queue_.push_back({cursor, {begin, begin + static_cast<std::ptrdiff_t>(size)}, 0});
                offset += size;
            }
        }
        // The next reply queues behind this one.
        lineOutFree_ = cursor;
    }

    // Writes due chunks in order. A partial write leaves its chunk at the front with its count
    // advanced.
    void WriteDue() {
        while (!queue_.empty() && queue_.front().due <= Clock::now()) {
            OutChunk& chunk = queue_.front();
            const ssize_t wrote = write(master_, chunk.bytes.data() + chunk.written,
                                        chunk.bytes.size() - chunk.written);
            if (wrote < 0) {
                if (errno == EINTR) continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    std::cerr << "kvrtool: simulate: write: " << std::strerror(errno) << std::endl;
                }
                // The chunk stays queued, and POLLOUT is asked for again on the next turn because
                // it is still due.
                return;  // poll says when the terminal takes more
            }
            const std::size_t from = chunk.written;
            chunk.written += static_cast<std::size_t>(wrote);
            // Only the bytes written by this call are traced, so a chunk sent in parts shows once,
            // piece by piece.
            Trace("sim ", chunk.bytes, "", from, chunk.written);
            if (chunk.written < chunk.bytes.size()) return;
            queue_.pop_front();
        }
    }

    // An empty savePath means no save. A failure is reported and remembered for the exit status,
    // but serving goes on.
    void Save() {
        if (options_.savePath.empty()) return;
        try {
            WriteImageFile(options_.savePath, simulator_.Image());
            Trace("save", {}, "wrote " + options_.savePath);
        } catch (const std::exception& error) {
            std::cerr << "kvrtool: simulate: " << error.what() << std::endl;
            saveFailed_ = true;
        }
    }

    // Each trace line is stamped with the seconds since start to the millisecond, right-aligned in
    // ten columns. A note follows the hex after two spaces, or stands alone when there are no
    // bytes.
    void Trace(const char* who, const std::vector<std::uint8_t>& bytes, const std::string& what,
               std::size_t from = 0, std::size_t to = std::string::npos) {
        if (!options_.trace) return;
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%10.3f] ", seconds);
        std::cerr << stamp << who << ' ' << Hex(bytes, from, to);
        if (!what.empty()) std::cerr << (bytes.empty() ? "" : "  ") << what;
        std::cerr << '\n' << std::flush;
    }

    RepeaterSimulator& simulator_;
    int master_;
    SimServerOptions options_;
    // Both line-free times start at the server's start, so the first reply is limited only by the
    // host's bytes and its own delay.
    Clock::time_point start_ = Clock::now();
    Clock::time_point lineInFree_ = start_;
    Clock::time_point lineOutFree_ = start_;
    std::deque<OutChunk> queue_;
    bool saveFailed_ = false;
};

}  // namespace

// Builds a Server for this call and runs it until it stops.
int ServeSimulator(RepeaterSimulator& simulator, int masterFd, int stopFd,
                   const SimServerOptions& options) {
    return Server(simulator, masterFd, options).Run(stopFd);
}

}  // namespace kvr::cli

#endif  // _WIN32
