/*
 * Marks which traced bytes belong to the password. The host's three-byte address frames say which
 * block is current. While that is block 0, a reply-sized frame from the host is masked at the
 * password offsets, and a one-byte request arms masking of the repeater's reply, which is counted
 * across the pieces it arrives in.
 */
#include "link/TracePasswordMask.h"

#include "link/RepeaterLink.h"

namespace kvr {

bool TracePasswordMask::IsPasswordByte(std::size_t offset) {
    return offset >= kPasswordOffset && offset < kPasswordOffset + kPasswordLength;
}

std::vector<bool> TracePasswordMask::HostFrame(const Bytes& frame) {
    std::vector<bool> hidden(frame.size(), false);
    // Any host frame ends a pending header reply, so a later reply is never masked by mistake.
    headerReplyDue_ = false;
    if (frame.size() == 3 && frame[0] == RepeaterLink::kAddressByte) {
        block_ = static_cast<std::uint16_t>(frame[1] | (frame[2] << 8));
    } else if (frame.size() == RepeaterLink::kReplySize && block_ == 0) {
        for (std::size_t i = 0; i < frame.size(); ++i) hidden[i] = IsPasswordByte(i);
    } else if (frame.size() == 1 && frame[0] == RepeaterLink::kRequestByte && block_ == 0) {
        headerReplyDue_ = true;
        replyOffset_ = 0;
    }
    return hidden;
}

std::vector<bool> TracePasswordMask::RepeaterBytes(const Bytes& bytes) {
    std::vector<bool> hidden(bytes.size(), false);
    if (!headerReplyDue_) return hidden;
    // replyOffset_ carries over between calls: pieces of 40 and 30 bytes are checked at offsets
    // 0-39, then 40-69.
    for (std::size_t i = 0; i < bytes.size() && replyOffset_ < RepeaterLink::kReplySize; ++i)
        hidden[i] = IsPasswordByte(replyOffset_++);
    if (replyOffset_ >= RepeaterLink::kReplySize) headerReplyDue_ = false;
    return hidden;
}

}  // namespace kvr
