#pragma once
// The channel editor's logic: one channel's name, frequencies, spacing, power,
// timers, Morse identification and remote code, with the frequency rules of
// FrequencyRules.h and ChannelSpacing.h.
//
// Calling order (the caller): create, SetCaption, LoadChannel, show modally
// (the view calls FormShow once the dialog is visible), GetChannel after an OK
// result.
//
// What the view calls:
// - Any key typed while a control has the focus: first FormKeyPress(key). When
//   it answers focusNext, move the focus to the next control in tab order (the
//   focus leaving the transmit edit reports TxFreqEditExit, as below). Then,
//   because passOn is set, deliver the same key to the control that had the
//   focus before with TypeKey(thatControl, key). An Enter in the transmit edit
//   thus runs the loses-the-focus rule first and the Enter rule last. Tab is
//   delivered to the transmit edit the same way after the focus moved.
// - The focus leaving TxFreqEdit by any means (mouse click on OK or another
//   control, Tab, Enter): TxFreqEditExit(). A click on OK therefore reaches
//   OKButtonClick only after the exit rule, as the focus moves before the click.
// - Clicks on check boxes and radio buttons: Click(control).
// - Caret moves in the overtype edits (RxFreqEdit, TxFreqEdit, RemoteCodeEdit):
//   SetCaret. Those edits are read-only in the view; TypeKey changes their text.
// - Plain edits: TypeKey (filter, then insertion at the caret; MaxLength and
//   upper case respected), or the per-edit filter (...KeyPress returning true
//   when the view may insert the key) followed by SetText with the new text.
// A frequency text that is not a number is reported with ErrorBox, and the
// event that needed it ends there.

#include <cstdint>
#include <string>

#include "editors/ChannelSpacing.h"
#include "editors/ControlState.h"
#include "editors/EditorOperator.h"
#include "editors/FrequencyRules.h"
#include "model/RepeaterChannel.h"

namespace kvr {

enum class ChannelControl {
    NameEdit,
    UseNameAsIDCheckBox,  // hidden, does nothing
    RemoteCodeEdit,       // overtype
    RxFreqEdit,           // overtype
    KHz125RadioButton,
    KHz250RadioButton,
    CSQ_SquelchRepeat,
    COSSettingsValidSignalButton,
    COSSettingsCarrierButton,
    COSEnableCheckBox,  // hidden, does nothing
    TxFreqEdit,         // overtype
    TxRFPowerEdit,
    TxPreEmphasis,
    TxTimeoutEdit,
    CourtesyToneDelayEdit,
    FanOpTxOnlyButton,
    FanOpContinuosButton,
    BroadcastIDEdit,
    IntervalEdit,
    MorseCodeRate,
    ActivityBroadcast,
    BusyLockoutCheckBox,  // the hidden base station group: never read or written
    BusyQueuingCheckBox,
    MarkedIdleCheckBox,
    CarrierUnmuteCheckBox,
    BusyTimeoutEdit,
    HoldTimeEdit,
    OKButton,
    cancelButton,
    Count
};

class ChannelEditor {
  public:
    explicit ChannelEditor(EditorOperator& op);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    // Copies the whole channel (fields and users), keeps the model, sets the
    // caption to the model's display name when the model is one of the ten,
    // and fills the controls (empty fields show their defaults).
    void LoadChannel(RepeaterChannel channel, const std::string& model);
    RepeaterChannel GetChannel() const { return working_; }
    const std::string& Model() const { return model_; }

    // The dialog became visible: the spacing rule for that trigger.
    void FormShow();
    // Enter moves the focus on and is still passed to the focused control.
    KeyRouting FormKeyPress(char key) const;

    // Filters of the plain edits: true when the key may reach the edit.
    bool NameEditKeyPress(char key) const;
    bool BroadcastIDEditKeyPress(char key) const;
    bool DigitEditKeyPress(char key) const;  // IntervalEdit, MorseCodeRate, TxRFPowerEdit,
                                             // TxTimeoutEdit, CourtesyToneDelayEdit, HoldTimeEdit

    // Overtype edits: change their own text and caret.
    void RxFreqEditKeyPress(char key);
    void TxFreqEditKeyPress(char key);
    void RemoteCodeEditKeyPress(char key);
    void TxFreqEditExit();

    void OKButtonClick();
    void cancelButtonClick() { result_ = ModalResult::Cancel; }
    void CloseBox() { cancelButtonClick(); }
    ModalResult Result() const { return result_; }

    const ControlState& Control(ChannelControl id) const { return controls_[id]; }
    void TypeKey(ChannelControl control, char key);
    // A plain edit's text as if typed over the whole text (filter, limit and
    // upper case apply); ignored for the overtype edits.
    void SetText(ChannelControl edit, const std::string& text);
    void SetCaret(ChannelControl edit, int caret);
    // Toggles a check box or selects a radio button; ignored when disabled or
    // hidden. OK and cancel run their click.
    void Click(ChannelControl control);

  private:
    void FillControls();
    void RunSpacingRule(SpacingTrigger trigger, std::int32_t txHz);
    // The edit showing a field; Count for a field without one.
    static ChannelControl EditOf(ChannelField field);

    EditorOperator& op_;
    RepeaterChannel working_;
    std::string model_;
    ControlTable<ChannelControl> controls_;
    std::string caption_ = "New Channel";
    ModalResult result_ = ModalResult::None;
};

}  // namespace kvr
