/*
 * Feeds each frame or piece to its own TraceFrameReader, whose state must follow the whole
 * conversation, and turns the byte kinds into a mask true only for password bytes and the header
 * checksum.
 */
#include "link/diagnostics/TracePasswordMask.h"

namespace kvr {

std::vector<bool> TracePasswordMask::PasswordBytes(const TracedBytes& traced) {
    std::vector<bool> hidden(traced.bytes.size(), false);
    for (std::size_t i = 0; i < hidden.size(); ++i)
        hidden[i] = TraceFrameReader::IsPasswordByte(traced.bytes[i]);
    return hidden;
}

std::vector<bool> TracePasswordMask::HostFrame(const Bytes& frame) {
    return PasswordBytes(reader_.HostFrame(frame));
}

std::vector<bool> TracePasswordMask::RepeaterBytes(const Bytes& bytes) {
    return PasswordBytes(reader_.RepeaterBytes(bytes));
}

}  // namespace kvr
