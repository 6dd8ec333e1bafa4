#pragma once
// Shows the configuration in the tree and the two lists, switches between the
// lists as the tree selection moves, and writes changed channels and users back
// while refreshing exactly their nodes and rows. Showing a list never changes
// the document.

#include "app/MainWindowState.h"
#include "app/WorkspaceViews.h"

namespace kvr {

namespace TreeImages {
constexpr int EmptyChannel = 1;
constexpr int ChannelInUse = 2;
constexpr int EmptySlot = 3;
constexpr int SlotInUse = 4;
}  // namespace TreeImages

class TreeAndListPresenter {
  public:
    TreeAndListPresenter(MainWindowState& state, WorkspaceViews views);

    // Everything from CurrentSystem; no selection; the channel list in front.
    void RebuildViews();
    void BuildTree();
    void BuildListColumns();
    void FillChannelList();
    // Does nothing for a channel outside 0..15.
    void FillUserList(int channel);
    void SelectNode(TreeNode node);

    void StoreChannel(int channel, const RepeaterChannel& value);
    // The user list must be showing `channel`.
    void StoreUser(int channel, int slot, const RepeaterUser& user);

    TreeNode FindChannelNode(int channel) const;
    TreeNode FindUserNode(int channel, int slot) const;

    // Empties the tree and both lists, columns included.
    void ClearViews();

    // A channel's name and a user's ID as the views show them, without the
    // padding a decoded record keeps.
    static std::string ChannelName(const RepeaterChannel& channel);
    static std::string UserId(const RepeaterUser& user);
    // Row texts: the caption and the sub-items of the titled fields after it.
    static std::vector<std::string> ChannelSubItems(const RepeaterChannel& channel);
    static std::vector<std::string> UserSubItems(const RepeaterUser& user);

    const WorkspaceViews& Views() const { return views_; }

  private:
    void AddSlotNodes(TreeNode channelNode, const RepeaterChannel& channel);
    void ShowChannelList();
    void ShowUserList();

    MainWindowState& state_;
    WorkspaceViews views_;
};

}  // namespace kvr
