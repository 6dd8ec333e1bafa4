#pragma once
// The 18-byte user record of a slot.

#include <array>
#include <cstdint>

#include "image/RepeaterImage.h"
#include "model/RepeaterUser.h"

namespace kvr {

using UserRecord = std::array<std::uint8_t, kUserRecordSize>;

// Bytes 15 to 17 of a user record: the airtime counters (seconds, then
// minutes), which the repeater itself changes with use.
constexpr std::size_t kUserAirtimeOffset = 15;

// The code text a decoded user gets for a DCS tone byte of 0, which is what every
// user-defined code (one outside DcsCodes) is stored as: the code itself travels in
// the channel record. It keeps the slot in use, is no DcsCodes entry and so encodes
// back to 0; views show the channel's user-defined code in its place.
constexpr const char* kUserDefinedDcsMarker = "UDC";

UserRecord EncodeUser(const RepeaterUser& user);

// True when bytes 8..17 are all zero: the record of an empty slot, whatever its name bytes.
bool IsEmptyUserRecord(const std::uint8_t* record);

// Fills `user` (reset beforehand) from the record of slot `slot`.
void DecodeUser(const std::uint8_t* record, RepeaterUser& user, int slot);

}  // namespace kvr
