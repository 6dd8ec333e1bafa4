#pragma once
// A copied channel (with its 24 user slots) or user as the clipboard carries
// it: an exact byte form under our own MIME type, for pasting into this or
// another running program, and the export's CSV lines for other programs.

#include <string>

#include "model/RepeaterSystem.h"

namespace kvr {

constexpr const char* kClipboardMimeType = "application/x-kvr-repeater-copy";

enum class CopiedKind { Channel, User };

// What a paste works with: the copied channel as its source held it, and for
// a user the slot it came from in that channel.
struct ClipboardContent {
    CopiedKind kind = CopiedKind::Channel;
    std::string sourceModel;  // the model whose frequency bands the channel was built for
    RepeaterChannel channel;
    int slot = -1;  // the copied user's slot for CopiedKind::User, else -1

    const RepeaterUser& User() const { return channel.User(slot); }
};

// The exact forms: a 12-byte header (signature, version, what it is, the
// user's slot, the source model's image index) and the channel's 768-byte
// area of the repeater image. A user travels with its channel, whose record
// holds the user-defined DCS codes the user may refer to. Copy is offered
// for a channel or user in use: the form of an empty one reads back refused.
// Throws FrequencyTextError, as saving does, for a frequency text that is no
// number.
std::string ExactFormOfChannel(const RepeaterSystem& system, int channel);
std::string ExactFormOfUser(const RepeaterSystem& system, int channel, int slot);

// The plain-text forms: the channel's lines of the CSV export (its title and
// value lines, the user title line and its users), or the user title line
// and the user's line. CR LF line ends, as the export has.
std::string PlainTextOfChannel(const RepeaterSystem& system, int channel);
std::string PlainTextOfUser(const RepeaterSystem& system, int channel, int slot);

struct ParsedClipboard {
    bool ok = false;
    ClipboardContent content;  // valid when ok
    std::string error;         // why the bytes were refused
};

// Reads an exact form. Anything can arrive under our MIME type, so every byte
// is checked before it is used; no bytes, a wrong size, signature, version,
// kind, slot or model, an empty channel or an empty user slot is refused with
// a reason the operator is shown.
ParsedClipboard ParseExactForm(const std::string& bytes);

}  // namespace kvr
