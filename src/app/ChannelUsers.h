#pragma once
// What a channel's users decide about the channel, in one place: how many
// slots are in use, whether a slot may receive DCS, and the decode fields that
// follow the users whenever one is stored, pasted, imported or deleted.

#include <string>

#include "editors/UserCheck.h"
#include "model/RepeaterChannel.h"

namespace kvr {

namespace ChannelUsers {

int OccupiedCount(const RepeaterChannel& channel);

// A DCS-decoding channel takes no new user: its decode fields stay when its
// users are deleted, so it refuses until it is deleted or turned CTCSS.
bool RefusesNewUser(const RepeaterChannel& channel, int slot);

// Whether the user editor offers DCS receive for `slot`: not on a
// CTCSS-decoding channel for a new user, nor for one that shares the channel.
bool ReceiveDcsOffered(const RepeaterChannel& channel, int slot);

// The channel's decode fields after `user` was stored in `slot`: the user's
// own DCS codes move into the channel record, then the decode fields follow
// every user of the channel.
void FollowStoredUser(RepeaterChannel& channel, const RepeaterUser& user, int slot);

// Whether `channel`, with `user` stored in `slot` and its decode fields
// following, keeps the user's DCS codes of its own: the channel record holds
// them only while the channel decodes DCS. Refused at the code's field, with
// the reason, when it would not.
UserCheck OwnCodesKept(const RepeaterChannel& channel, const RepeaterUser& user, int slot);

// The decode fields from the users, slot by slot: the highest slot receiving
// CTCSS or DCS decides the decode type, and a user transmitting CTCSS leaves
// no user-defined transmit code. A channel without such users keeps its
// fields; an empty channel is left as it is.
void FollowUsers(RepeaterChannel& channel);

// Whether the channel record keeps the receive (transmit) code of `user` in
// `slot`: the user signals DCS with a code its own record cannot hold (one
// not in the list: a user-defined code, or the marker a decoded record gives
// it), and the channel holds a user-defined code for it. A user whose code is
// in the list has it in its own record, whatever the channel holds.
bool KeepsReceiveCode(const RepeaterChannel& channel, const RepeaterUser& user, int slot);
bool KeepsTransmitCode(const RepeaterChannel& channel, const RepeaterUser& user);

// The user of `slot` as the user list shows it: with the channel's
// user-defined codes where the channel record keeps them for it.
RepeaterUser ShownUser(const RepeaterChannel& channel, int slot);

}  // namespace ChannelUsers

}  // namespace kvr
