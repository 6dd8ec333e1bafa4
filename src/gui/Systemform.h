#pragma once
// The system editor window: model and password over kvr::SystemEditor. It
// only shows the logic's state and forwards the operator's events.

#include "editors/SystemEditor.h"
#include "gui/EditorBinding.h"
#include "gui/EditorForm.h"

class TMainSystemForm : public EditorForm {
    Q_OBJECT

  public:
    explicit TMainSystemForm(kvr::SystemEditor& logic, QWidget* parent = nullptr);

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

    kvr::SystemEditor& logic_;
    ControlWidgets<kvr::SystemControl> controls_;
};
