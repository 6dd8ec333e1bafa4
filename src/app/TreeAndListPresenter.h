#pragma once
// Shows the configuration in the tree and the two lists, switches between the
// lists as the tree selection moves, and writes changed channels and users back
// while telling the views exactly which nodes and rows changed. Showing a list
// never changes the document.

#include "app/MainWindowState.h"
#include "app/WorkspaceView.h"

namespace kvr {

class TreeAndListPresenter {
  public:
    TreeAndListPresenter(MainWindowState& state, WorkspaceView& view);

    // Everything from CurrentSystem; no selection; the channel list in front.
    void RebuildViews();
    // Selects the node and shows its list; does nothing for a node not in the tree.
    void SelectNode(NodeAddress node);

    // Puts the channel's user list in front, the selection as it is.
    void ShowUserList(int channel);

    void StoreChannel(int channel, const RepeaterChannel& value);
    void StoreUser(int channel, int slot, const RepeaterUser& user);
    // The repeater's own fields (its model) changed in CurrentSystem.
    void ShowRepeaterChanged();

    // Empties the tree and both lists, columns included.
    void ClearViews();

    WorkspaceView& View() { return view_; }

  private:
    MainWindowState& state_;
    WorkspaceView& view_;
};

}  // namespace kvr
