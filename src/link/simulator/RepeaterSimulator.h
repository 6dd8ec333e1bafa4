#pragma once
// The repeater's side of the serial conversation, without any I/O: fed with the
// bytes the host sends, in any chunking, it answers each frame that awaits a
// reply with one reply unit that the I/O layer writes (and may pace or split).
//
// How the repeater behaves where the host's side leaves it open:
// - A mode command ("7", "6" or "5" and a line feed) is acknowledged in any state.
//   Address frames, block frames and block requests are served only after one;
//   the end command 0xEE ends the mode.
// - An address frame naming a block outside 0..48 is answered with kSimNak.
// - A block frame whose 257 bytes do not sum to 0 is answered with kSimNak and
//   not stored.
// - A program transfer builds a new image: "6" starts it from all zeros, every
//   acknowledged block of either pass goes into it, and the end command of the
//   "5" pass makes it the stored image. Channels that were not sent therefore
//   read back as zeros, and an unfinished transfer leaves the stored image alone.
// - A partial frame followed by a pause of more than kSimFrameGap is dropped:
//   a host that times out sends its frame again from the start.
// - The repeater does not listen while a delayed reply waits to go out: bytes
//   that arrive before then (a host that timed out and sent its frame again)
//   are dropped, so the late reply answers the frame the host is waiting on.
// - After acknowledging an address in a program transfer the repeater waits
//   kSimBlockWait for the block to begin, then takes commands again.
// - When a fault keeps the acknowledgement of an address frame from reaching the
//   host (no-reply, wrong-ack, double-ack), the repeater does not take the address
//   either: the host will send the address frame again, not a block.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/RepeaterImage.h"
#include "link/simulator/SimulatorFaults.h"

namespace kvr {

constexpr std::uint8_t kSimModeAck = 0x55;
constexpr std::uint8_t kSimAck = 0xAA;
constexpr std::uint8_t kSimNak = 0x15;
constexpr std::chrono::milliseconds kSimFrameGap{200};
constexpr std::chrono::milliseconds kSimBlockWait{1000};

// What the host sent, as the repeater understood it.
enum class HostFrameKind {
    Opening,        // 0x0A
    ReadMode,       // "7" LF
    ProgramRxMode,  // "6" LF
    ProgramTxMode,  // "5" LF
    Address,        // 0xBB, low, high
    Block,          // 256 bytes and their checksum
    BlockRequest,   // 0xAA
    EndPass,        // 0xEE
    Unexpected,     // bytes that form no frame the repeater takes in its state
};

const char* HostFrameName(HostFrameKind kind);

struct SimReply {
    SimReplyKind kind = SimReplyKind::ModeAck;
    std::vector<std::uint8_t> bytes;
    int pieces = 1;                        // written in this many parts (PieceSizes)
    std::chrono::milliseconds pieceGap{};  // pause between two parts
    std::chrono::milliseconds delay{};     // pause before the first byte
};

// One host frame and what came of it.
struct SimExchange {
    HostFrameKind frame = HostFrameKind::Unexpected;
    std::vector<std::uint8_t> frameBytes;
    std::optional<SimReply> reply;  // none: the frame awaits none, or a fault dropped it
    std::string note;               // the repeater's reading of the frame, for a trace
    bool programCompleted = false;  // this end command made a program transfer the stored image
};

// The sizes of the writes of `total` bytes in `pieces` parts, the larger ones first;
// never more parts than bytes, never an empty part.
std::vector<std::size_t> PieceSizes(std::size_t total, int pieces);

class RepeaterSimulator {
  public:
    // `timeScale` (above 0, at most 1) shortens the frame gap, the block wait
    // and the faults' delays and gaps alike.
    explicit RepeaterSimulator(const RepeaterImage& image = RepeaterImage{},
                               std::vector<SimFaultRule> faults = {}, double timeScale = 1.0);

    // Takes one delivery of host bytes that arrived at `now` and returns the frames
    // it completed. Any steady origin will do; only the times between deliveries
    // and the replies' delays matter (a caller that gives no times gets no pauses,
    // but then a delayed reply leaves the repeater deaf to every later byte).
    std::vector<SimExchange> Receive(const std::uint8_t* data, std::size_t size,
                                     std::chrono::milliseconds now = {});
    std::vector<SimExchange> Receive(const std::vector<std::uint8_t>& bytes,
                                     std::chrono::milliseconds now = {}) {
        return Receive(bytes.data(), bytes.size(), now);
    }

    // The stored image: what a read returns.
    const RepeaterImage& Image() const { return image_; }
    int CompletedPrograms() const { return completedPrograms_; }

  private:
    enum class Mode { None, Read, ProgramRx, ProgramTx };
    enum class Parse { Command, ModeLineFeed, AddressLow, AddressHigh, BlockData };

    void TakeByte(std::uint8_t byte, std::vector<SimExchange>& out);
    void TakeCommandByte(std::uint8_t byte, std::vector<SimExchange>& out);
    void FinishModeCommand(std::vector<SimExchange>& out);
    void FinishAddress(std::vector<SimExchange>& out);
    void FinishBlock(std::vector<SimExchange>& out);
    void ServeBlockRequest(std::vector<SimExchange>& out);
    void EndPass(std::vector<SimExchange>& out);
    void DropPartialFrame(const std::string& why, std::vector<SimExchange>& out);
    void AddUnexpected(std::uint8_t byte, const std::string& why, std::vector<SimExchange>& out);

    // Builds the reply of `kind` with `bytes` into `exchange`, through the fault rules.
    // Returns false when a fault keeps the host from accepting an acknowledgement.
    bool Answer(SimExchange& exchange, SimReplyKind kind, std::vector<std::uint8_t> bytes);
    bool RuleHits(std::size_t ruleIndex);
    std::chrono::milliseconds Scaled(std::chrono::milliseconds time) const;

    RepeaterImage image_;
    double timeScale_;
    RepeaterImage staged_{};  // the program transfer under way
    bool badStore_ = false;   // the block being acknowledged is stored wrongly
    bool staging_ = false;
    int completedPrograms_ = 0;

    Mode mode_ = Mode::None;
    std::optional<std::size_t> address_;  // block index taken by the last address frame

    Parse parse_ = Parse::Command;
    std::vector<std::uint8_t> partial_;
    std::chrono::milliseconds now_{};
    std::chrono::milliseconds lastByteAt_{};
    std::chrono::milliseconds busyUntil_{};  // when the last reply has gone out

    std::vector<SimFaultRule> faults_;
    std::vector<int> seen_;  // per rule: replies of its kinds so far
    std::vector<int> hits_;  // per rule: replies it changed
};

}  // namespace kvr
