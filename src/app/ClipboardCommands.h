#pragma once
// Copy and Paste of a channel (with its 24 user slots) or a user: the
// selection goes to the clipboard in both its forms, and a copy on the
// clipboard comes back through the editors' rules as one undo step. Text
// without our form may hold rows copied from a listing: see TextRowPaste.

#include <optional>
#include <string>

#include "app/ClipboardContent.h"
#include "app/TextRowPaste.h"
#include "app/Workspace.h"

namespace kvr {

class ClipboardCommands {
  public:
    explicit ClipboardCommands(Workspace& workspace)
        : workspace_(workspace), textRows_(workspace) {}

    // Copies the selected user in use, else the selected channel in use; a
    // beep when neither is selected.
    void Copy();
    // Pastes a copied channel onto the selected channel, or a copied user onto
    // the selected slot of a channel in use (onto the channel's first free slot
    // when the channel itself is selected), asking first when that replaces
    // something in use. A paste the editors would refuse is refused with their
    // message before anything is asked, and a copy that cannot be read with the
    // reason; a beep when there is no copy or nowhere to paste it. Without a
    // copy, the clipboard's text is pasted as rows of a listing.
    void Paste();

    // Whether Copy and Paste have something to act on: the context menu offers them.
    bool CanCopy() const;
    bool CanPaste() const;
    // Enables the context menu's Copy and Paste for the selection, when the
    // menu opens for `origin`.
    void UpdateMenuEnablement(MenuOrigin origin);

  private:
    std::optional<ClipboardContent> ClipboardCopy() const;
    // Whether the selection is a place `copy` can be pasted onto.
    bool Fits(const ClipboardContent& copy) const;

    Workspace& workspace_;
    TextRowPaste textRows_;
};

}  // namespace kvr
