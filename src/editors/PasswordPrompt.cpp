#include "editors/PasswordPrompt.h"

namespace kvr {

void PasswordPrompt::CheckPassword() {
    if (typed_ == expected_) {
        result_ = ModalResult::OK;
        return;
    }
    // No beep here, unlike the editors' warnings.
    op_.WarningBox("Incorrect password.  Please try again.");
    typed_.clear();
}

}  // namespace kvr
