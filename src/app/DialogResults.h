#pragma once
// A dialog counts as accepted only when the window closed with OK and its own
// logic ended with OK, so a window that closes on its own never skips the
// dialog's checks.

#include "app/MainWindowUi.h"
#include "editors/ControlState.h"

namespace kvr {

inline bool Accepted(DialogResult shown, ModalResult logic) {
    return shown == DialogResult::Ok && logic == ModalResult::OK;
}

}  // namespace kvr
