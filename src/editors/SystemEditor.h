#pragma once
// The system editor's logic: the repeater model and the password. The view
// shows the control table and forwards the operator's events; the caller
// creates it, sets the caption, optionally loads, shows it modally and reads
// GetSystem after an OK result.
//
// Typing: the view hands every key typed into a password edit to TypeKey (or
// asks PasswordEditKeyPress / RetypePasswordEditKeyPress and inserts the
// accepted key itself, then reports the text with SetText). Rejected keys beep.
// The passwords are held in memory only.

#include <string>

#include "editors/ControlState.h"
#include "editors/EditorOperator.h"
#include "model/RepeaterSystem.h"

namespace kvr {

enum class SystemControl {
    UHFRadioButtonA,  // the ten model buttons, in table order
    UHFRadioButtonB,
    VHFRadioButton,
    VHF220RadioButton,
    KVRABRadioButton,
    KVRBARadioButton,
    KVRMARadioButton,
    KVRMBRadioButton,
    KVRAMRadioButton,
    KVRBMRadioButton,
    PasswordEdit,
    RetypePasswordEdit,
    OKButton,
    CancelButton,
    Count
};

class SystemEditor {
  public:
    static constexpr int kModelButtonCount = 10;
    static constexpr int kPasswordMaxLength = 10;

    explicit SystemEditor(EditorOperator& op);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    // Both edits show the password; the button of the model is selected; the
    // model buttons are disabled while a channel is in use.
    void LoadSystem(const RepeaterSystem& system);
    // A copy of the working system; only Password and Model are meaningful.
    RepeaterSystem GetSystem() const { return working_; }

    // The model text a model button writes ("KVR-B0" for the button captioned "KVR-B1").
    static std::string ModelOfButton(SystemControl button);

    // Key filters: true when the key may reach the edit; a rejected key beeps.
    bool PasswordEditKeyPress(char key);
    bool RetypePasswordEditKeyPress(char key);

    void OKButtonClick();
    void CancelButtonClick();
    void CloseBox() { CancelButtonClick(); }
    ModalResult Result() const { return result_; }

    // Operator input, as the view (or a test) delivers it.
    const ControlState& Control(SystemControl id) const { return controls_[id]; }
    void TypeKey(SystemControl edit, char key);                 // filter, then insert at the caret
    void SetText(SystemControl edit, const std::string& text);  // as if typed over the whole text
    void SetCaret(SystemControl edit, int caret);
    void Click(SystemControl button);  // selects an enabled model button; OK and Cancel click

  private:
    bool PasswordKey(char key);

    EditorOperator& op_;
    RepeaterSystem working_;
    ControlTable<SystemControl> controls_;
    std::string caption_ = "MainSystemForm";
    ModalResult result_ = ModalResult::None;
};

}  // namespace kvr
