#pragma once
// The password prompt window over kvr::PasswordPrompt: Enter anywhere checks
// the password; the window closes with OK only when the logic accepted it.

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
    bool FormKeyPress(QWidget* focused, char key) override;
    void LogicOKButtonClick() override { logic_.OKButtonClick(); }
    void LogicCancelButtonClick() override { logic_.CancelButtonClick(); }
    void LogicCloseBox() override { logic_.CloseBox(); }
    kvr::ModalResult LogicResult() const override { return logic_.Result(); }

  private:
    void BuildControls();

    kvr::PasswordPrompt& logic_;
    EditorLineEdit* edit_ = nullptr;
};
