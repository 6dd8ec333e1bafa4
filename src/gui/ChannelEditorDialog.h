#pragma once
// The channel editor window over kvr::ChannelEditor: Qt's own edits, set from
// the field rules, hold the texts; each change of a value goes to the logic,
// which runs the spacing rules when the window shows and when the focus
// leaves the transmit edit, and decides on OK. Enter moves the focus on as
// Tab does.

#include <QString>
#include <utility>
#include <vector>

#include "editors/ChannelEditor.h"
#include "gui/EditorForm.h"

class EditorLineEdit;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QRadioButton;

class ChannelEditorDialog : public EditorForm {
    Q_OBJECT

  public:
    explicit ChannelEditorDialog(kvr::ChannelEditor& logic, QWidget* parent = nullptr);

  protected:
    void ShowLogic() override;
    QString WindowCaption() const override;
    void showEvent(QShowEvent* event) override;
    void FocusLeft(QWidget* from, bool byKey) override;
    void FinishLogic() override { logic_.Finish(); }
    void CancelLogic() override { logic_.Cancel(); }
    kvr::ModalResult LogicResult() const override { return logic_.Result(); }

  private:
    // A two-way choice: its field, the word of each button.
    struct Choice {
        kvr::ChannelField field;
        std::vector<std::pair<QAbstractButton*, const char*>> buttons;
    };

    void BuildControls();
    EditorLineEdit* Edit(kvr::ChannelField field, const char* name, QWidget* parent);
    // Radio buttons of one field, one word each, in one group of their own.
    void RadioChoice(kvr::ChannelField field,
                     std::vector<std::pair<QRadioButton*, const char*>> buttons);
    // A check box that stores `on` when checked and `off` when not.
    QCheckBox* Check(kvr::ChannelField field, const char* name, const char* caption, const char* on,
                     const char* off, QWidget* parent);

    kvr::ChannelEditor& logic_;
    std::vector<std::pair<kvr::ChannelField, EditorLineEdit*>> edits_;
    std::vector<Choice> choices_;
    EditorLineEdit* txFreq_ = nullptr;
    QRadioButton* khz250_ = nullptr;
    bool shown_ = false;
};
