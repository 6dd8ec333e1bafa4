/*
 * Classifies traced bytes by following the conversation. HostFrame notes the block an address
 * frame names and whether a block frame or a block request went out. RepeaterBytes places each
 * reply byte by its running offset across pieces. Block data then waits for a verdict from the
 * host's next frame. One reader must get every call in conversation order, since the current
 * block, the due reply and the pending block carry over between calls.
 */
#include "link/diagnostics/TraceFrameReader.h"

#include "image/RepeaterImage.h"
#include "link/transfer/RepeaterLink.h"

namespace kvr {

// Offset kBlockSize, just past the data, is the checksum; only block 0, the header, has password
// bytes and a password checksum.
TracedByte TraceFrameReader::BlockByte(std::size_t offset) const {
    const bool header = block_ == 0;
    if (offset == kBlockSize) return header ? TracedByte::PasswordChecksum : TracedByte::Checksum;
    if (header && offset >= kPasswordOffset && offset < kPasswordOffset + kPasswordLength)
        return TracedByte::Password;
    return TracedByte::Data;
}

TracedBytes TraceFrameReader::HostFrame(const Bytes& frame) {
    TracedBytes traced;
    traced.bytes.assign(frame.size(), TracedByte::Protocol);
    // Any host frame ends a reply that was due, so repeater bytes after it count as protocol until
    // the next request.
    replyDue_ = false;
    const bool address = frame.size() == 3 && frame[0] == RepeaterLink::kAddressByte;
    if (address) block_ = static_cast<std::uint16_t>(frame[1] | (frame[2] << 8));
    if (blockPending_) {
        // The link asks for a block again through its address, and only then.
        traced.earlierBlock =
            address && block_ == pendingBlock_ ? BlockVerdict::Failed : BlockVerdict::Accepted;
        blockPending_ = false;
    }
    if (frame.size() == RepeaterLink::kReplySize) {
        for (std::size_t i = 0; i < frame.size(); ++i) traced.bytes[i] = BlockByte(i);
        traced.blockData = true;
        blockPending_ = true;
        pendingBlock_ = block_;
    } else if (frame.size() == 1 && frame[0] == RepeaterLink::kRequestByte) {
        replyDue_ = true;
        replyOffset_ = 0;
        blockPending_ = true;
        pendingBlock_ = block_;
    }
    return traced;
}

TracedBytes TraceFrameReader::RepeaterBytes(const Bytes& bytes) {
    TracedBytes traced;
    traced.bytes.assign(bytes.size(), TracedByte::Protocol);
    if (!replyDue_) return traced;
    traced.blockData = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Bytes beyond a whole reply make it overlong, which the link refuses.
        traced.bytes[i] =
            replyOffset_ < RepeaterLink::kReplySize ? BlockByte(replyOffset_) : TracedByte::Data;
        ++replyOffset_;
    }
    // After an overlong piece no block waits, so the host's next frame gives no verdict; later
    // pieces of the same reply fail again, as replyOffset_ keeps growing.
    if (replyOffset_ > RepeaterLink::kReplySize) {
        traced.blockFailed = true;
        blockPending_ = false;
    }
    return traced;
}

}  // namespace kvr
