#pragma once
// The workspace window's views as the controller sees them: a tree of the
// repeater, its channels and their user slots, and a report list of either the
// channels or one channel's users. The window reads what it shows straight from
// the document (an item model over it); the controller only says which parts
// changed and where the selection goes. Tests use an in-memory copy.

#include <optional>

#include "model/RepeaterSystem.h"

namespace kvr {

// A place in the tree: the repeater itself, one channel, or one user slot.
struct NodeAddress {
    static constexpr int kNone = -1;
    int channel = kNone;  // kNone: the repeater
    int slot = kNone;     // kNone: the channel itself

    static NodeAddress Repeater() { return {}; }
    static NodeAddress Channel(int channel) { return {channel, kNone}; }
    static NodeAddress User(int channel, int slot) { return {channel, slot}; }

    // 0 the repeater, 1 a channel, 2 a user slot.
    int Level() const { return channel == kNone ? 0 : slot == kNone ? 1 : 2; }
    bool operator==(const NodeAddress& other) const {
        return channel == other.channel && slot == other.slot;
    }
    bool operator!=(const NodeAddress& other) const { return !(*this == other); }
};

class WorkspaceView {
  public:
    virtual ~WorkspaceView() = default;

    // Shows `system` afresh and keeps reading it as it changes: every node,
    // nothing selected, the repeater's node open, the channel list in front.
    virtual void ShowConfiguration(const RepeaterSystem& system) = 0;
    // Shows nothing: no nodes, no rows, no columns.
    virtual void Clear() = 0;

    // The repeater's node (its model) changed.
    virtual void RepeaterChanged() = 0;
    // A channel's node and row changed, and what its users' rows show with
    // them; its slot nodes come or go as it is put in use or emptied.
    virtual void ChannelChanged(int channel) = 0;
    virtual void UserChanged(int channel, int slot) = 0;

    // Empty when no node is selected.
    virtual std::optional<NodeAddress> SelectedNode() const = 0;
    // Selects an existing node quietly: the controller is not told.
    virtual void SelectNode(NodeAddress node) = 0;

    // Puts the channel list (kNone) or one channel's user list in front.
    virtual void ShowList(int channel) = 0;
    // The channel whose users are in front, or kNone for the channel list.
    virtual int ShownList() const = 0;
    // The selected row of the list in front; -1 when none.
    virtual int SelectedRow() const = 0;
};

}  // namespace kvr
