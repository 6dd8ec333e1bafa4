#pragma once
// Follows a traced conversation with a repeater frame by frame and tells what
// each byte is: the protocol's own (commands, addresses, acknowledgements) or
// a block's data and checksum, the header's password bytes among them. A trace
// shown or kept hides bytes by what they are.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/transfer/SerialPort.h"

namespace kvr {

enum class TracedByte : std::uint8_t {
    Protocol,          // a command, an address, an acknowledgement, anything else
    Data,              // a byte of a block's configuration
    Checksum,          // a block's checksum
    Password,          // one of the header block's password bytes
    PasswordChecksum,  // the checksum of the header block, which sums the password too
};

// What a block frame or a block reply came to: the host's next frame says it.
enum class BlockVerdict {
    None,      // no block frame or reply was waiting for its verdict
    Accepted,  // the host went on
    Failed,    // the host asked for the same block again
};

struct TracedBytes {
    std::vector<TracedByte> bytes;  // one for each byte
    // A block frame, or a piece of a block reply: its verdict comes later...
    bool blockData = false;
    // ...or at once: a reply that ran overlong, which the link refuses.
    bool blockFailed = false;
    // The verdict on the block data traced before this, when this decided it.
    BlockVerdict earlierBlock = BlockVerdict::None;
};

class TraceFrameReader {
  public:
    // One frame from the host, whole.
    TracedBytes HostFrame(const Bytes& frame);
    // Bytes from the repeater, in the pieces they arrive in.
    TracedBytes RepeaterBytes(const Bytes& bytes);

    // Password or the checksum over it: hidden wherever a trace goes.
    static bool IsPasswordByte(TracedByte byte) {
        return byte == TracedByte::Password || byte == TracedByte::PasswordChecksum;
    }

  private:
    TracedByte BlockByte(std::size_t offset) const;

    std::uint16_t block_ = 0;  // named by the last address frame
    bool replyDue_ = false;    // a block request awaits its reply
    std::size_t replyOffset_ = 0;
    bool blockPending_ = false;  // block data awaits its verdict
    std::uint16_t pendingBlock_ = 0;
};

}  // namespace kvr
