#include "editors/PasswordPrompt.h"

namespace kvr {

bool PasswordPrompt::CheckPassword() {
    if (typed_ == expected_) {
        result_ = ModalResult::OK;
        return true;
    }
    // No beep here, unlike the editors' warnings.
    op_.WarningBox("Incorrect password.  Please try again.");
    typed_.clear();
    return false;
}

}  // namespace kvr
