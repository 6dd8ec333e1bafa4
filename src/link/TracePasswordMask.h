#pragma once
// Finds the password bytes in a traced conversation. The header block carries
// the password, only scrambled, both in the block frame that programs it and
// in the block reply that reads it; a trace meant for a bug report must not
// give it away.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/SerialPort.h"

namespace kvr {

class TracePasswordMask {
  public:
    // One frame from the host, whole. The result marks each byte to hide.
    std::vector<bool> HostFrame(const Bytes& frame);
    // Bytes from the repeater, in the pieces they arrive in.
    std::vector<bool> RepeaterBytes(const Bytes& bytes);

  private:
    static bool IsPasswordByte(std::size_t offset);

    std::uint16_t block_ = 0;
    bool headerReplyDue_ = false;  // a read asked for the header block
    std::size_t replyOffset_ = 0;
};

}  // namespace kvr
