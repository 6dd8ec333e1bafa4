#include "app/TreeAndListPresenter.h"

#include "app/ChannelUsers.h"
#include "model/ShownName.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

int ChannelImage(const RepeaterChannel& channel) {
    return channel.IsEmpty() ? TreeImages::EmptyChannel : TreeImages::ChannelInUse;
}

int SlotImage(const RepeaterUser& user) {
    return user.IsEmpty() ? TreeImages::EmptySlot : TreeImages::SlotInUse;
}

}  // namespace

// Names decoded from a file keep the record's padding, which the export
// needs; on screen it only looks like a cut-off value.
std::string TreeAndListPresenter::ChannelName(const RepeaterChannel& channel) {
    return WithoutPadding(channel.Field(ChannelField::Name));
}

std::string TreeAndListPresenter::UserId(const RepeaterUser& user) {
    return WithoutPadding(user.Field(UserField::UserId));
}

TreeAndListPresenter::TreeAndListPresenter(MainWindowState& state, WorkspaceViews views)
    : state_(state), views_(views) {}

void TreeAndListPresenter::RebuildViews() {
    state_.SelectedChannel = -1;
    state_.SelectedUser = -1;
    BuildListColumns();
    FillChannelList();
    views_.userList.SetVisible(false);
    views_.channelList.SetVisible(true);
    BuildTree();
}

void TreeAndListPresenter::BuildTree() {
    TreeView& tree = views_.tree;
    tree.Clear();
    const RepeaterSystem& system = state_.CurrentSystem;
    const TreeNode root = tree.AddNode(TreeNode{}, ModelDisplayNameOrProg(system.Model()),
                                       TreeView::kNoImage, TreeView::kNoImage);
    for (int c = 0; c < MainWindowState::kChannels; ++c) {
        const RepeaterChannel& channel = system.Channel(c);
        const int image = ChannelImage(channel);
        const TreeNode node = tree.AddNode(root, ChannelName(channel), image, image);
        if (!channel.IsEmpty()) AddSlotNodes(node, channel);
    }
    tree.Expand(root);
}

void TreeAndListPresenter::AddSlotNodes(TreeNode channelNode, const RepeaterChannel& channel) {
    for (int s = 0; s < MainWindowState::kSlots; ++s) {
        const RepeaterUser& user = channel.User(s);
        const int image = SlotImage(user);
        views_.tree.AddNode(channelNode, UserId(user), image, image);
    }
}

void TreeAndListPresenter::BuildListColumns() {
    views_.channelList.ClearColumns();
    views_.userList.ClearColumns();
    for (int f = 0; f < RepeaterChannel::kFieldCount; ++f) {
        const std::string title = RepeaterChannel::ColumnTitle(f);
        if (!title.empty()) {
            views_.channelList.AddColumn({title, RepeaterChannel::ColumnListWidth(f)});
        }
    }
    for (int f = 0; f < RepeaterUser::kFieldCount; ++f) {
        const std::string title = RepeaterUser::ColumnTitle(f);
        if (!title.empty()) views_.userList.AddColumn({title, RepeaterUser::ColumnListWidth(f)});
    }
}

std::vector<std::string> TreeAndListPresenter::ChannelSubItems(const RepeaterChannel& channel) {
    std::vector<std::string> items;
    for (int f = 1; f < RepeaterChannel::kFieldCount; ++f) {
        if (!RepeaterChannel::ColumnTitle(f).empty()) items.push_back(channel.Field(f));
    }
    return items;
}

std::vector<std::string> TreeAndListPresenter::UserSubItems(const RepeaterUser& user) {
    std::vector<std::string> items;
    for (int f = 1; f < RepeaterUser::kFieldCount; ++f) {
        if (RepeaterUser::ColumnTitle(f).empty()) continue;
        items.push_back(f == static_cast<int>(UserField::UserId) ? UserId(user) : user.Field(f));
    }
    return items;
}

void TreeAndListPresenter::FillChannelList() {
    ReportListView& list = views_.channelList;
    list.SetVisible(false);
    list.ClearRows();
    for (int c = 0; c < MainWindowState::kChannels; ++c) {
        const RepeaterChannel& channel = state_.CurrentSystem.Channel(c);
        list.AddRow(ChannelName(channel), ChannelSubItems(channel));
    }
    list.SetVisible(true);
}

void TreeAndListPresenter::FillUserList(int channel) {
    if (channel < 0 || channel >= MainWindowState::kChannels) return;
    ReportListView& list = views_.userList;
    list.SetVisible(false);
    list.ClearRows();
    // Only shows: the decode fields follow the users when one changes.
    const RepeaterChannel& shown = state_.CurrentSystem.Channel(channel);
    if (!shown.IsEmpty()) {
        for (int k = 0; k < MainWindowState::kSlots; ++k) {
            const RepeaterUser user = ChannelUsers::ShownUser(shown, k);
            list.AddRow(user.Field(UserField::Slot), UserSubItems(user));
        }
    }
    ShowUserList();
}

void TreeAndListPresenter::ShowChannelList() {
    views_.userList.SetVisible(false);
    views_.channelList.SetVisible(true);
}

void TreeAndListPresenter::ShowUserList() {
    views_.channelList.SetVisible(false);
    views_.userList.SetVisible(true);
}

void TreeAndListPresenter::SelectNode(TreeNode node) {
    if (!node) return;
    TreeView& tree = views_.tree;
    if (tree.Selected() != node) tree.Select(node);
    switch (tree.Level(node)) {
        case 0:
            state_.SelectedChannel = -1;
            state_.SelectedUser = -1;
            if (!views_.channelList.IsVisible()) FillChannelList();
            ShowChannelList();
            break;
        case 1: {
            state_.SelectedUser = -1;
            const int channel = tree.IndexAmongSiblings(node);
            if (channel != state_.SelectedChannel || !views_.userList.IsVisible()) {
                state_.SelectedChannel = channel;
                FillUserList(channel);
            }
            ShowUserList();
            break;
        }
        case 2: {
            state_.SelectedUser = tree.IndexAmongSiblings(node);
            const int channel = tree.IndexAmongSiblings(tree.Parent(node));
            if (channel != state_.SelectedChannel || !views_.userList.IsVisible()) {
                state_.SelectedChannel = channel;
                FillUserList(channel);
            }
            ShowUserList();
            break;
        }
        default:
            break;
    }
}

void TreeAndListPresenter::StoreChannel(int channel, const RepeaterChannel& value) {
    const RepeaterChannel old = state_.CurrentSystem.Channel(channel);
    state_.CurrentSystem.SetChannel(channel, value);

    if (const TreeNode node = FindChannelNode(channel)) {
        TreeView& tree = views_.tree;
        const std::string name = ChannelName(value);
        if (ChannelName(old) != name) tree.SetText(node, name);
        const int image = ChannelImage(value);
        tree.SetImages(node, image, image);
        if (value.IsEmpty()) {
            tree.RemoveChildren(node);
        } else if (old.IsEmpty()) {
            AddSlotNodes(node, value);
        }
    }
    if (channel < views_.channelList.RowCount()) {
        views_.channelList.SetRow(channel, ChannelName(value), ChannelSubItems(value));
    }
}

void TreeAndListPresenter::StoreUser(int channel, int slot, const RepeaterUser& user) {
    const std::string oldId = UserId(state_.CurrentSystem.User(channel, slot));
    state_.CurrentSystem.SetUser(channel, slot, user);

    if (const TreeNode node = FindUserNode(channel, slot)) {
        const std::string id = UserId(user);
        if (oldId != id) views_.tree.SetText(node, id);
        const int image = SlotImage(user);
        views_.tree.SetImages(node, image, image);
    }
    if (slot < views_.userList.RowCount()) {
        views_.userList.SetRow(slot, user.Field(UserField::Slot), UserSubItems(user));
    }
}

TreeNode TreeAndListPresenter::FindChannelNode(int channel) const {
    const TreeView& tree = views_.tree;
    for (const TreeNode node : tree.AllNodes()) {
        if (tree.Level(node) == 1 && tree.IndexAmongSiblings(node) == channel) return node;
    }
    return TreeNode{};
}

TreeNode TreeAndListPresenter::FindUserNode(int channel, int slot) const {
    const TreeView& tree = views_.tree;
    for (const TreeNode node : tree.AllNodes()) {
        if (tree.Level(node) == 2 && tree.IndexAmongSiblings(node) == slot &&
            tree.IndexAmongSiblings(tree.Parent(node)) == channel) {
            return node;
        }
    }
    return TreeNode{};
}

void TreeAndListPresenter::ClearViews() {
    views_.channelList.ClearRows();
    views_.channelList.ClearColumns();
    views_.userList.ClearRows();
    views_.userList.ClearColumns();
    views_.tree.Clear();
}

}  // namespace kvr
