#pragma once
// The user editor window over kvr::UserEditor: Qt's own edits, set from the
// field rules, and lists; each change goes to the logic, and the window shows
// its values and what it offers again.

#include <QString>
#include <functional>
#include <vector>

#include "editors/UserEditor.h"
#include "gui/EditorForm.h"

class EditorLineEdit;
class QAbstractButton;
class QComboBox;
class QWidget;

class UserEditorDialog : public EditorForm {
    Q_OBJECT

  public:
    explicit UserEditorDialog(kvr::UserEditor& logic, QWidget* parent = nullptr);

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
    // Runs `change` on the logic for an operator's change, then shows the logic again.
    void Change(const std::function<void()>& change);

    kvr::UserEditor& logic_;
    // Each refreshes one control from the logic.
    std::vector<std::function<void()>> shows_;
};
