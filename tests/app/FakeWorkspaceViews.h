/*
 * Keeps the workspace views in memory. ShowConfiguration keeps a pointer to the shown system and
 * builds a tree from it: a repeater root, one node per channel, and slot nodes under each channel
 * that has slots. It also fills the channel list. Each change notification re-renders only the
 * nodes and rows it names, through WorkspaceContent. Any text not refreshed keeps what was
 * rendered earlier. The system passed to ShowConfiguration must outlive later change calls, which
 * read it through that pointer; before it, or after Clear, those calls find no root and return.
 */
#pragma once
// The workspace views in memory: a tree of nodes and two report lists holding
// copies of what the configuration showed when the controller last said it
// changed, so a change the views were not told about shows up as an old text.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/WorkspaceContent.h"
#include "app/WorkspaceView.h"

namespace kvrtest {

// One tree node. text and image hold what Render last wrote, parent is a non-owning back link, and
// children are owned by the node.
struct FakeNode {
    kvr::NodeAddress address;
    std::string text;
    int image = kvr::TreeImages::None;
    bool expanded = false;
    FakeNode* parent = nullptr;
    std::vector<std::unique_ptr<FakeNode>> children;
};

class FakeTreeView {
  public:
    const std::vector<std::unique_ptr<FakeNode>>& TopNodes() const { return top_; }
    // The repeater node is the first top node; this is nullptr before ShowConfiguration or after
    // Clear.
    FakeNode* Root() const { return top_.empty() ? nullptr : top_.front().get(); }
    // Channels are the root's children in channel order, and slots are a channel's children in
    // slot order. at() throws for an index past the end, for example a slot of a channel that has
    // no slot nodes.
    FakeNode* ChannelNode(int channel) const {
        return Root()->children.at(static_cast<std::size_t>(channel)).get();
    }
    FakeNode* SlotNode(int channel, int slot) const {
        return ChannelNode(channel)->children.at(static_cast<std::size_t>(slot)).get();
    }
    std::size_t NodeCount() const {
        std::size_t count = 0;
        for (const auto& node : top_) count += Count(*node);
        return count;
    }
    // The operator's choice in the tree; the controller hears of it separately.
    void Select(std::optional<kvr::NodeAddress> node) { selected = node; }

    // The tree's current selection. ChannelChanged moves it up to the channel when that channel's
    // slot nodes are rebuilt.
    std::optional<kvr::NodeAddress> selected;
    std::vector<std::unique_ptr<FakeNode>> top_;

  private:
    // Counts the node itself plus every descendant, so a root with three childless channels gives
    // 4.
    static std::size_t Count(const FakeNode& node) {
        std::size_t count = 1;
        for (const auto& child : node.children) count += Count(*child);
        return count;
    }
};

struct FakeRow {
    std::string caption;
    std::vector<std::string> subItems;
};

struct FakeListView {
    const FakeRow& Row(int row) const { return rows.at(static_cast<std::size_t>(row)); }
    int RowCount() const { return static_cast<int>(rows.size()); }
    void Hide() {
        visible = false;
        ++hides;
    }

    std::vector<kvr::ListColumn> columns;
    std::vector<FakeRow> rows;
    // -1 means no row is selected; each refill of a list resets it.
    int selectedRow = -1;
    bool visible = true;
    // Counts every Hide call, so a test can see that a list was hidden while it was refilled.
    int hides = 0;
};

class FakeViews : public kvr::WorkspaceView {
  public:
    // The user list starts hidden, so the channel list is the one shown until ShowList picks a
    // channel.
    FakeViews() { userList.visible = false; }
    kvr::WorkspaceView& Bind() { return *this; }

    // Rebuilds from scratch. The selection is dropped, the root starts expanded, and the user list
    // is hidden and emptied, so the channel list is the one showing.
    void ShowConfiguration(const kvr::RepeaterSystem& system) override {
        system_ = &system;
        channelList.columns = kvr::WorkspaceContent::ChannelColumns();
        userList.columns = kvr::WorkspaceContent::UserColumns();
        tree.top_.clear();
        tree.selected.reset();
        tree.top_.push_back(MakeNode(kvr::NodeAddress::Repeater(), nullptr));
        FakeNode* root = tree.Root();
        for (int c = 0; c < kvr::WorkspaceContent::kChannels; ++c)
            root->children.push_back(MakeNode(kvr::NodeAddress::Channel(c), root));
        root->expanded = true;
        FillChannelList();
        userList.Hide();
        userList.rows.clear();
        shownUsers_ = kvr::NodeAddress::kNone;
    }
    void Clear() override {
        system_ = nullptr;
        tree.top_.clear();
        tree.selected.reset();
        for (FakeListView* list : {&channelList, &userList}) {
            list->rows.clear();
            list->columns.clear();
            list->selectedRow = -1;
        }
        shownUsers_ = kvr::NodeAddress::kNone;
    }
    void RepeaterChanged() override {
        if (FakeNode* root = tree.Root()) Render(*root);
    }
    void ChannelChanged(int channel) override {
        if (tree.Root() == nullptr) return;
        FakeNode* node = tree.ChannelNode(channel);
        Render(*node);
        const bool hasSlots = kvr::WorkspaceContent::HasSlots(system_->Channel(channel));
        // Slot nodes are rebuilt only when having slots no longer matches having children. A
        // selected slot of this channel is moved to the channel first, because its node is about
        // to be destroyed. Otherwise the existing slot nodes are re-rendered in place.
        if (hasSlots == node->children.empty()) {
            if (tree.selected && tree.selected->channel == channel &&
                tree.selected->slot != kvr::NodeAddress::kNone)
                tree.selected = node->address;
            node->children.clear();
            if (hasSlots) AddSlots(*node);
        } else {
            for (const auto& slot : node->children) Render(*slot);
        }
        // The channel's row is replaced in place. If the user list shows this channel it is
        // refilled, so its row count follows the channel's new slot count.
        channelList.rows.at(static_cast<std::size_t>(channel)) = RowOf(node->address);
        if (shownUsers_ == channel) FillUserRows();
    }
    void UserChanged(int channel, int slot) override {
        if (tree.Root() == nullptr) return;
        FakeNode* node = tree.ChannelNode(channel);
        // A slot with no node or no row is skipped, for example when the channel currently has no
        // slot nodes.
        if (static_cast<std::size_t>(slot) < node->children.size())
            Render(*node->children[static_cast<std::size_t>(slot)]);
        if (shownUsers_ == channel && static_cast<std::size_t>(slot) < userList.rows.size())
            userList.rows[static_cast<std::size_t>(slot)] =
                RowOf(kvr::NodeAddress::User(channel, slot));
    }
    std::optional<kvr::NodeAddress> SelectedNode() const override { return tree.selected; }
    void SelectNode(kvr::NodeAddress node) override { tree.selected = node; }
    // kNone goes back to the channel list. For a channel, the user rows are refilled only if a
    // different channel was shown or the user list was hidden, so reselecting the channel already
    // shown keeps its rows and selected row.
    void ShowList(int channel) override {
        if (channel == kvr::NodeAddress::kNone) {
            if (userList.visible) userList.Hide();
            channelList.visible = true;
            shownUsers_ = kvr::NodeAddress::kNone;
            return;
        }
        if (channel != shownUsers_ || !userList.visible) {
            userList.Hide();
            shownUsers_ = channel;
            FillUserRows();
        }
        channelList.visible = false;
        userList.visible = true;
    }
    // Reports the channel whose users are showing, or kNone while the user list is hidden.
    int ShownList() const override {
        return userList.visible ? shownUsers_ : kvr::NodeAddress::kNone;
    }
    // Reads the selected row of whichever list is visible.
    int SelectedRow() const override {
        return userList.visible ? userList.selectedRow : channelList.selectedRow;
    }

    FakeTreeView tree;
    FakeListView channelList;
    FakeListView userList;

  private:
    // Renders the node at once. For a channel node (level 1) whose channel has slots, it also adds
    // the slot nodes. system_ must already be set.
    std::unique_ptr<FakeNode> MakeNode(kvr::NodeAddress address, FakeNode* parent) {
        auto node = std::make_unique<FakeNode>();
        node->address = address;
        node->parent = parent;
        Render(*node);
        if (address.Level() == 1 &&
            kvr::WorkspaceContent::HasSlots(system_->Channel(address.channel)))
            AddSlots(*node);
        return node;
    }
    void AddSlots(FakeNode& channel) {
        for (int s = 0; s < kvr::WorkspaceContent::kSlots; ++s)
            channel.children.push_back(
                MakeNode(kvr::NodeAddress::User(channel.address.channel, s), &channel));
    }
    void Render(FakeNode& node) const {
        node.text = kvr::WorkspaceContent::NodeText(*system_, node.address);
        node.image = kvr::WorkspaceContent::NodeImage(*system_, node.address);
    }
    // The first text becomes the caption and the rest the sub-items, so {"A","B","C"} gives
    // caption A and sub-items B and C. No texts gives an empty row.
    FakeRow RowOf(kvr::NodeAddress node) const {
        std::vector<std::string> texts = kvr::WorkspaceContent::RowTexts(*system_, node);
        if (texts.empty()) return {};
        return {texts.front(), std::vector<std::string>(texts.begin() + 1, texts.end())};
    }
    // The list is hidden while it is refilled and shown again at the end, so each refill adds one
    // to hides.
    void FillChannelList() {
        channelList.Hide();
        channelList.rows.clear();
        channelList.selectedRow = -1;
        for (int c = 0; c < kvr::WorkspaceContent::kChannels; ++c)
            channelList.rows.push_back(RowOf(kvr::NodeAddress::Channel(c)));
        channelList.visible = true;
    }
    // The row count comes from ChildCount for shownUsers_, which must name a channel when this
    // runs.
    void FillUserRows() {
        userList.rows.clear();
        userList.selectedRow = -1;
        const int count =
            kvr::WorkspaceContent::ChildCount(*system_, kvr::NodeAddress::Channel(shownUsers_));
        for (int s = 0; s < count; ++s)
            userList.rows.push_back(RowOf(kvr::NodeAddress::User(shownUsers_, s)));
    }

    const kvr::RepeaterSystem* system_ = nullptr;
    int shownUsers_ = kvr::NodeAddress::kNone;
};

}  // namespace kvrtest
