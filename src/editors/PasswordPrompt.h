#pragma once
// The password prompt's logic: compares the typed password with the
// configuration's. Calling order: create, SetExpectedPassword, show modally,
// read Result. The view hands every change of its edit to SetPassword, and
// OK and Enter to CheckPassword. The passwords are held in
// memory only.

#include <string>

#include "editors/EditorOperator.h"

namespace kvr {

class PasswordPrompt {
  public:
    explicit PasswordPrompt(EditorOperator& op) : op_(op) {}

    const std::string& Caption() const { return caption_; }

    void SetExpectedPassword(std::string password) { expected_ = std::move(password); }

    const std::string& Password() const { return typed_; }
    void SetPassword(std::string typed) { typed_ = std::move(typed); }
    // A character the edit refused: it beeps.
    void Refused() { op_.Beep(); }

    // OK, or Enter: equal (exact, case-sensitive) gives the result OK and true.
    // Otherwise a warning box without beep, the password emptied, the dialog
    // stays open; attempts are not limited.
    bool CheckPassword();

    // Cancel, Escape or the close box.
    void Cancel() { result_ = ModalResult::Cancel; }
    ModalResult Result() const { return result_; }

  private:
    EditorOperator& op_;
    std::string expected_;
    std::string typed_;
    std::string caption_ = "Password";
    ModalResult result_ = ModalResult::None;
};

}  // namespace kvr
