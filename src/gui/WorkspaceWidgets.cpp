/*
 * Binds three tree views, through proxy models, to one configuration model, and passes the
 * operator's changes of current item to the Choices callbacks. Every change the program makes runs
 * under a Quietly guard, which sets quiet_ so that the currentChanged handlers drop it. Show
 * resets everything and puts the channel list in front. shownUsers_ holds the channel whose users
 * the user list shows, so that updates refit only rows that are on screen.
 */
#include "gui/WorkspaceWidgets.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace kvr {

// On exit the previous quiet_ value is restored rather than cleared, so a guard opened while
// another is active leaves the program quiet until the outer one ends.
class WorkspaceWidgets::Quietly {
  public:
    explicit Quietly(WorkspaceWidgets& widgets) : widgets_(widgets), was_(widgets.quiet_) {
        widgets_.quiet_ = true;
    }
    ~Quietly() { widgets_.quiet_ = was_; }
    Quietly(const Quietly&) = delete;
    Quietly& operator=(const Quietly&) = delete;

  private:
    WorkspaceWidgets& widgets_;
    bool was_;
};

WorkspaceWidgets::WorkspaceWidgets(QTreeView& tree, QTreeView& channelList, QTreeView& userList,
                                   std::vector<QIcon> images)
    : tree_(tree),
      channelList_(channelList),
      userList_(userList),
      treeColumn_(std::move(images)),
      channelColumnsModel_(WorkspaceContent::ChannelColumns()),
      userColumnsModel_(WorkspaceContent::UserColumns()),
      channelColumns_(channelList, WorkspaceContent::ChannelColumns()),
      userColumns_(userList, WorkspaceContent::UserColumns()) {
    treeColumn_.setSourceModel(&model_);
    channelColumnsModel_.setSourceModel(&model_);
    userColumnsModel_.setSourceModel(&model_);
    tree_.setModel(&treeColumn_);
    channelList_.setModel(&channelColumnsModel_);
    userList_.setModel(&userColumnsModel_);

    connect(tree_.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Empty callbacks are skipped, since OnChoice may not have been called yet.
                if (!quiet_ && current.isValid() && choices_.node) choices_.node(NodeAt(current));
            });
    connect(channelList_.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!quiet_ && current.isValid() && choices_.channelRow)
                    choices_.channelRow(current.row());
            });
    connect(userList_.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!quiet_ && current.isValid() && choices_.userRow)
                    choices_.userRow(current.row());
            });
    Show(nullptr);
}

NodeAddress WorkspaceWidgets::NodeAt(const QModelIndex& treeIndex) const {
    // Tree indexes belong to the tree-column proxy, so they are mapped to the source model before
    // the address is read.
    return ConfigurationItemModel::AddressOf(treeColumn_.mapToSource(treeIndex));
}

void WorkspaceWidgets::Show(const RepeaterSystem* system) {
    const Quietly quiet(*this);
    // ColumnsGoing runs before the model changes and ColumnsShown only after it is filled; with no
    // system the second call is never reached.
    channelColumns_.ColumnsGoing();
    userColumns_.ColumnsGoing();
    model_.Show(system);
    // The user list is hidden below, so no channel's users are on screen.
    shownUsers_ = NodeAddress::kNone;
    const QModelIndex repeater = model_.IndexOf(NodeAddress::Repeater());
    channelList_.setRootIndex(channelColumnsModel_.mapFromSource(repeater));
    userList_.hide();
    channelList_.show();
    // With no system the tree is not expanded and no node becomes current.
    if (system == nullptr) return;
    userList_.setRootIndex(
        userColumnsModel_.mapFromSource(model_.IndexOf(NodeAddress::Channel(0))));
    const QModelIndex root = treeColumn_.mapFromSource(repeater);
    tree_.expand(root);
    // The first node is current (not selected) from the start, quietly: else
    // the tree makes it current when it first takes the focus, and that change
    // would reach the controller as the operator's choice of the repeater, say
    // while a list is put in front and hides the focused one.
    tree_.selectionModel()->setCurrentIndex(root, QItemSelectionModel::NoUpdate);
    channelColumns_.ColumnsShown();
    userColumns_.ColumnsShown();
}

void WorkspaceWidgets::ShowConfiguration(const RepeaterSystem& system) {
    Show(&system);
}

void WorkspaceWidgets::Clear() {
    Show(nullptr);
}

void WorkspaceWidgets::RepeaterChanged() {
    const Quietly quiet(*this);
    model_.RepeaterChanged();
}

void WorkspaceWidgets::ChannelChanged(int channel) {
    const Quietly quiet(*this);
    model_.ChannelChanged(channel);
    channelColumns_.FitRow(channel);
    // User rows are refitted only when the changed channel's users are the ones loaded in the user
    // list.
    if (shownUsers_ == channel) userColumns_.FitRows();
}

void WorkspaceWidgets::UserChanged(int channel, int slot) {
    const Quietly quiet(*this);
    model_.UserChanged(channel, slot);
    if (shownUsers_ == channel) userColumns_.FitRow(slot);
}

std::optional<NodeAddress> WorkspaceWidgets::SelectedNode() const {
    const QModelIndex current = tree_.currentIndex();
    // An item that is current but not selected, as after Show, counts as no selection.
    if (!current.isValid() || !tree_.selectionModel()->isSelected(current)) return std::nullopt;
    return NodeAt(current);
}

void WorkspaceWidgets::SelectNode(NodeAddress node) {
    const QModelIndex index = treeColumn_.mapFromSource(model_.IndexOf(node));
    if (!index.isValid()) return;
    const Quietly quiet(*this);
    tree_.setCurrentIndex(index);
}

void WorkspaceWidgets::ShowList(int channel) {
    const Quietly quiet(*this);
    if (channel == NodeAddress::kNone) {
        userList_.hide();
        channelList_.show();
        shownUsers_ = NodeAddress::kNone;
        return;
    }
    // The list is re-rooted only for a different channel or a hidden list, so showing the same
    // channel again keeps its selected row.
    if (channel != shownUsers_ || userList_.isHidden()) {
        userList_.hide();
        // Clearing stops a row chosen in one channel from staying selected in the next, and the
        // guard keeps this from being reported.
        userList_.selectionModel()->clear();
        userList_.setRootIndex(
            userColumnsModel_.mapFromSource(model_.IndexOf(NodeAddress::Channel(channel))));
        shownUsers_ = channel;
        userColumns_.FitRows();
    }
    channelList_.hide();
    userList_.show();
}

int WorkspaceWidgets::ShownList() const {
    return userList_.isHidden() ? NodeAddress::kNone : shownUsers_;
}

int WorkspaceWidgets::SelectedRow() const {
    const QTreeView& list = userList_.isHidden() ? channelList_ : userList_;
    const QModelIndexList selected = list.selectionModel()->selectedIndexes();
    // Returns -1 when nothing is selected; otherwise the row of the first selected index.
    return selected.isEmpty() ? -1 : selected.first().row();
}

}  // namespace kvr
