/*
 * Builds and reads the clipboard forms of a copied channel or user. The exact form encodes the
 * channel alone, as channel 1 of a fresh system, through the image codec. It keeps a 12-byte
 * header plus that channel's area of the image. Parsing rebuilds an image around the area, marks
 * the channel present and decodes it back, checking every header byte first. The plain-text forms
 * cut the channel's lines out of the CSV export of a one-channel system.
 */
#include "app/ClipboardContent.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "image/BitFunctions.h"
#include "image/ImageCodec.h"
#include "image/RepeaterImage.h"
#include "model/ExportBuilder.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

namespace Header {                       // 12 bytes before the channel area
constexpr char Signature[] = "KVRCOPY";  // bytes 0..6
// SignatureLength leaves out the string's terminating NUL. Bytes 0..6 hold the letters only, and
// Version follows at 7.
constexpr std::size_t SignatureLength = 7, Version = 7, Kind = 8, Slot = 9, ModelIndex = 10;
constexpr std::size_t Size = 12;  // byte 11 is reserved, always 0
}  // namespace Header

// ParseExactForm refuses any other version byte.
constexpr std::uint8_t kVersion = 1;
constexpr std::uint8_t kChannelKind = 'C', kUserKind = 'U';
// The slot byte of a channel copy. A user copy holds its slot there instead, from 0 up to
// kSlotCount - 1.
constexpr std::uint8_t kNoSlot = 0xFF;
// Every exact form is exactly this long: 12 + 768 = 780 bytes.
constexpr std::size_t kExactFormSize = Header::Size + kChannelAreaSize;
// Read from the encoded image into the header, and written back into the rebuilt image before
// decoding.
constexpr std::size_t kModelIndexInImage = 11;

std::string ExactForm(const RepeaterSystem& system, int channel, std::uint8_t kind,
                      std::uint8_t slot) {
    // The channel alone, as channel 1 of an image of the source's model.
    RepeaterSystem single;
    // Reset first, then the source's model is set, so the encode uses that model.
    single.Reset();
    single.SetField(SystemField::Model, system.Model());
    single.SetChannel(0, system.Channel(channel));
    RepeaterImage image{};
    EncodeImage(single, image);

    std::string bytes(Header::Size, '\0');
    std::copy_n(Header::Signature, Header::SignatureLength, bytes.begin());
    bytes[Header::Version] = static_cast<char>(kVersion);
    bytes[Header::Kind] = static_cast<char>(kind);
    bytes[Header::Slot] = static_cast<char>(slot);
    bytes[Header::ModelIndex] = static_cast<char>(image[kModelIndexInImage]);
    // Only the first channel's area is kept; the rest of the encoded image is dropped.
    const auto area = image.begin() + static_cast<std::ptrdiff_t>(ChannelAreaOffset(0));
    bytes.append(area, area + static_cast<std::ptrdiff_t>(kChannelAreaSize));
    return bytes;
}

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // Splits on CR LF only. Example: "a\r\n" gives just "a", since the loop stops at the end.
        // "a\r\n\r\n" gives "a" and one empty line.
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The export of `channel` alone: title, values, an empty line, then the user
// title and the users when there are any; trailing empty lines dropped.
std::vector<std::string> ExportLinesOf(const RepeaterChannel& channel) {
    RepeaterSystem single;
    single.Reset();
    single.SetChannel(0, channel);
    std::vector<std::string> lines = CrLfLines(BuildExport(single, true));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string JoinedCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

ParsedClipboard Refused(std::string error) {
    ParsedClipboard parsed;
    parsed.error = std::move(error);
    return parsed;
}

}  // namespace

std::string ExactFormOfChannel(const RepeaterSystem& system, int channel) {
    return ExactForm(system, channel, kChannelKind, kNoSlot);
}

std::string ExactFormOfUser(const RepeaterSystem& system, int channel, int slot) {
    system.User(channel, slot);  // an out-of-range slot throws here, not later
    return ExactForm(system, channel, kUserKind, static_cast<std::uint8_t>(slot));
}

std::string PlainTextOfChannel(const RepeaterSystem& system, int channel) {
    return JoinedCrLf(ExportLinesOf(system.Channel(channel)));
}

std::string PlainTextOfUser(const RepeaterSystem& system, int channel, int slot) {
    // The user alone in its channel: its title line and value line follow the
    // channel's two lines and the empty line.
    RepeaterChannel alone = system.Channel(channel);
    // Every other slot is reset, so the export lists only this user.
    for (int other = 0; other < RepeaterUser::kSlotCount; ++other)
        if (other != slot) alone.ResetUser(other);
    alone.SetUser(slot, system.User(channel, slot));
    const std::vector<std::string> lines = ExportLinesOf(alone);
    // Expected lines are the channel title, the values, an empty line, the user title and the user
    // line. Fewer than 5 gives empty text.
    if (lines.size() < 5) return "";
    return JoinedCrLf({lines.begin() + 3, lines.end()});
}

ParsedClipboard ParseExactForm(const std::string& bytes) {
    constexpr const char* kNotOurs = "The clipboard does not hold a channel or user copied here.";
    // Empty input is tested first so it gets its own message rather than the size refusal.
    if (bytes.empty()) return Refused("The clipboard holds nothing to paste.");
    // The exact size is checked before any byte is read, so every later byteAt is in range.
    if (bytes.size() != kExactFormSize ||
        !std::equal(Header::Signature, Header::Signature + Header::SignatureLength, bytes.begin()))
        return Refused(kNotOurs);
    const auto byteAt = [&bytes](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    if (byteAt(Header::Version) != kVersion)
        return Refused("The clipboard holds a copy from another version of this program.");
    const std::uint8_t kind = byteAt(Header::Kind);
    const std::uint8_t slot = byteAt(Header::Slot);
    // Kind and slot must agree: 'C' with kNoSlot, or 'U' with a slot below kSlotCount.
    const bool isChannel = kind == kChannelKind && slot == kNoSlot;
    const bool isUser = kind == kUserKind && slot < RepeaterUser::kSlotCount;
    // The reserved last header byte must be 0.
    if ((!isChannel && !isUser) || byteAt(Header::Size - 1) != 0) return Refused(kNotOurs);
    const ModelRow* model = FindModelByImageIndex(byteAt(Header::ModelIndex));
    if (model == nullptr) return Refused("The copied channel names no known model.");

    RepeaterImage image{};
    image[kModelIndexInImage] = byteAt(Header::ModelIndex);
    // Sets bit 0 of the present map, for the one channel whose area is copied in.
    SetBit(0, image.data() + kPresentMapOffset);
    std::transform(bytes.begin() + static_cast<std::ptrdiff_t>(Header::Size), bytes.end(),
                   image.begin() + static_cast<std::ptrdiff_t>(ChannelAreaOffset(0)),
                   [](char c) { return static_cast<std::uint8_t>(c); });
    RepeaterSystem decoded;
    // Reset before decoding, as the encode side does for its system.
    decoded.Reset();
    DecodeImage(decoded, image);

    ParsedClipboard parsed;
    parsed.content.kind = isChannel ? CopiedKind::Channel : CopiedKind::User;
    // The paste rules receive the model's stored word, not the image index.
    parsed.content.sourceModel = model->storedWord;
    parsed.content.channel = decoded.Channel(0);
    parsed.content.slot = isChannel ? -1 : slot;
    // The empty checks run on the decoded channel, so an area that decodes to nothing in use is
    // refused.
    if (parsed.content.channel.IsEmpty()) return Refused("The copied channel is empty.");
    if (isUser && parsed.content.User().IsEmpty()) return Refused("The copied user slot is empty.");
    parsed.ok = true;
    return parsed;
}

}  // namespace kvr
