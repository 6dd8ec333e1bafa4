#pragma once
// Finds the password bytes in a traced conversation. The header block carries
// the password, only scrambled, both in the block frame that programs it and
// in the block reply that reads it; a trace meant for a bug report must not
// give it away. The block's checksum is hidden with it: the other bytes and
// the checksum would give the password bytes' sum, and so a short password.

#include <vector>

#include "link/diagnostics/TraceFrameReader.h"
#include "link/transfer/SerialPort.h"

namespace kvr {

class TracePasswordMask {
  public:
    // One frame from the host, whole. The result marks each byte to hide.
    std::vector<bool> HostFrame(const Bytes& frame);
    // Bytes from the repeater, in the pieces they arrive in.
    std::vector<bool> RepeaterBytes(const Bytes& bytes);

  private:
    static std::vector<bool> PasswordBytes(const TracedBytes& traced);

    TraceFrameReader reader_;
};

}  // namespace kvr
