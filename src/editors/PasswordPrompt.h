#pragma once
// The password prompt's logic: compares the typed text with the configuration's
// password. Calling order: create, SetExpectedPassword, show modally, read
// Result. Enter anywhere in the dialog goes to FormKeyPress first.
// The passwords are held in memory only.

#include <string>

#include "editors/ControlState.h"
#include "editors/EditorOperator.h"

namespace kvr {

enum class PasswordControl { PasswordEdit, OKButton, CancelButton, Count };

class PasswordPrompt {
  public:
    static constexpr int kPasswordMaxLength = 10;

    explicit PasswordPrompt(EditorOperator& op);

    const std::string& Caption() const { return caption_; }

    void SetExpectedPassword(std::string password) { expected_ = std::move(password); }
    // Equal (exact, case-sensitive): result OK. Otherwise a warning box without
    // beep, the edit emptied, the dialog stays open; attempts are not limited.
    void CheckPassword();

    // The form sees every key first: Enter is consumed and checks the password.
    KeyRouting FormKeyPress(char key);
    // Letters, digits and Backspace pass; anything else beeps and is discarded.
    bool PasswordEditKeyPress(char key);

    void OKButtonClick() { CheckPassword(); }
    void CancelButtonClick() { result_ = ModalResult::Cancel; }
    void CloseBox() { CancelButtonClick(); }
    ModalResult Result() const { return result_; }

    const ControlState& Control(PasswordControl id) const { return controls_[id]; }
    // A key delivered to the edit (after FormKeyPress passed it on): filter, then insertion.
    void TypeKey(PasswordControl edit, char key);
    void SetText(PasswordControl edit, const std::string& text);
    void SetCaret(PasswordControl edit, int caret);

  private:
    EditorOperator& op_;
    std::string expected_;
    ControlTable<PasswordControl> controls_;
    std::string caption_ = "Password";
    ModalResult result_ = ModalResult::None;
};

}  // namespace kvr
