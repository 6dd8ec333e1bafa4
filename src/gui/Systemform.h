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

  public slots:
    // Escape and the close box: the logic's Cancel.
    void reject() override;

  protected:
    void ShowLogic() override;
    QString WindowCaption() const override;
    bool FormKeyPress(QWidget* focused, char key) override;

  private:
    void BuildControls();
    void OKButtonClick();
    void CancelButtonClick();

    kvr::SystemEditor& logic_;
    ControlWidgets<kvr::SystemControl> controls_;
};
