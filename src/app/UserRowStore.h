#pragma once
// A user line stored into a slot of a channel as the user edit command stores
// it (StoreUserInSlot), the line standing in for the user editor: its checks
// run on the line, with receive DCS offered as the editor would offer it.
// Import and paste share it.

#include <vector>

#include "model/CsvListing.h"
#include "model/ImportProblem.h"
#include "model/RepeaterChannel.h"

namespace kvr {

// Stores `row` into `slot` of `channel` and returns nothing, or leaves the
// channel as it was and returns why the line was refused.
std::vector<ImportProblem> StoreUserRow(RepeaterChannel& channel, int slot, const ListedRow& row);

}  // namespace kvr
