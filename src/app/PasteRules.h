#pragma once
// A copied channel or user pasted into a configuration through the editors'
// own rules: what the editor would refuse, a paste refuses with its message.

#include <string>

#include "app/ClipboardContent.h"
#include "model/RepeaterSystem.h"

namespace kvr {

struct PasteResult {
    RepeaterSystem system;  // the configuration after the paste; the one given when refused
    std::string refusal;    // the editors' message, empty when the paste was made
    bool Applied() const { return refusal.empty(); }
};

// Whether pasting would replace something, so the window asks first: a
// channel in use, or a user slot in use.
bool ChannelPasteTargetInUse(const RepeaterSystem& system, int channel);
bool UserPasteTargetInUse(const RepeaterSystem& system, int channel, int slot);

// Replaces channel `channel` with the copied channel and its 24 slots. The
// channel's frequencies and other columns pass the channel editor's checks
// for the target's model, which may differ from the source's, and each user in
// use the user editor's checks; a refused user is named by its slot.
PasteResult PasteChannel(const RepeaterSystem& system, int channel,
                         const ClipboardContent& content);

// Puts the copied user into `slot` of the channel in use `channel`, as the
// user edit command stores it: the user editor's checks, one user only on a
// DCS decoding channel, no DCS receive on a CTCSS decoding channel shared
// with others, and the channel's decode fields following the user.
PasteResult PasteUser(const RepeaterSystem& system, int channel, int slot,
                      const ClipboardContent& content);

}  // namespace kvr
