#pragma once
// The context menu's channel and user commands: which items fit the selection,
// the channel and user editors prepared with copies of what they edit, deletes
// and the airtime reset.

#include <string>
#include <vector>

#include "app/Workspace.h"
#include "editors/EditorOperator.h"

namespace kvr {

class EditingCommands {
  public:
    EditingCommands(Workspace& workspace, EditorOperator& editorOperator)
        : workspace_(workspace), operator_(editorOperator) {}

    // The context menu items that fit the control it opens for and its
    // selection; nothing that needs a channel or slot without a current one. For
    // the tree, the selected node becomes current first, as a click makes it.
    std::vector<PopupItem> OfferedItems(MenuOrigin origin);
    // Enables exactly the offered items.
    void UpdateMenuEnablement(MenuOrigin origin);
    // The Delete key: Delete Channel or Delete User, confirmation included,
    // when the context menu for `origin` would offer it. Returns whether one ran.
    bool DeleteOffered(MenuOrigin origin);

    // Each acts on SelectedChannel (and SelectedUser) and does nothing without them.
    void EditChannel();
    void DeleteChannel();
    void ResetChannelAirtime();
    void EditUser();
    void DeleteUser();

  private:
    Workspace& workspace_;
    EditorOperator& operator_;
};

}  // namespace kvr
