#pragma once
// The system editor window: model and password over kvr::SystemEditor. It
// shows the logic's values and hands each change to it. Enter moves nowhere:
// in a password edit it is a refused key, elsewhere it does nothing.

#include <array>

#include "editors/SystemEditor.h"
#include "gui/EditorForm.h"

class EditorLineEdit;
class QRadioButton;

class SystemEditorDialog : public EditorForm {
    Q_OBJECT

  public:
    explicit SystemEditorDialog(kvr::SystemEditor& logic, QWidget* parent = nullptr);

  protected:
    void ShowLogic() override;
    QString WindowCaption() const override;
    void FinishLogic() override { logic_.Finish(); }
    void CancelLogic() override { logic_.Cancel(); }
    kvr::ModalResult LogicResult() const override { return logic_.Result(); }

  private:
    void BuildControls();

    kvr::SystemEditor& logic_;
    std::array<QRadioButton*, kvr::SystemEditor::kModelButtonCount> models_{};
    EditorLineEdit* password_ = nullptr;
    EditorLineEdit* retyped_ = nullptr;
};
