#pragma once
// The user editor window over kvr::UserEditor: it shows the logic's state and
// forwards keys, clicks and list selections.

#include "editors/UserEditor.h"
#include "gui/EditorBinding.h"
#include "gui/EditorForm.h"

class TMainUserForm : public EditorForm {
    Q_OBJECT

  public:
    explicit TMainUserForm(kvr::UserEditor& logic, QWidget* parent = nullptr);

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
    bool PlainKeyPasses(kvr::UserControl edit, char key) const;

    kvr::UserEditor& logic_;
    ControlWidgets<kvr::UserControl> controls_;
};
