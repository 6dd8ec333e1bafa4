#pragma once
// One line of an imported listing put through the rules of the editor it
// would have come from: the channel editor for a channel line, the user editor
// for a user line. A text its edit could not take, what the editor's OK would
// refuse, and anything it would store otherwise, is a problem of that line;
// no question is asked.

#include <string>
#include <vector>

#include "model/CsvListing.h"
#include "model/ImportProblem.h"
#include "model/RepeaterChannel.h"
#include "model/RepeaterUser.h"

namespace kvr {

struct ChannelRowCheck {
    RepeaterChannel channel;  // as the channel editor stores it; valid without problems
    std::vector<ImportProblem> problems;
};

// `start` is the channel as it stands (a reset one for a new channel); the
// line's nine texts replace its columns. A frequency the repeater cannot make
// exactly is refused with the splinter frequency the editor would offer.
ChannelRowCheck CheckChannelRow(const RepeaterChannel& start, const ListedRow& row,
                                const std::string& model);

struct UserRowCheck {
    RepeaterUser user;  // as the user editor stores it, with the line's airtime
    std::vector<ImportProblem> problems;
};

// `prepared` is the slot's user as the user edit command hands it to the
// editor (with the channel's user-defined codes), or a reset slot for a new
// user. With `receiveDcsOffered` false the editor hides the receive DCS choice.
// A DCS code written without its leading zeros ("23") is the list's code
// ("023"); three octal digits the list does not hold are the operator's own
// code, and any other code is refused as not in the list.
UserRowCheck CheckUserRow(const RepeaterUser& prepared, const ListedRow& row,
                          bool receiveDcsOffered);

}  // namespace kvr
