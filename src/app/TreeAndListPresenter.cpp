/*
 * Keeps MainWindowState's selection and CurrentSystem in step with the WorkspaceView. Each store
 * writes into CurrentSystem first and then tells the view which channel or user changed, so the
 * view reads the new value. A selection is checked with Exists before anything is touched, so an
 * address outside the tree leaves both state and view as they were.
 */
#include "app/TreeAndListPresenter.h"

#include "app/WorkspaceContent.h"

namespace kvr {

TreeAndListPresenter::TreeAndListPresenter(MainWindowState& state, WorkspaceView& view)
    : state_(state), view_(view) {}

void TreeAndListPresenter::RebuildViews() {
    state_.SelectedChannel = -1;
    state_.SelectedUser = -1;
    view_.ShowConfiguration(state_.CurrentSystem);
}

void TreeAndListPresenter::SelectNode(NodeAddress node) {
    if (!WorkspaceContent::Exists(state_.CurrentSystem, node)) return;
    // The view is told to select only when it shows another node; the state and the list are set
    // either way.
    if (view_.SelectedNode() != node) view_.SelectNode(node);
    state_.SelectedChannel = node.channel;
    state_.SelectedUser = node.slot;
    view_.ShowList(node.channel);
}

void TreeAndListPresenter::ShowUserList(int channel) {
    if (WorkspaceContent::Exists(state_.CurrentSystem, NodeAddress::Channel(channel)))
        view_.ShowList(channel);
}

void TreeAndListPresenter::StoreChannel(int channel, const RepeaterChannel& value) {
    state_.CurrentSystem.SetChannel(channel, value);
    view_.ChannelChanged(channel);
}

void TreeAndListPresenter::StoreUser(int channel, int slot, const RepeaterUser& user) {
    state_.CurrentSystem.SetUser(channel, slot, user);
    view_.UserChanged(channel, slot);
}

void TreeAndListPresenter::ShowRepeaterChanged() {
    view_.RepeaterChanged();
}

void TreeAndListPresenter::ClearViews() {
    view_.Clear();
}

}  // namespace kvr
