#pragma once
// A user line stored into a slot of a channel as the user edit command stores
// it: a new user on a DCS-decoding channel is refused, receive DCS is offered
// as the editor would offer it, the editor's checks run, a DCS code of the
// operator's own the channel would not keep is refused, and the channel's
// decode fields follow the stored user. Import and paste share it.

#include <vector>

#include "model/CsvListing.h"
#include "model/ImportProblem.h"
#include "model/RepeaterChannel.h"

namespace kvr {

// Stores `row` into `slot` of `channel` and returns nothing, or leaves the
// channel as it was and returns why the line was refused.
std::vector<ImportProblem> StoreUserRow(RepeaterChannel& channel, int slot, const ListedRow& row);

}  // namespace kvr
