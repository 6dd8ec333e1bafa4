#include "editors/PasswordPrompt.h"

#include "editors/KeyFilters.h"

namespace kvr {
namespace {

constexpr const char* kIncorrect = "Incorrect password.  Please try again.";

}  // namespace

PasswordPrompt::PasswordPrompt(EditorOperator& op) : op_(op) {
    ControlState& edit = controls_[PasswordControl::PasswordEdit];
    edit.maxLength = kPasswordMaxLength;
    edit.masked = true;
    controls_[PasswordControl::OKButton].text = "OK";
    controls_[PasswordControl::CancelButton].text = "Cancel";
}

void PasswordPrompt::CheckPassword() {
    ControlState& edit = controls_[PasswordControl::PasswordEdit];
    if (edit.text == expected_) {
        result_ = ModalResult::OK;
        return;
    }
    // No beep here, unlike the editors' warnings.
    op_.WarningBox(kIncorrect);
    AssignText(edit, "");
}

KeyRouting PasswordPrompt::FormKeyPress(char key) {
    if (key != kEnterKey) return {};
    CheckPassword();
    return {false, false};
}

bool PasswordPrompt::PasswordEditKeyPress(char key) {
    if (PassesPasswordFilter(key)) return true;
    op_.Beep();
    return false;
}

void PasswordPrompt::TypeKey(PasswordControl edit, char key) {
    if (edit != PasswordControl::PasswordEdit) return;
    if (PasswordEditKeyPress(key)) InsertTypedKey(controls_[edit], key);
}

void PasswordPrompt::SetText(PasswordControl edit, const std::string& text) {
    if (edit != PasswordControl::PasswordEdit) return;
    AssignText(controls_[edit], "");
    for (char key : text) TypeKey(edit, key);
}

void PasswordPrompt::SetCaret(PasswordControl edit, int caret) {
    PlaceCaret(controls_[edit], caret);
}

}  // namespace kvr
