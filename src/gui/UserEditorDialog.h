#pragma once
// The user editor window over kvr::UserEditor: Qt's own edits, set from the
// field rules, and lists; each change goes to the logic, and the window shows
// its values and what it offers again. Enter moves the focus on as Tab does.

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
    void FinishLogic() override { logic_.Finish(); }
    void CancelLogic() override { logic_.Cancel(); }
    kvr::ModalResult LogicResult() const override { return logic_.Result(); }

  private:
    void BuildControls();
    // Runs `change` on the logic for an operator's change, then shows the logic again.
    void Change(const std::function<void()>& change);

    kvr::UserEditor& logic_;
    // Each refreshes one control from the logic.
    std::vector<std::function<void()>> shows_;
};
