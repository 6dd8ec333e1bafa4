#pragma once
// The user editor's checks on OK, on a user record: the dialog, import, paste
// and kvrtool all refuse a user with the same words, in the same order.

#include <string>

#include "model/RepeaterUser.h"

namespace kvr {

struct UserCheck {
    UserField field = UserField::UserId;  // the field refused
    std::string message;                  // "" when the user passes

    bool Passed() const { return message.empty(); }
};

// Why `user` cannot be stored: its receive side has no tone or code, so the
// slot would read as empty. "" when it has one.
std::string MissingReceiveCode(const RepeaterUser& user);

// Why the transmit DCS code of `user` cannot be stored: none chosen (the list
// shows none for a loaded code it does not hold) or none entered. "" when it
// can, and for other signalling. Whether the repeater keeps a code of the
// operator's own is the channel's to say (see UserEditor::SetChannelCheck).
std::string TransmitCodeProblem(const RepeaterUser& user);

// The first refusal of `user`: the hold time, then a receive side without a
// tone or code, then its transmit DCS code.
UserCheck CheckUser(const RepeaterUser& user);

// The user as the user editor stores it after loading `user` and OK: the ID
// in upper case, a tone or code the lists do not hold as none (a DCS code not
// marked as the operator's own), a code of the operator's own in three digits,
// each choice as one of its words, the hold time's default for an empty one,
// and no airtime.
RepeaterUser UserAsEdited(const RepeaterUser& user);

}  // namespace kvr
