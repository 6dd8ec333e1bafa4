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

  public slots:
    void reject() override;

  protected:
    void ShowLogic() override;
    QString WindowCaption() const override;
    bool FormKeyPress(QWidget* focused, char key) override;

  private:
    void BuildControls();
    bool PlainKeyPasses(kvr::UserControl edit, char key) const;
    void OKButtonClick();
    void CancelButtonClick();

    kvr::UserEditor& logic_;
    ControlWidgets<kvr::UserControl> controls_;
};
