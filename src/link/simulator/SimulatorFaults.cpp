/*
 * Turns command-line fault rules of the form "NAME[,key=value...]" into SimFaultRule values. A
 * name table supplies each fault's spelling and the reply kinds it may touch, which are also its
 * default mask. ParseFaultRule looks up the name, then hands each comma-separated setting to
 * ApplyKey, which checks the value's range and that the key belongs to that fault. Every error
 * goes through Fail as a std::invalid_argument carrying a one-line reason.
 */
#include "link/simulator/SimulatorFaults.h"

#include <cstdint>
#include <stdexcept>

namespace kvr {

namespace {

// Masks of KindBit values; `kAnyKind` holds all four reply kinds.
constexpr unsigned kAckKinds = KindBit(SimReplyKind::ModeAck) | KindBit(SimReplyKind::AddressAck) |
                               KindBit(SimReplyKind::BlockAck);
constexpr unsigned kBlockReplyKind = KindBit(SimReplyKind::BlockReply);
constexpr unsigned kAnyKind = kAckKinds | kBlockReplyKind;
constexpr unsigned kBlockAckKind = KindBit(SimReplyKind::BlockAck);

struct FaultRow {
    SimFault fault;
    const char* name;
    unsigned allowedKinds;  // also the default when "on=" is not given
};

// FindFault and FaultName search this table in order; the strings are the spellings accepted on
// the command line.
const FaultRow kFaultRows[] = {
    {SimFault::NoReply, "no-reply", kAnyKind},
    {SimFault::WrongAck, "wrong-ack", kAckKinds},
    {SimFault::DoubleAck, "double-ack", kAckKinds},
    {SimFault::AllFF, "all-ff", kBlockReplyKind},
    {SimFault::BadChecksum, "bad-checksum", kBlockReplyKind},
    {SimFault::Overlong, "overlong", kBlockReplyKind},
    {SimFault::Split, "split", kAnyKind},
    {SimFault::Slow, "slow", kAnyKind},
    {SimFault::BadStore, "bad-store", kBlockAckKind},
};

struct KindRow {
    const char* name;
    unsigned kinds;
};

// "acks" and "any" name unions of kinds, so "acks+block-reply" gives the same mask as "any".
const KindRow kKindRows[] = {
    {"mode-ack", KindBit(SimReplyKind::ModeAck)},
    {"address-ack", KindBit(SimReplyKind::AddressAck)},
    {"block-ack", KindBit(SimReplyKind::BlockAck)},
    {"block-reply", kBlockReplyKind},
    {"acks", kAckKinds},
    {"any", kAnyKind},
};

// Being [[noreturn]] lets FindFault end on a call to Fail without a return statement.
[[noreturn]] void Fail(const std::string& reason) {
    throw std::invalid_argument(reason);
}

// Names must match exactly, including case, so an empty name such as in ",skip=1" fails.
const FaultRow& FindFault(const std::string& name) {
    for (const FaultRow& row : kFaultRows) {
        if (name == row.name) return row;
    }
    Fail("unknown fault '" + name +
         "' (no-reply, wrong-ack, double-ack, all-ff, bad-checksum, overlong, split, slow, "
         "bad-store)");
}

// Splits on '+' and ORs the masks together: "mode-ack+block-reply" gives bits 1 and 8, which is 9.
// Because the loop also runs when `start` equals the length, a trailing '+' produces an empty
// name, which fails, as does an empty text.
unsigned ParseKinds(const std::string& text) {
    unsigned kinds = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t plus = text.find('+', start);
        const std::string name =
            text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        bool known = false;
        for (const KindRow& row : kKindRows) {
            if (name == row.name) {
                kinds |= row.kinds;
                known = true;
            }
        }
        if (!known) {
            Fail("unknown reply kind '" + name +
                 "' (mode-ack, address-ack, block-ack, block-reply, acks, any)");
        }
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return kinds;
}

// A whole decimal number, or hexadecimal with "0x", within [low, high].
int ParseNumber(const std::string& key, const std::string& text, int low, int high) {
    // A bare "0x" is not treated as hex: 'x' then fails as a decimal digit.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    // Nine hex digits overflow 32 bits: a long is that narrow on Windows.
    std::int64_t value = 0;
    // Nine digits at most keep even 0xFFFFFFFFF inside 64 bits. A sign, a space or any other
    // character clears `ok`, and "0x1F" yields 31.
    bool ok = !digits.empty() && digits.size() <= 9;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) ok = false;
        value = value * (hex ? 16 : 10) + digit;
    }
    if (!ok || value < low || value > high) {
        Fail(key + "=" + text + ": expected a number from " + std::to_string(low) + " to " +
             std::to_string(high));
    }
    return static_cast<int>(value);
}

// The rule's fault is set before any key is applied, so for example "slow,gap=5" fails because gap
// belongs to split.
void RequireFault(const std::string& key, const SimFaultRule& rule, SimFault fault) {
    if (rule.fault != fault) {
        Fail(key + "= applies to " + std::string(FaultName(fault)) + " only, not to " +
             FaultName(rule.fault));
    }
}

void ApplyKey(SimFaultRule& rule, const FaultRow& row, const std::string& key,
              const std::string& value) {
    // "on" replaces the default mask rather than adding to it, and must stay within the kinds the
    // fault fits. For example, "wrong-ack,on=block-reply" fails as acknowledgements only; faults
    // that fit any kind never fail here.
    if (key == "on") {
        rule.kinds = ParseKinds(value);
        if ((rule.kinds & ~row.allowedKinds) != 0) {
            Fail(std::string(row.name) +
                 (row.allowedKinds == kBlockReplyKind ? " applies to block-reply only"
                  : row.allowedKinds == kBlockAckKind ? " applies to block-ack only"
                                                      : " applies to acknowledgements only"));
        }
    } else if (key == "skip") {
        // A key given twice keeps its last value. Because count must be at least 1, kNoLimit comes
        // only from the default.
        rule.skip = ParseNumber(key, value, 0, 1000000);
    } else if (key == "every") {
        rule.every = ParseNumber(key, value, 1, 1000000);
    } else if (key == "count") {
        rule.count = ParseNumber(key, value, 1, 1000000);
    } else if (key == "ms") {
        RequireFault(key, rule, SimFault::Slow);
        rule.delayMs = ParseNumber(key, value, 0, 600000);
    } else if (key == "pieces") {
        RequireFault(key, rule, SimFault::Split);
        rule.pieces = ParseNumber(key, value, 2, 300);
    } else if (key == "gap") {
        RequireFault(key, rule, SimFault::Split);
        rule.gapMs = ParseNumber(key, value, 0, 60000);
    } else if (key == "extra") {
        RequireFault(key, rule, SimFault::Overlong);
        rule.extraBytes = ParseNumber(key, value, 1, 4096);
    } else if (key == "byte") {
        RequireFault(key, rule, SimFault::WrongAck);
        rule.wrongByte = ParseNumber(key, value, 0, 255);
    } else {
        Fail("unknown fault setting '" + key +
             "' (on, skip, every, count, ms, pieces, gap, extra, byte)");
    }
}

}  // namespace

// Values not found in the table yield "?".
const char* FaultName(SimFault fault) {
    for (const FaultRow& row : kFaultRows) {
        if (row.fault == fault) return row.name;
    }
    return "?";
}

const char* ReplyKindName(SimReplyKind kind) {
    switch (kind) {
        case SimReplyKind::ModeAck:
            return "mode ack";
        case SimReplyKind::AddressAck:
            return "address ack";
        case SimReplyKind::BlockAck:
            return "block ack";
        case SimReplyKind::BlockReply:
            return "block reply";
    }
    return "?";
}

// Without a comma, `find` returns npos, so the whole text is the name and the settings loop does
// not run. A trailing comma yields an empty setting, which fails for lacking '='. An empty value,
// as in "skip=", fails in ParseNumber.
SimFaultRule ParseFaultRule(const std::string& text) {
    const std::size_t comma = text.find(',');
    const FaultRow& row = FindFault(text.substr(0, comma));
    SimFaultRule rule;
    rule.fault = row.fault;
    rule.kinds = row.allowedKinds;
    std::size_t start = comma;
    while (start != std::string::npos) {
        const std::size_t next = text.find(',', start + 1);
        const std::string setting = text.substr(
            start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        const std::size_t equals = setting.find('=');
        if (equals == std::string::npos) Fail("fault setting '" + setting + "' needs key=value");
        ApplyKey(rule, row, setting.substr(0, equals), setting.substr(equals + 1));
        start = next;
    }
    return rule;
}

// The defaults quoted here match the initialisers of SimFaultRule: 1000 ms, 3 pieces, 50 ms and 1
// extra byte.
std::string FaultRuleSyntax() {
    return "A fault RULE is NAME[,key=value...]. Names:\n"
           "  no-reply       the reply is not sent (any reply kind)\n"
           "  wrong-ack      the acknowledgement is another byte; byte=N (default:\n"
           "                 the complement, 0x55 <-> 0xAA)\n"
           "  double-ack     the acknowledgement is sent twice in one write\n"
           "  all-ff         block reply of 256 x 0xFF with its matching sum 0x00\n"
           "  bad-checksum   block reply whose checksum is one too high\n"
           "  overlong       block reply followed by extra=N bytes of 0x00 (default 1)\n"
           "  split          the reply in pieces=N writes (default 3), gap=MS apart\n"
           "                 (default 50)\n"
           "  slow           the reply waits ms=N milliseconds first (default 1000)\n"
           "  bad-store      a block written is acknowledged but kept with one byte\n"
           "                 changed (block-ack only), as a failing memory would\n"
           "Settings every rule takes:\n"
           "  on=KIND[+KIND...]  the replies it may hit: mode-ack, address-ack,\n"
           "                     block-ack, block-reply, acks, any (default: every\n"
           "                     kind the fault fits)\n"
           "  skip=N    let the first N replies of those kinds pass (default 0)\n"
           "  every=N   then hit every Nth of them (default 1: each one)\n"
           "  count=N   hit at most N replies, then behave (default: no limit)\n"
           "Example: no-reply,on=mode-ack,count=2 drops the first two mode acks.\n";
}

}  // namespace kvr
