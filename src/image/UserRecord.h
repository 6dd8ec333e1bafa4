#pragma once
// The 18-byte user record of a slot.

#include <array>
#include <cstdint>

#include "image/RepeaterImage.h"
#include "model/RepeaterUser.h"

namespace kvr {

using UserRecord = std::array<std::uint8_t, kUserRecordSize>;

UserRecord EncodeUser(const RepeaterUser& user);

// Fills `user` (reset beforehand) from the record of slot `slot`.
void DecodeUser(const std::uint8_t* record, RepeaterUser& user, int slot);

}  // namespace kvr
