#include "editors/UserEditor.h"

#include <array>

#include "editors/FieldRules.h"
#include "editors/UserCheck.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

using U = UserControl;

constexpr std::array<U, 2> kStatusGroup = {U::ActiveRadioButton, U::InactiveRadioButton};
constexpr std::array<U, 2> kRxGroup = {U::RxCTCSSRadioButton, U::RxDCSRadioButton};
constexpr std::array<U, 3> kTxGroup = {U::TxCSQRadioButton, U::TxCTCSSRadioButton,
                                       U::TxDCSRadioButton};
constexpr std::array<U, 4> kToneGroup = {U::ToneNoneRadioBox, U::Tone500RadioBox,
                                         U::Tone1000RadioBox, U::Tone1500RadioBox};

// Backspace always reaches an edit; other keys as the field's rule allows.
bool KeyPasses(UserField field, char key) {
    return key == kBackspaceKey || Allows(UserFieldRule(field)->characters, key);
}

void ApplyRule(ControlState& edit, UserField field) {
    const FieldRule rule = *UserFieldRule(field);
    edit.maxLength = rule.maxLength;
    edit.upperCase = rule.upperCase;
}

template <std::size_t N>
std::vector<std::string> ListItems(const std::array<const char*, N>& table) {
    return std::vector<std::string>(table.begin(), table.end());
}

}  // namespace

UserEditor::UserEditor(EditorOperator& op) : op_(op) {
    auto caption = [this](U id, const char* text) { controls_[id].text = text; };
    ApplyRule(controls_[U::NameEdit], UserField::UserId);
    caption(U::ActiveRadioButton, "Active");
    caption(U::InactiveRadioButton, "Inactive");
    caption(U::RxCTCSSRadioButton, "CTCSS");
    caption(U::RxFreqLabel, "Tone (Hz)");
    caption(U::RxDCSRadioButton, "DCS");
    caption(U::RxCodeLabel, "Code");
    caption(U::RxInvertedCheckBox, "Inverted");
    caption(U::UserDefinedRXDCSCheckBox, "User Defined RX DCS");
    caption(U::RXDCSCodeLabel, "Code");
    caption(U::TxCSQRadioButton, "Carrier Only (CSQ)");
    caption(U::TxCTCSSRadioButton, "CTCSS");
    caption(U::TxDCSRadioButton, "DCS");
    caption(U::TxCodeLabel, "Code");
    caption(U::TxInvertedCheckBox, "Inverted");
    caption(U::UserDefinedTXDCSCheckBox, "User Defined TX DCS");
    caption(U::TXDCSCodeLabel, "Code");
    caption(U::ToneNoneRadioBox, "None");
    caption(U::Tone500RadioBox, "500 Hz");
    caption(U::Tone1000RadioBox, "1000 Hz");
    caption(U::Tone1500RadioBox, "1500 Hz");
    caption(U::ToneInTailCheckBox, "Include Tone-in-Tail");
    caption(U::OKButton, "OK");
    caption(U::CancelButton, "Cancel");

    controls_[U::RxCTCSSComboBox].items = ListItems(CtcssTones);
    controls_[U::TxCTCSSComboBox].items = ListItems(CtcssTones);
    controls_[U::RxDCSComboBox].items = ListItems(DcsCodes);
    controls_[U::TxDCSComboBox].items = ListItems(DcsCodes);
    ApplyRule(controls_[U::UserDefinedRXDCS], UserField::RxCode);
    ApplyRule(controls_[U::UserDefinedTXDCS], UserField::TxCode);
    ApplyRule(controls_[U::TxHoldTimeEdit], UserField::TxHoldTime);
    controls_[U::TxHoldTimeEdit].hint = "0-9999 in ms (0 disables)";

    for (U id : {U::RxCodeLabel, U::RxDCSComboBox, U::RxInvertedCheckBox,
                 U::UserDefinedRXDCSCheckBox, U::RXDCSCodeLabel, U::UserDefinedRXDCS,
                 U::TxCodeLabel, U::TxDCSComboBox, U::TxInvertedCheckBox,
                 U::UserDefinedTXDCSCheckBox, U::TXDCSCodeLabel, U::UserDefinedTXDCS})
        controls_[id].enabled = false;
    controls_.SelectRadio(kStatusGroup, U::ActiveRadioButton);
    controls_.SelectRadio(kRxGroup, U::RxCTCSSRadioButton);
    controls_.SelectRadio(kTxGroup, U::TxCTCSSRadioButton);
    controls_.SelectRadio(kToneGroup, U::Tone500RadioBox);
}

void UserEditor::SetReceiveDcsVisible(bool visible) {
    for (U id : {U::RxDCSRadioButton, U::RxDCSComboBox, U::RxInvertedCheckBox, U::RxCodeLabel})
        controls_[id].visible = visible;
}

void UserEditor::HideReceiveDcs() {
    SetReceiveDcsVisible(false);
}
void UserEditor::ShowReceiveDcs() {
    SetReceiveDcsVisible(true);
}

void UserEditor::SetUserDefinedRx(bool checked) {
    controls_[U::UserDefinedRXDCSCheckBox].checked = checked;
    controls_[U::RXDCSCodeLabel].enabled = checked;
    controls_[U::UserDefinedRXDCS].enabled = checked;
    controls_[U::RxCodeLabel].enabled = !checked;
    controls_[U::RxDCSComboBox].enabled = !checked;
}

void UserEditor::SetUserDefinedTx(bool checked) {
    controls_[U::UserDefinedTXDCSCheckBox].checked = checked;
    controls_[U::TXDCSCodeLabel].enabled = checked;
    controls_[U::UserDefinedTXDCS].enabled = checked;
    controls_[U::TxCodeLabel].enabled = !checked;
    controls_[U::TxDCSComboBox].enabled = !checked;
}

void UserEditor::RxCTCSSRadioButtonClick() {
    controls_.SelectRadio(kRxGroup, U::RxCTCSSRadioButton);
    controls_[U::RxFreqLabel].enabled = true;
    controls_[U::RxCTCSSComboBox].enabled = true;
    for (U id : {U::RxCodeLabel, U::RxDCSComboBox, U::RxInvertedCheckBox,
                 U::UserDefinedRXDCSCheckBox, U::RXDCSCodeLabel, U::UserDefinedRXDCS})
        controls_[id].enabled = false;
    controls_[U::UserDefinedRXDCSCheckBox].checked = false;
    AssignText(controls_[U::UserDefinedRXDCS], "");
}

void UserEditor::RxDCSRadioButtonClick() {
    controls_.SelectRadio(kRxGroup, U::RxDCSRadioButton);
    controls_[U::RxFreqLabel].enabled = false;
    controls_[U::RxCTCSSComboBox].enabled = false;
    for (U id :
         {U::RxCodeLabel, U::RxDCSComboBox, U::RxInvertedCheckBox, U::UserDefinedRXDCSCheckBox})
        controls_[id].enabled = true;
}

void UserEditor::TxCSQRadioButtonClick() {
    controls_.SelectRadio(kTxGroup, U::TxCSQRadioButton);
    for (U id : {U::TxCTCSSComboBox, U::TxCodeLabel, U::TxDCSComboBox, U::TxInvertedCheckBox,
                 U::ToneInTailCheckBox, U::UserDefinedTXDCSCheckBox, U::UserDefinedTXDCS,
                 U::TXDCSCodeLabel})
        controls_[id].enabled = false;
    controls_[U::ToneInTailCheckBox].checked = false;
    controls_[U::UserDefinedTXDCSCheckBox].checked = false;
    AssignText(controls_[U::UserDefinedTXDCS], "");
}

void UserEditor::TxCTCSSRadioButtonClick() {
    controls_.SelectRadio(kTxGroup, U::TxCTCSSRadioButton);
    controls_[U::TxCTCSSComboBox].enabled = true;
    controls_[U::TxCTCSSComboBox].selectedIndex = 0;
    controls_[U::TxDCSComboBox].selectedIndex = -1;
    for (U id : {U::TxDCSComboBox, U::TxCodeLabel, U::TxInvertedCheckBox,
                 U::UserDefinedTXDCSCheckBox, U::UserDefinedTXDCS, U::TXDCSCodeLabel})
        controls_[id].enabled = false;
    controls_[U::ToneInTailCheckBox].enabled = true;
    controls_[U::UserDefinedTXDCSCheckBox].checked = false;
    AssignText(controls_[U::UserDefinedTXDCS], "");
}

void UserEditor::TxDCSRadioButtonClick() {
    controls_.SelectRadio(kTxGroup, U::TxDCSRadioButton);
    controls_[U::TxCTCSSComboBox].enabled = false;
    controls_[U::TxCTCSSComboBox].selectedIndex = -1;
    controls_[U::TxDCSComboBox].enabled = true;
    controls_[U::TxDCSComboBox].selectedIndex = 0;
    for (U id : {U::TxCodeLabel, U::TxInvertedCheckBox, U::ToneInTailCheckBox,
                 U::UserDefinedTXDCSCheckBox})
        controls_[id].enabled = true;
}

void UserEditor::UserDefinedRXDCSCheckBoxClick() {
    SetUserDefinedRx(!controls_[U::UserDefinedRXDCSCheckBox].checked);
}

void UserEditor::UserDefinedTXDCSCheckBoxClick() {
    SetUserDefinedTx(!controls_[U::UserDefinedTXDCSCheckBox].checked);
}

void UserEditor::LoadUser(RepeaterUser user) {
    working_.SetField(UserField::Slot, user.Field(UserField::Slot));
    AssignText(controls_[U::NameEdit], user.Field(UserField::UserId));
    LoadReceive(user);
    LoadTransmit(user);

    const std::string& courtesy = user.Field(UserField::Courtesy);
    U tone = U::ToneNoneRadioBox;
    if (courtesy == Words::Courtesy500) tone = U::Tone500RadioBox;
    if (courtesy == Words::Courtesy1000) tone = U::Tone1000RadioBox;
    if (courtesy == Words::Courtesy1500) tone = U::Tone1500RadioBox;
    controls_.SelectRadio(kToneGroup, tone);

    const std::string& holdTime = user.Field(UserField::TxHoldTime);
    AssignText(controls_[U::TxHoldTimeEdit], holdTime.empty() ? "250" : holdTime);
    controls_[U::ToneInTailCheckBox].checked = user.Field(UserField::ToneInTail) == Words::Yes;
    controls_.SelectRadio(kStatusGroup, user.Field(UserField::Active) == Words::No
                                            ? U::InactiveRadioButton
                                            : U::ActiveRadioButton);
}

void UserEditor::LoadReceive(const RepeaterUser& user) {
    const std::string& type = user.Field(UserField::RxType);
    const std::string& code = user.Field(UserField::RxCode);
    if (type == Words::Ctcss) {
        if (!code.empty()) controls_[U::RxCTCSSComboBox].selectedIndex = CodeIndex(code, false);
        return;
    }
    if (type != Words::Dcs) return;
    RxDCSRadioButtonClick();
    SetUserDefinedRx(false);
    if (user.Field(UserField::RxUserDefined) == Words::No) {
        if (!code.empty()) controls_[U::RxDCSComboBox].selectedIndex = CodeIndex(code, true);
    } else {
        // Any other word (including "") means a code of the operator's own.
        controls_[U::RxDCSComboBox].selectedIndex = -1;
        SetUserDefinedRx(true);
        AssignText(controls_[U::UserDefinedRXDCS], code);
    }
    controls_[U::RxInvertedCheckBox].checked = user.Field(UserField::RxInvert) == Words::Yes;
}

void UserEditor::LoadTransmit(const RepeaterUser& user) {
    const std::string& type = user.Field(UserField::TxType);
    const std::string& code = user.Field(UserField::TxCode);
    if (type == Words::Csq || type.empty()) {
        TxCSQRadioButtonClick();
        return;
    }
    if (type == Words::Ctcss) {
        if (!code.empty()) controls_[U::TxCTCSSComboBox].selectedIndex = CodeIndex(code, false);
        return;
    }
    TxDCSRadioButtonClick();
    SetUserDefinedTx(false);
    if (user.Field(UserField::TxUserDefined) == Words::No) {
        if (!code.empty()) controls_[U::TxDCSComboBox].selectedIndex = CodeIndex(code, true);
    } else {
        controls_[U::TxDCSComboBox].selectedIndex = -1;
        SetUserDefinedTx(true);
        AssignText(controls_[U::UserDefinedTXDCS], code);
    }
    // Stays enabled whatever the word: a normal DCS code can still be inverted.
    controls_[U::TxInvertedCheckBox].enabled = true;
    controls_[U::TxInvertedCheckBox].checked = user.Field(UserField::TxInvert) == Words::Yes;
}

KeyRouting UserEditor::FormKeyPress(char key) const {
    if (key == kEnterKey) return {true, false};
    return {};
}

bool UserEditor::NameEditKeyPress(char key) const {
    return KeyPasses(UserField::UserId, key);
}

bool UserEditor::TxHoldTimeEditKeyPress(char key) const {
    return KeyPasses(UserField::TxHoldTime, key);
}

bool UserEditor::UserDefinedRXDCSKeyPress(char key) const {
    return KeyPasses(UserField::RxCode, key);
}

void UserEditor::StoreReceive() {
    auto set = [this](UserField f, std::string text) { working_.SetField(f, std::move(text)); };
    if (controls_[U::RxCTCSSRadioButton].checked) {
        set(UserField::RxType, Words::Ctcss);
        set(UserField::RxCode, controls_[U::RxCTCSSComboBox].SelectedText());
        set(UserField::RxInvert, Words::NotApplicable);
        set(UserField::RxUserDefined, Words::No);
        return;
    }
    set(UserField::RxType, Words::Dcs);
    const bool own = controls_[U::UserDefinedRXDCSCheckBox].checked;
    set(UserField::RxCode,
        own ? controls_[U::UserDefinedRXDCS].text : controls_[U::RxDCSComboBox].SelectedText());
    set(UserField::RxUserDefined, own ? Words::Yes : Words::No);
    set(UserField::RxInvert, controls_[U::RxInvertedCheckBox].checked ? Words::Yes : Words::No);
}

void UserEditor::StoreTransmit() {
    auto set = [this](UserField f, std::string text) { working_.SetField(f, std::move(text)); };
    if (controls_[U::TxCSQRadioButton].checked) {
        // TxUserDefined is not written for carrier only.
        set(UserField::TxType, Words::Csq);
        set(UserField::TxCode, "");
        set(UserField::TxInvert, Words::NotApplicable);
        return;
    }
    if (controls_[U::TxCTCSSRadioButton].checked) {
        set(UserField::TxType, Words::Ctcss);
        set(UserField::TxCode, controls_[U::TxCTCSSComboBox].SelectedText());
        set(UserField::TxInvert, Words::NotApplicable);
        set(UserField::TxUserDefined, Words::No);
        return;
    }
    set(UserField::TxType, Words::Dcs);
    const bool own = controls_[U::UserDefinedTXDCSCheckBox].checked;
    set(UserField::TxCode,
        own ? controls_[U::UserDefinedTXDCS].text : controls_[U::TxDCSComboBox].SelectedText());
    set(UserField::TxUserDefined, own ? Words::Yes : Words::No);
    set(UserField::TxInvert, controls_[U::TxInvertedCheckBox].checked ? Words::Yes : Words::No);
}

void UserEditor::OKButtonClick() {
    working_.SetField(UserField::UserId, controls_[U::NameEdit].text);
    StoreReceive();
    StoreTransmit();
    const char* courtesy = Words::CourtesyNone;
    if (controls_[U::Tone500RadioBox].checked) courtesy = Words::Courtesy500;
    if (controls_[U::Tone1000RadioBox].checked) courtesy = Words::Courtesy1000;
    if (controls_[U::Tone1500RadioBox].checked) courtesy = Words::Courtesy1500;
    working_.SetField(UserField::Courtesy, courtesy);

    working_.SetField(UserField::TxHoldTime, controls_[U::TxHoldTimeEdit].text);
    if (const UserCheck check = CheckUser(working_); !check.Passed()) {
        ShowWarning(op_, check.message);
        return;
    }
    working_.SetField(UserField::ToneInTail,
                      controls_[U::ToneInTailCheckBox].checked ? Words::Yes : Words::No);
    working_.SetField(UserField::Active,
                      controls_[U::ActiveRadioButton].checked ? Words::Yes : Words::No);
    result_ = ModalResult::OK;
}

void UserEditor::TypeKey(U edit, char key) {
    bool accepted = false;
    if (edit == U::NameEdit) accepted = NameEditKeyPress(key);
    if (edit == U::TxHoldTimeEdit) accepted = TxHoldTimeEditKeyPress(key);
    if (edit == U::UserDefinedRXDCS || edit == U::UserDefinedTXDCS)
        accepted = UserDefinedRXDCSKeyPress(key);
    if (accepted) InsertTypedKey(controls_[edit], key);
}

void UserEditor::SetText(U edit, const std::string& text) {
    if (edit != U::NameEdit && edit != U::TxHoldTimeEdit && edit != U::UserDefinedRXDCS &&
        edit != U::UserDefinedTXDCS)
        return;
    AssignText(controls_[edit], "");
    for (char key : text) TypeKey(edit, key);
}

void UserEditor::SetCaret(U edit, int caret) {
    PlaceCaret(controls_[edit], caret);
}

void UserEditor::Click(U control) {
    if (control == U::OKButton) return OKButtonClick();
    if (control == U::CancelButton) return CancelButtonClick();
    ControlState& state = controls_[control];
    if (!state.enabled || !state.visible) return;
    switch (control) {
        // A click on the selected button changes nothing, so no reaction runs.
        case U::RxCTCSSRadioButton:
            if (!state.checked) RxCTCSSRadioButtonClick();
            return;
        case U::RxDCSRadioButton:
            if (!state.checked) RxDCSRadioButtonClick();
            return;
        case U::TxCSQRadioButton:
            if (!state.checked) TxCSQRadioButtonClick();
            return;
        case U::TxCTCSSRadioButton:
            if (!state.checked) TxCTCSSRadioButtonClick();
            return;
        case U::TxDCSRadioButton:
            if (!state.checked) TxDCSRadioButtonClick();
            return;
        case U::UserDefinedRXDCSCheckBox:
            return UserDefinedRXDCSCheckBoxClick();
        case U::UserDefinedTXDCSCheckBox:
            return UserDefinedTXDCSCheckBoxClick();
        case U::ActiveRadioButton:
        case U::InactiveRadioButton:
            return controls_.SelectRadio(kStatusGroup, control);
        case U::ToneNoneRadioBox:
        case U::Tone500RadioBox:
        case U::Tone1000RadioBox:
        case U::Tone1500RadioBox:
            return controls_.SelectRadio(kToneGroup, control);
        case U::RxInvertedCheckBox:
        case U::TxInvertedCheckBox:
        case U::ToneInTailCheckBox:
            state.checked = !state.checked;
            return;
        default:
            return;
    }
}

void UserEditor::SelectEntry(U list, int index) {
    ControlState& state = controls_[list];
    if (state.items.empty() || !state.enabled || !state.visible) return;
    if (index < -1 || index >= static_cast<int>(state.items.size())) return;
    state.selectedIndex = index;
}

}  // namespace kvr
