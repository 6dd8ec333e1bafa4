#pragma once
// The password prompt window over kvr::PasswordPrompt: Enter in the edit
// checks the password as OK does (on a button, Enter presses that button); the
// window closes with OK only when the logic accepted it.

#include "editors/PasswordPrompt.h"
#include "gui/EditorForm.h"

class EditorLineEdit;

class PasswordDialog : public EditorForm {
    Q_OBJECT

  public:
    explicit PasswordDialog(kvr::PasswordPrompt& logic, QWidget* parent = nullptr);

  protected:
    void ShowLogic() override;
    QString WindowCaption() const override;
    void FinishLogic() override { logic_.CheckPassword(); }
    void CancelLogic() override { logic_.Cancel(); }
    kvr::ModalResult LogicResult() const override { return logic_.Result(); }

  private:
    void BuildControls();

    kvr::PasswordPrompt& logic_;
    EditorLineEdit* edit_ = nullptr;
};
