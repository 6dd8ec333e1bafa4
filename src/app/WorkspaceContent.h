#pragma once
// What each node of the workspace tree and each row of its two lists shows of
// a configuration: texts, pictures and the lists' columns. The window's item
// model and the tests' views read the document through these.

#include <string>
#include <vector>

#include "app/WorkspaceView.h"
#include "model/RepeaterSystem.h"

namespace kvr {

namespace TreeImages {
constexpr int None = -1;
constexpr int EmptyChannel = 1;
constexpr int ChannelInUse = 2;
constexpr int EmptySlot = 3;
constexpr int SlotInUse = 4;
}  // namespace TreeImages

struct ListColumn {
    std::string caption;
    int width = 0;  // pixels, the least the column is given
};

namespace WorkspaceContent {

constexpr int kChannels = RepeaterChannel::kChannelCount;
constexpr int kSlots = RepeaterUser::kSlotCount;

// A channel's name and a user's ID as the views show them, without the padding
// a decoded record keeps.
std::string ChannelName(const RepeaterChannel& channel);
std::string UserId(const RepeaterUser& user);

// Whether the node is in the tree: a channel's slots are there while it is used.
bool Exists(const RepeaterSystem& system, NodeAddress node);
// Nodes under `node`: one repeater at the top, its 16 channels, and a used
// channel's 24 slots.
int ChildCount(const RepeaterSystem& system, NodeAddress node);
bool HasSlots(const RepeaterChannel& channel);

std::string NodeText(const RepeaterSystem& system, NodeAddress node);
// One of TreeImages.
int NodeImage(const RepeaterSystem& system, NodeAddress node);

const std::vector<ListColumn>& ChannelColumns();
const std::vector<ListColumn>& UserColumns();
// A list row's texts, one per column: a channel's in the channel list, a
// slot's in its channel's user list (with the decode fields the channel gives it).
std::vector<std::string> RowTexts(const RepeaterSystem& system, NodeAddress node);

}  // namespace WorkspaceContent

}  // namespace kvr
