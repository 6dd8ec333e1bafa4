#pragma once
// The one way a user goes into a slot of a channel in use, whether the user
// editor's OK, an imported user line or a pasted user brings it: a new user on
// a channel that decodes DCS is refused before anything else; the edit starts
// from what the user editor is handed for the slot; a DCS code of the
// operator's own the channel would not keep is refused; then the slot holds
// the user and the channel's decode fields follow it.

#include <functional>
#include <optional>

#include "editors/UserCheck.h"
#include "model/RepeaterChannel.h"

namespace kvr {

// What the edit of a slot starts from, and what storing will check.
struct UserSlotStart {
    RepeaterUser handed;  // the slot's user with the channel's own codes, or the empty slot
    bool isNew = false;   // the slot is empty
    bool receiveDcsOffered = true;  // the user editor shows the receive DCS choice
    // What storing refuses in an edited user, for an edit that can still be
    // corrected (the editor's OK); storing checks again either way.
    std::function<UserCheck(const RepeaterUser&)> check;
};

// The user to store, made from the start; nothing when the edit ends without
// one (cancelled, refused, or left as handed).
using UserSlotEdit = std::function<std::optional<RepeaterUser>(const UserSlotStart&)>;

enum class UserStoreOutcome {
    Stored,          // the slot holds the user; the decode fields follow it
    NewUserRefused,  // a channel decoding DCS takes one user only; no edit ran
    NotEdited,       // the edit gave no user
    Refused,         // the channel would not keep the user's own code (see `refusal`)
};

struct UserStoreResult {
    UserStoreOutcome outcome = UserStoreOutcome::NotEdited;
    UserCheck refusal;  // the field and message when Refused
};

// Runs `edit` for `slot` of `channel` and stores what it gives. The channel is
// changed only when the result is Stored.
UserStoreResult StoreUserInSlot(RepeaterChannel& channel, int slot, const UserSlotEdit& edit);

// The user the user editor is handed for an occupied slot: with the channel's
// user-defined codes where the channel record keeps them for it.
RepeaterUser HandedUser(const RepeaterChannel& channel, RepeaterUser user, int slot);

}  // namespace kvr
