#pragma once
// A dialog counts as accepted only when the window closed with OK and its own
// logic ended with OK, so a window that closes on its own never skips the
// dialog's checks.

#include "app/MainWindowUi.h"
#include "editors/EditorOperator.h"

namespace kvr {

// Shows the dialog through `show`, then reads the dialog's own result (in that
// order: the result exists only once the dialog has closed).
template <typename Dialog, typename Show>
bool ShowAndAccept(Dialog& dialog, Show show) {
    const DialogResult shown = show(dialog);
    return shown == DialogResult::Ok && dialog.Result() == ModalResult::OK;
}

}  // namespace kvr
