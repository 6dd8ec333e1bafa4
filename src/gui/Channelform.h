#pragma once
// The channel editor window over kvr::ChannelEditor: it shows the logic's
// state and forwards keys, clicks, the showing of the window and the focus
// leaving the transmit frequency edit.

#include <initializer_list>

#include "editors/ChannelEditor.h"
#include "gui/EditorBinding.h"
#include "gui/EditorForm.h"

class QRadioButton;

class TMainChannelForm : public EditorForm {
    Q_OBJECT

  public:
    explicit TMainChannelForm(kvr::ChannelEditor& logic, QWidget* parent = nullptr);

  protected:
    void ShowLogic() override;
    QString WindowCaption() const override;
    void showEvent(QShowEvent* event) override;
    bool FormKeyPress(QWidget* focused, char key) override;
    void TabTyped(QWidget* from) override;
    void FocusLeft(QWidget* from) override;
    void LogicOKButtonClick() override { logic_.OKButtonClick(); }
    void LogicCancelButtonClick() override { logic_.cancelButtonClick(); }
    void LogicCloseBox() override { logic_.CloseBox(); }
    kvr::ModalResult LogicResult() const override { return logic_.Result(); }

  private:
    void BuildControls();
    void RadioGroup(std::initializer_list<QRadioButton*> buttons);
    bool PlainKeyPasses(kvr::ChannelControl edit, char key) const;
    bool TypeInto(QWidget* focused, char key);

    kvr::ChannelEditor& logic_;
    ControlWidgets<kvr::ChannelControl> controls_;
    bool shown_ = false;
};
