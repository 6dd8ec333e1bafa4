/*
 * Simulates the repeater's end of the serial link: Receive checks the deaf window and pauses, then
 * feeds each byte to TakeByte, a parser whose state `parse_` collects frame bytes in `partial_`
 * and hands complete frames to the Finish, Serve and End methods. Those methods consult `mode_`
 * and `address_` to decide whether a frame is served, record one SimExchange per frame, and build
 * replies through Answer. Answer applies the fault rules and sets `busyUntil_`. Program passes
 * write into `staged_`, which becomes `image_` only at the end of a "5" pass.
 */
#include "link/simulator/RepeaterSimulator.h"

#include <algorithm>
#include <utility>

#include "link/transfer/TimeScale.h"

namespace kvr {

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kAddressMark = 0xBB;
constexpr std::uint8_t kBlockRequest = 0xAA;
constexpr std::uint8_t kEndCommand = 0xEE;
// A block frame is the 256 data bytes followed by one checksum byte.
constexpr std::size_t kBlockFrameSize = kBlockSize + 1;

// Answer applies hitting faults in this order, so when several hit one reply the later ones see
// the earlier ones' result; for example, wrong-ack replaces the byte before double-ack repeats it,
// giving two wrong bytes.
constexpr SimFault kFaultOrder[] = {SimFault::NoReply, SimFault::WrongAck,    SimFault::DoubleAck,
                                    SimFault::AllFF,   SimFault::BadChecksum, SimFault::Overlong,
                                    SimFault::Split,   SimFault::Slow,        SimFault::BadStore};

// Sum modulo 256: bytes 0xF0 and 0x20 give 0x110, which yields 0x10.
std::uint8_t PlainSum(const std::uint8_t* data, std::size_t size) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) sum += data[i];
    return static_cast<std::uint8_t>(sum & 0xFFu);
}

std::string BlockText(std::size_t index) {
    return "block " + std::to_string(index);
}

}  // namespace

const char* HostFrameName(HostFrameKind kind) {
    switch (kind) {
        case HostFrameKind::Opening:
            return "opening byte";
        case HostFrameKind::ReadMode:
            return "read mode command";
        case HostFrameKind::ProgramRxMode:
            return "program mode command, first pass";
        case HostFrameKind::ProgramTxMode:
            return "program mode command, second pass";
        case HostFrameKind::Address:
            return "address frame";
        case HostFrameKind::Block:
            return "block frame";
        case HostFrameKind::BlockRequest:
            return "block request";
        case HostFrameKind::EndPass:
            return "end command";
        case HostFrameKind::Unexpected:
            return "unexpected bytes";
    }
    return "?";
}

// Spreads the remainder over the first parts: 10 bytes in 3 pieces give 4, 3, 3. Asking for 5
// pieces of 2 bytes gives 1, 1. A piece count of 0 or below counts as 1.
std::vector<std::size_t> PieceSizes(std::size_t total, int pieces) {
    std::vector<std::size_t> sizes;
    if (total == 0) return sizes;
    const std::size_t count = std::min(total, static_cast<std::size_t>(std::max(pieces, 1)));
    for (std::size_t i = 0; i < count; ++i) {
        sizes.push_back(total / count + (i < total % count ? 1 : 0));
    }
    return sizes;
}

// `seen_` and `hits_` are sized from `faults_` after the move, which works because `faults_` is
// declared, and so initialised, before them.
RepeaterSimulator::RepeaterSimulator(const RepeaterImage& image, std::vector<SimFaultRule> faults,
                                     double timeScale)
    : image_(image),
      timeScale_(timeScale),
      faults_(std::move(faults)),
      seen_(faults_.size(), 0),
      hits_(faults_.size(), 0) {}

std::chrono::milliseconds RepeaterSimulator::Scaled(std::chrono::milliseconds time) const {
    return std::chrono::milliseconds(ScaleMilliseconds(static_cast<int>(time.count()), timeScale_));
}

// A delivery that arrives while a reply is still going out is logged whole as unexpected and
// leaves the parser untouched. Otherwise two pauses are checked first. A partial frame older than
// the frame gap is dropped. A program transfer that acknowledged an address but got no block bytes
// for longer than the block wait, counted from when the ack went out, returns to command parsing.
// For example, an ack finishing at 1000 ms followed by bytes at 2100 ms is a 1100 ms pause, past
// the 1000 ms wait.
std::vector<SimExchange> RepeaterSimulator::Receive(const std::uint8_t* data, std::size_t size,
                                                    std::chrono::milliseconds now) {
    std::vector<SimExchange> out;
    if (size == 0) return out;
    if (now < busyUntil_) {
        SimExchange exchange{HostFrameKind::Unexpected,
                             {data, data + size},
                             std::nullopt,
                             "not heard: a reply was still waiting to go out",
                             false};
        out.push_back(std::move(exchange));
        return out;
    }
    if (!partial_.empty() && now - lastByteAt_ > Scaled(kSimFrameGap)) {
        DropPartialFrame("incomplete frame dropped after a pause", out);
    } else if (parse_ == Parse::BlockData && partial_.empty() &&
               now - busyUntil_ > Scaled(kSimBlockWait)) {
        parse_ = Parse::Command;
        address_.reset();
    }
    // Answer reads `now_` to work out when its reply will have gone out.
    now_ = now;
    lastByteAt_ = now;
    for (std::size_t i = 0; i < size; ++i) TakeByte(data[i], out);
    return out;
}

// In ModeLineFeed, a byte other than a line feed discards the pending digit and is parsed again as
// a command, so "7" followed by 0xAA still serves a block request.
void RepeaterSimulator::TakeByte(std::uint8_t byte, std::vector<SimExchange>& out) {
    switch (parse_) {
        case Parse::Command:
            TakeCommandByte(byte, out);
            return;
        case Parse::ModeLineFeed:
            if (byte == kLineFeed) {
                partial_.push_back(byte);
                FinishModeCommand(out);
                return;
            }
            DropPartialFrame("mode digit without its line feed", out);
            TakeCommandByte(byte, out);
            return;
        case Parse::AddressLow:
            partial_.push_back(byte);
            parse_ = Parse::AddressHigh;
            return;
        case Parse::AddressHigh:
            partial_.push_back(byte);
            FinishAddress(out);
            return;
        case Parse::BlockData:
            partial_.push_back(byte);
            // The block frame completes only at exactly 257 bytes; anything after that starts a
            // new command.
            if (partial_.size() == kBlockFrameSize) FinishBlock(out);
            return;
    }
}

void RepeaterSimulator::TakeCommandByte(std::uint8_t byte, std::vector<SimExchange>& out) {
    switch (byte) {
        case kLineFeed: {
            // The opening byte gets no reply and changes no state.
            SimExchange exchange{HostFrameKind::Opening, {byte}, std::nullopt, "no reply", false};
            out.push_back(std::move(exchange));
            return;
        }
        case '7':
        case '6':
        case '5':
            partial_.assign(1, byte);
            parse_ = Parse::ModeLineFeed;
            return;
        case kAddressMark:
            partial_.assign(1, byte);
            parse_ = Parse::AddressLow;
            return;
        case kBlockRequest:
            ServeBlockRequest(out);
            return;
        case kEndCommand:
            EndPass(out);
            return;
        default:
            AddUnexpected(byte, "not a command", out);
            return;
    }
}

// `partial_` is cleared after the move so the next frame starts from an empty buffer. The mode
// changes even when a fault drops the mode ack, because Answer's result is not consulted here.
void RepeaterSimulator::FinishModeCommand(std::vector<SimExchange>& out) {
    SimExchange exchange;
    exchange.frameBytes = std::move(partial_);
    partial_.clear();
    parse_ = Parse::Command;
    address_.reset();
    switch (exchange.frameBytes.front()) {
        case '7':
            exchange.frame = HostFrameKind::ReadMode;
            exchange.note = "read mode";
            mode_ = Mode::Read;
            staging_ = false;
            break;
        case '6':
            exchange.frame = HostFrameKind::ProgramRxMode;
            // A "6" pass always restarts the staged image from zeros.
            exchange.note = "program mode, first pass: a new image starts from zeros";
            mode_ = Mode::ProgramRx;
            staged_.fill(0);
            staging_ = true;
            break;
        default:
            exchange.frame = HostFrameKind::ProgramTxMode;
            exchange.note = "program mode, second pass";
            mode_ = Mode::ProgramTx;
            // Staged blocks from a preceding "6" pass are kept; only a "5" pass with no transfer
            // under way starts from zeros.
            if (!staging_) staged_.fill(0);
            staging_ = true;
            break;
    }
    Answer(exchange, SimReplyKind::ModeAck, {kSimModeAck});
    out.push_back(std::move(exchange));
}

void RepeaterSimulator::FinishAddress(std::vector<SimExchange>& out) {
    SimExchange exchange;
    exchange.frame = HostFrameKind::Address;
    exchange.frameBytes = std::move(partial_);
    partial_.clear();
    parse_ = Parse::Command;
    address_.reset();
    // The block index is little-endian: low byte 0x30 and high byte 0x00 give 48, and high byte
    // 0x01 with low byte 0x00 gives 256.
    const std::size_t index =
        static_cast<std::size_t>(exchange.frameBytes[1] | (exchange.frameBytes[2] << 8));
    if (mode_ == Mode::None) {
        exchange.note = BlockText(index) + " ignored: no mode command yet";
    } else if (index >= kBlockCount) {
        exchange.note = BlockText(index) + " does not exist: NAK";
        Answer(exchange, SimReplyKind::AddressAck, {kSimNak});
    } else if (Answer(exchange, SimReplyKind::AddressAck, {kSimAck})) {
        exchange.note = BlockText(index);
        address_ = index;
        if (mode_ != Mode::Read) parse_ = Parse::BlockData;
    } else {
        exchange.note = BlockText(index) + " not taken: the host did not get its ack";
    }
    out.push_back(std::move(exchange));
}

void RepeaterSimulator::FinishBlock(std::vector<SimExchange>& out) {
    SimExchange exchange;
    exchange.frame = HostFrameKind::Block;
    exchange.frameBytes = std::move(partial_);
    partial_.clear();
    parse_ = Parse::Command;
    // BlockData is entered only after an address is taken, and every path that resets `address_`
    // also leaves BlockData, so the fallback 0 is not reached through Receive.
    const std::size_t index = address_.value_or(0);
    address_.reset();
    // Data and checksum together must sum to 0 modulo 256: for data summing to 0x1234, the
    // checksum must be 0xCC.
    if (PlainSum(exchange.frameBytes.data(), kBlockFrameSize) != 0) {
        exchange.note = BlockText(index) + ": bad checksum, not stored: NAK";
        Answer(exchange, SimReplyKind::BlockAck, {kSimNak});
    } else {
        exchange.note = BlockText(index) + " stored";
        // The flag is cleared before Answer, so only a bad-store hit on this very ack can set it.
        // The block is stored even when another fault drops or changes the ack.
        badStore_ = false;
        Answer(exchange, SimReplyKind::BlockAck, {kSimAck});
        // FinishAddress only takes indices below kBlockCount, so the block lies inside the staged
        // image.
        const auto at = staged_.begin() + static_cast<std::ptrdiff_t>(index * kBlockSize);
        std::copy_n(exchange.frameBytes.begin(), kBlockSize, at);
        // A failing memory cell: the byte after the channel-present bits, or
        // the first byte of a channel block.
        if (badStore_) at[index == 0 ? kPresentMapOffset + 2 : 0] ^= 0x01;
    }
    out.push_back(std::move(exchange));
}

void RepeaterSimulator::ServeBlockRequest(std::vector<SimExchange>& out) {
    SimExchange exchange;
    exchange.frame = HostFrameKind::BlockRequest;
    exchange.frameBytes = {kBlockRequest};
    // `address_` is left in place after serving, so the host can request the same block again
    // after a faulty reply.
    if (mode_ != Mode::Read) {
        exchange.note = "ignored: not in read mode";
    } else if (!address_) {
        exchange.note = "ignored: no address taken";
    } else {
        const std::uint8_t* block = image_.data() + *address_ * kBlockSize;
        std::vector<std::uint8_t> bytes(block, block + kBlockSize);
        bytes.push_back(PlainSum(block, kBlockSize));
        exchange.note = BlockText(*address_);
        Answer(exchange, SimReplyKind::BlockReply, std::move(bytes));
    }
    out.push_back(std::move(exchange));
}

void RepeaterSimulator::EndPass(std::vector<SimExchange>& out) {
    SimExchange exchange;
    exchange.frame = HostFrameKind::EndPass;
    exchange.frameBytes = {kEndCommand};
    // Only the end of a "5" pass commits the staged image. Ending a "6" pass leaves `staging_`
    // set, so the following "5" pass keeps its blocks.
    switch (mode_) {
        case Mode::None:
            exchange.note = "ignored: no pass under way";
            break;
        case Mode::Read:
            exchange.note = "read ended";
            break;
        case Mode::ProgramRx:
            exchange.note = "first program pass ended";
            break;
        case Mode::ProgramTx:
            image_ = staged_;
            staging_ = false;
            ++completedPrograms_;
            exchange.programCompleted = true;
            exchange.note = "program transfer completed: the new image is stored";
            break;
    }
    mode_ = Mode::None;
    address_.reset();
    out.push_back(std::move(exchange));
}

// The parser state and the taken address are reset even when no partial bytes were pending, so a
// broken block frame forces the host back to an address frame.
void RepeaterSimulator::DropPartialFrame(const std::string& why, std::vector<SimExchange>& out) {
    if (!partial_.empty()) {
        SimExchange exchange{HostFrameKind::Unexpected, std::move(partial_), std::nullopt, why,
                             false};
        out.push_back(std::move(exchange));
    }
    partial_.clear();
    parse_ = Parse::Command;
    address_.reset();
}

// Merging looks only at the last entry of the current delivery's output and needs the same reason
// text.
void RepeaterSimulator::AddUnexpected(std::uint8_t byte, const std::string& why,
                                      std::vector<SimExchange>& out) {
    // Runs of stray bytes make one entry, so a trace stays readable.
    if (!out.empty() && out.back().frame == HostFrameKind::Unexpected && out.back().note == why) {
        out.back().frameBytes.push_back(byte);
        return;
    }
    SimExchange exchange{HostFrameKind::Unexpected, {byte}, std::nullopt, why, false};
    out.push_back(std::move(exchange));
}

// Every call counts the reply, even when the rule does not hit. With skip=2 and every=3, the
// positions run -1, 0, 1, 2, 3, so the 5th reply is hit, then the 8th, and so on, until `count`
// hits are reached.
bool RepeaterSimulator::RuleHits(std::size_t ruleIndex) {
    const SimFaultRule& rule = faults_[ruleIndex];
    const int position = ++seen_[ruleIndex] - rule.skip;
    if (position <= 0 || position % std::max(rule.every, 1) != 0) return false;
    if (rule.count != kNoLimit && hits_[ruleIndex] >= rule.count) return false;
    ++hits_[ruleIndex];
    return true;
}

bool RepeaterSimulator::Answer(SimExchange& exchange, SimReplyKind kind,
                               std::vector<std::uint8_t> bytes) {
    // Every rule of this kind counts the reply first, so its counts never depend on the others.
    std::vector<bool> hit(faults_.size(), false);
    for (std::size_t i = 0; i < faults_.size(); ++i) {
        if ((faults_[i].kinds & KindBit(kind)) != 0) hit[i] = RuleHits(i);
    }

    // The unchanged `bytes` are kept so the result can be compared with them at the end.
    SimReply reply;
    reply.kind = kind;
    reply.bytes = bytes;
    bool dropped = false;
    const bool isBlockReply = bytes.size() == kBlockFrameSize;
    for (const SimFault fault : kFaultOrder) {
        // Rules with the same fault apply in the order they were given. For split, the larger
        // piece count wins but the gap comes from the last hitting rule; slow delays add up.
        for (std::size_t i = 0; i < faults_.size(); ++i) {
            const SimFaultRule& rule = faults_[i];
            if (!hit[i] || rule.fault != fault) continue;
            exchange.note += std::string(" [fault: ") + FaultName(fault) + "]";
            switch (fault) {
                case SimFault::NoReply:
                    dropped = true;
                    break;
                case SimFault::WrongAck:
                    // The default wrong byte is the complement of the original first byte, so 0xAA
                    // becomes 0x55.
                    reply.bytes.assign(1, rule.wrongByte >= 0
                                              ? static_cast<std::uint8_t>(rule.wrongByte)
                                              : static_cast<std::uint8_t>(~bytes.front()));
                    break;
                case SimFault::DoubleAck:
                    reply.bytes.push_back(reply.bytes.front());
                    break;
                case SimFault::AllFF:
                    if (isBlockReply) {
                        std::fill_n(reply.bytes.begin(), kBlockSize, std::uint8_t{0xFF});
                        // The new checksum is the plain sum of 256 bytes of 0xFF, which is 0xFF00,
                        // leaving 0x00.
                        reply.bytes[kBlockSize] = PlainSum(reply.bytes.data(), kBlockSize);
                    }
                    break;
                case SimFault::BadChecksum:
                    // An unsigned byte checksum of 0xFF wraps to 0x00.
                    if (isBlockReply) ++reply.bytes[kBlockSize];
                    break;
                case SimFault::Overlong:
                    reply.bytes.insert(reply.bytes.end(),
                                       static_cast<std::size_t>(std::max(rule.extraBytes, 0)),
                                       std::uint8_t{0});
                    break;
                case SimFault::Split:
                    reply.pieces = std::max(reply.pieces, rule.pieces);
                    reply.pieceGap = Scaled(std::chrono::milliseconds(rule.gapMs));
                    break;
                case SimFault::Slow:
                    reply.delay += Scaled(std::chrono::milliseconds(rule.delayMs));
                    break;
                case SimFault::BadStore:
                    // FinishBlock reads this flag after Answer returns and flips one bit in the
                    // stored block.
                    badStore_ = true;
                    break;
            }
        }
    }
    // A dropped reply sets no reply in the exchange and leaves `busyUntil_` unchanged, so the
    // repeater keeps listening.
    if (dropped) return false;
    const auto gaps = static_cast<int>(PieceSizes(reply.bytes.size(), reply.pieces).size()) - 1;
    // For example, at `now_` 100 ms with a 1000 ms delay and three pieces 50 ms apart, the reply
    // has gone out at 100 + 1000 + 2 × 50 = 1200 ms.
    busyUntil_ = now_ + reply.delay + reply.pieceGap * std::max(gaps, 0);
    // Split, slow and bad-store leave the bytes equal and so count as intact, while wrong-ack,
    // double-ack and overlong do not.
    const bool intact = reply.bytes == bytes;
    exchange.reply = std::move(reply);
    return intact;
}

}  // namespace kvr
