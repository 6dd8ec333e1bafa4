#pragma once
// The user editor's logic: one user slot's ID, status, receive and transmit
// signalling, courtesy tone, hold time and tone-in-tail.
//
// Calling order (the caller): create (the four lists are filled, nothing
// selected), SetCaption, for a CTCSS channel HideReceiveDcs() or else
// ShowReceiveDcs(), then RxCTCSSRadioButtonClick() as the preselection,
// LoadUser, show modally, GetUser after an OK result.
//
// What the view calls: FormKeyPress for every key first (Enter is consumed and
// answers focusNext; other keys pass on to the focused edit with TypeKey, or
// the view asks the edit's ...KeyPress filter and inserts the key itself,
// reporting the new text with SetText); Click for radio buttons and check
// boxes; SelectEntry for the drop-down lists; SetCaret for caret moves.

#include <string>

#include "editors/ControlState.h"
#include "editors/EditorOperator.h"
#include "model/RepeaterUser.h"

namespace kvr {

enum class UserControl {
    NameEdit,
    ActiveRadioButton,
    InactiveRadioButton,
    RxCTCSSRadioButton,
    RxFreqLabel,
    RxCTCSSComboBox,
    RxDCSRadioButton,
    RxCodeLabel,
    RxDCSComboBox,
    RxInvertedCheckBox,
    UserDefinedRXDCSCheckBox,
    RXDCSCodeLabel,
    UserDefinedRXDCS,
    TxCSQRadioButton,
    TxCTCSSRadioButton,
    TxCTCSSComboBox,
    TxDCSRadioButton,
    TxCodeLabel,
    TxDCSComboBox,
    TxInvertedCheckBox,
    UserDefinedTXDCSCheckBox,
    TXDCSCodeLabel,
    UserDefinedTXDCS,
    ToneNoneRadioBox,
    Tone500RadioBox,
    Tone1000RadioBox,
    Tone1500RadioBox,
    TxHoldTimeEdit,
    ToneInTailCheckBox,
    OKButton,
    CancelButton,
    Count
};

class UserEditor {
  public:
    explicit UserEditor(EditorOperator& op);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    // Hides (or shows again) the receive DCS choice: RxDCSRadioButton,
    // RxDCSComboBox, RxInvertedCheckBox and RxCodeLabel.
    void HideReceiveDcs();
    void ShowReceiveDcs();

    void LoadUser(RepeaterUser user);
    // The working user: Slot as loaded, the fields OK wrote, AirMinutes and
    // AirSeconds always "".
    RepeaterUser GetUser() const { return working_; }

    // Reactions: each selects its button (or toggles its box) and then sets
    // the dependent controls.
    void RxCTCSSRadioButtonClick();
    void RxDCSRadioButtonClick();
    void TxCSQRadioButtonClick();
    void TxCTCSSRadioButtonClick();
    void TxDCSRadioButtonClick();
    void UserDefinedRXDCSCheckBoxClick();
    void UserDefinedTXDCSCheckBoxClick();

    // Enter is consumed and moves the focus on.
    KeyRouting FormKeyPress(char key) const;
    // Filters: true when the key may reach the edit.
    bool NameEditKeyPress(char key) const;
    bool TxHoldTimeEditKeyPress(char key) const;
    bool UserDefinedRXDCSKeyPress(char key) const;  // both user-defined code edits

    // Refuses, after the hold time, a receive side with no tone or code: such a
    // user would be stored as an empty slot, lost without a word.
    void OKButtonClick();
    void CancelButtonClick() { result_ = ModalResult::Cancel; }
    void CloseBox() { CancelButtonClick(); }
    ModalResult Result() const { return result_; }

    const ControlState& Control(UserControl id) const { return controls_[id]; }
    void TypeKey(UserControl edit, char key);
    void SetText(UserControl edit, const std::string& text);
    void SetCaret(UserControl edit, int caret);
    // Radio buttons and check boxes run their reaction; ignored when disabled or hidden.
    void Click(UserControl control);
    // Picks entry `index` of an enabled list (-1: nothing).
    void SelectEntry(UserControl list, int index);

  private:
    void SetReceiveDcsVisible(bool visible);
    void SetUserDefinedRx(bool checked);
    void SetUserDefinedTx(bool checked);
    void LoadReceive(const RepeaterUser& user);
    void LoadTransmit(const RepeaterUser& user);
    void StoreReceive();
    void StoreTransmit();

    EditorOperator& op_;
    RepeaterUser working_;
    ControlTable<UserControl> controls_;
    std::string caption_ = "New User";
    ModalResult result_ = ModalResult::None;
};

}  // namespace kvr
