#pragma once
// Line faults that the simulated repeater can put into its replies, so that every
// recovery path of the host can be exercised on demand and a bounded number of times.

#include <string>
#include <vector>

namespace kvr {

// The replies a repeater gives, one per host frame that awaits a reply.
enum class SimReplyKind { ModeAck, AddressAck, BlockAck, BlockReply };

// Listed in the order in which they are applied when several hit the same reply.
enum class SimFault {
    NoReply,      // the reply is never sent
    WrongAck,     // the acknowledgement byte is replaced by another byte
    DoubleAck,    // the acknowledgement byte goes out twice in one write
    AllFF,        // the 256 data bytes are 0xFF, with their (matching) plain sum 0x00
    BadChecksum,  // the block reply's checksum is one too high
    Overlong,     // extra 0x00 bytes follow the 257-byte block reply
    Split,        // the reply goes out in several writes with a gap between them
    Slow,         // the reply goes out only after a delay
    BadStore,     // the block is acknowledged, but stored with one byte changed
};

constexpr int kNoLimit = -1;

// One fault and the replies it hits. A rule looks at every reply of its kinds in
// turn: it lets the first `skip` pass, then hits every `every`-th one after them,
// until it has hit `count` replies. Every rule counts every reply of its kinds,
// whether or not another rule also changed it.
struct SimFaultRule {
    SimFault fault = SimFault::NoReply;
    unsigned kinds = 0;  // bit mask: KindBit(kind)
    int skip = 0;
    int every = 1;
    int count = kNoLimit;
    int delayMs = 1000;  // Slow
    int pieces = 3;      // Split
    int gapMs = 50;      // Split: pause between two writes
    int extraBytes = 1;  // Overlong
    int wrongByte = -1;  // WrongAck; -1: the complement of the right byte (0x55 <-> 0xAA)
};

constexpr unsigned KindBit(SimReplyKind kind) {
    return 1u << static_cast<unsigned>(kind);
}

const char* FaultName(SimFault fault);
const char* ReplyKindName(SimReplyKind kind);

// Parses "NAME[,key=value...]", e.g. "no-reply,on=mode-ack,count=2" (the option
// syntax is described by FaultRuleSyntax). Throws std::invalid_argument with a
// one-line reason.
SimFaultRule ParseFaultRule(const std::string& text);

// The help text for fault rules, for the command line.
std::string FaultRuleSyntax();

}  // namespace kvr
