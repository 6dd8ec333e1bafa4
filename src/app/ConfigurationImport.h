#pragma once
// A CSV listing in the export's layout applied to a configuration, each line
// through the editor it would have come from, all or nothing.

#include <string>
#include <vector>

#include "model/CsvListing.h"
#include "model/ImportProblem.h"
#include "model/RepeaterSystem.h"

namespace kvr {

// Why a listing without a single channel is refused: applied, it would empty
// every channel.
constexpr const char* kNoChannelText = "the listing holds no channel; nothing imported";

struct ImportResult {
    RepeaterSystem system;                // the imported configuration; the base when refused
    std::vector<ImportProblem> problems;  // every refused line, in line order
    bool holdsNoChannel = false;          // refused as a whole: see kNoChannelText
    bool Applied() const { return problems.empty() && !holdsNoChannel; }
};

// Applies `csvText` to `base`. The listing holds the channels in use in their
// order: its first channel goes to the base's first channel in use, and so on,
// and channels beyond those take the base's empty channels from the lowest up;
// channels in use in the base that the listing leaves out become empty. Within a
// channel, the slots the listing leaves out become empty. The model, the
// password and the fields the listing does not carry stay as in the base (a new
// channel gets the channel editor's defaults for them).
//
// A line equal to what the base holds is taken as it is; any other line goes
// through the channel or user editor with the base's model, and a new or changed
// user through the user edit command's rules for its channel (one user on a DCS
// decoding channel, no DCS receive on a CTCSS decoding channel), slot by slot, the
// channel's decode fields following each user stored. Nothing is applied unless
// every line passes, nor when the listing holds no channel at all (an empty file,
// or one of blank lines).
ImportResult ImportConfiguration(const RepeaterSystem& base, const std::string& csvText);

// One listed channel applied to channel `channel` of `base` as
// ImportConfiguration applies each of a listing's channels: the line through
// the channel editor unless it equals what the channel holds, its user lines
// into the slots they name, the slots they leave out emptied. Nothing is
// applied unless every line passes. Paste uses it for rows copied from a listing.
ImportResult ImportChannel(const RepeaterSystem& base, int channel, const ListedChannel& listed);

// How many channels in use in `base` are empty in `imported`: those a listing
// shorter than the base's channels in use leaves out.
int ChannelsEmptied(const RepeaterSystem& base, const RepeaterSystem& imported);

}  // namespace kvr
