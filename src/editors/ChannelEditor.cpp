#include "editors/ChannelEditor.h"

#include <array>

#include "editors/ChannelCheck.h"
#include "editors/KeyFilters.h"
#include "editors/OvertypeEntry.h"
#include "image/FreqBand.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

using C = ChannelControl;

constexpr std::array<C, 2> kSpacingGroup = {C::KHz125RadioButton, C::KHz250RadioButton};
constexpr std::array<C, 2> kCosGroup = {C::COSSettingsValidSignalButton,
                                        C::COSSettingsCarrierButton};
constexpr std::array<C, 2> kFanGroup = {C::FanOpTxOnlyButton, C::FanOpContinuosButton};

constexpr const char* kInitialFrequency = "000.000000";

bool IsDigitEdit(C id) {
    return id == C::IntervalEdit || id == C::MorseCodeRate || id == C::TxRFPowerEdit ||
           id == C::TxTimeoutEdit || id == C::CourtesyToneDelayEdit || id == C::HoldTimeEdit;
}

bool IsPlainEdit(C id) {
    return IsDigitEdit(id) || id == C::NameEdit || id == C::BroadcastIDEdit ||
           id == C::BusyTimeoutEdit;
}

const std::string& OrDefault(const std::string& text, const std::string& fallback) {
    return text.empty() ? fallback : text;
}

}  // namespace

ChannelEditor::ChannelEditor(EditorOperator& op) : op_(op) {
    auto edit = [this](C id, int maxLength, const char* hint) {
        controls_[id].maxLength = maxLength;
        controls_[id].hint = hint;
    };
    auto caption = [this](C id, const char* text, const char* hint = "") {
        controls_[id].text = text;
        controls_[id].hint = hint;
    };
    edit(C::NameEdit, 16, "");
    controls_[C::NameEdit].upperCase = true;
    edit(C::RemoteCodeEdit, kRemoteCodeLength, "Four digit PIN");
    edit(C::RxFreqEdit, kFrequencyTextLength, "");
    edit(C::TxFreqEdit, kFrequencyTextLength, "");
    for (C id : {C::RemoteCodeEdit, C::RxFreqEdit, C::TxFreqEdit}) controls_[id].readOnly = true;
    controls_[C::RxFreqEdit].text = kInitialFrequency;
    controls_[C::TxFreqEdit].text = kInitialFrequency;
    edit(C::TxRFPowerEdit, 3, "0-995");
    edit(C::TxTimeoutEdit, 3, "0-999 seconds. 0 disables");
    edit(C::CourtesyToneDelayEdit, 5, "0-65535 ms. 0 - No Delay");
    edit(C::BroadcastIDEdit, 8, "");
    controls_[C::BroadcastIDEdit].upperCase = true;
    edit(C::IntervalEdit, 0, "0-255 minutes.  0 - disables updates.");
    edit(C::MorseCodeRate, 2, "10-25 WPM");
    edit(C::BusyTimeoutEdit, 5, "");
    edit(C::HoldTimeEdit, 5, "");

    caption(C::UseNameAsIDCheckBox, "Use the Name for the Broadcast ID");
    caption(C::KHz125RadioButton, "12.5 kHz");
    caption(C::KHz250RadioButton, "25.0 kHz");
    caption(C::CSQ_SquelchRepeat, "CSQ Repeat");
    caption(C::COSSettingsValidSignalButton, "Valid Signal");
    caption(C::COSSettingsCarrierButton, "Carrier");
    caption(C::COSEnableCheckBox, "COS Enable");
    caption(C::TxPreEmphasis, "PreEmphasis", "Checked = ON / Unchecked = OFF");
    caption(C::FanOpTxOnlyButton, "TX Only");
    caption(C::FanOpContinuosButton, "Continuous");
    caption(C::ActivityBroadcast, "Broadcast Activity Independent",
            "Check if Broadcast ID sent independent of channel activity.");
    caption(C::BusyLockoutCheckBox, "Busy Lockout");
    caption(C::BusyQueuingCheckBox, "Busy Queuing");
    caption(C::MarkedIdleCheckBox, "Marked Idle");
    caption(C::CarrierUnmuteCheckBox, "Carrier Unmute");
    caption(C::OKButton, "OK");
    caption(C::cancelButton, "Cancel");

    for (C id : {C::UseNameAsIDCheckBox, C::COSEnableCheckBox, C::BusyLockoutCheckBox,
                 C::BusyQueuingCheckBox, C::MarkedIdleCheckBox, C::CarrierUnmuteCheckBox,
                 C::BusyTimeoutEdit, C::HoldTimeEdit})
        controls_[id].visible = false;
}

void ChannelEditor::LoadChannel(RepeaterChannel channel, const std::string& model) {
    working_ = std::move(channel);
    model_ = model;
    if (const ModelRow* row = FindModel(model_)) caption_ = row->displayName;
    FillControls();
}

void ChannelEditor::FillControls() {
    auto field = [this](ChannelField f) -> const std::string& { return working_.Field(f); };
    auto show = [this](C id, const std::string& text) { AssignText(controls_[id], text); };

    show(C::NameEdit, field(ChannelField::Name));
    show(C::RxFreqEdit,
         OrDefault(field(ChannelField::RxFreq), DefaultFrequencyText(model_, Direction::Receive)));
    controls_.SelectRadio(kSpacingGroup, field(ChannelField::Spacing) == Words::Spacing250
                                             ? C::KHz250RadioButton
                                             : C::KHz125RadioButton);
    controls_[C::CSQ_SquelchRepeat].checked = field(ChannelField::CsqRepeat) == Words::Yes;
    show(C::TxFreqEdit,
         OrDefault(field(ChannelField::TxFreq), DefaultFrequencyText(model_, Direction::Transmit)));
    show(C::TxRFPowerEdit, OrDefault(field(ChannelField::TxPower), "100"));
    controls_.SelectRadio(kFanGroup, field(ChannelField::FanMode) == Words::FanCont
                                         ? C::FanOpContinuosButton
                                         : C::FanOpTxOnlyButton);
    controls_[C::TxPreEmphasis].checked = field(ChannelField::PreEmphasis) == Words::On;
    show(C::TxTimeoutEdit, OrDefault(field(ChannelField::TxTimeout), "240"));
    show(C::CourtesyToneDelayEdit, OrDefault(field(ChannelField::CourtesyDelay), "0"));
    controls_[C::ActivityBroadcast].checked = field(ChannelField::BroadcastMode) == Words::BcAlways;
    controls_.SelectRadio(kCosGroup, field(ChannelField::CosMode) == Words::CosValid
                                         ? C::COSSettingsValidSignalButton
                                         : C::COSSettingsCarrierButton);
    show(C::BroadcastIDEdit, field(ChannelField::BroadcastId));
    show(C::IntervalEdit, OrDefault(field(ChannelField::BroadcastInterval), "15"));
    show(C::MorseCodeRate, OrDefault(field(ChannelField::MorseRate), "20"));
    show(C::RemoteCodeEdit, OrDefault(field(ChannelField::RemoteCode), "4826"));
}

void ChannelEditor::RunSpacingRule(SpacingTrigger trigger, std::int32_t txHz) {
    SpacingChoice choice{controls_[C::KHz250RadioButton].enabled,
                         controls_[C::KHz250RadioButton].checked};
    choice = ApplySpacingRules(model_, txHz, trigger, choice);
    controls_[C::KHz250RadioButton].enabled = choice.khz250Enabled;
    if (choice.khz250Selected)
        controls_.SelectRadio(kSpacingGroup, C::KHz250RadioButton);
    else if (controls_[C::KHz250RadioButton].checked)
        controls_.SelectRadio(kSpacingGroup, C::KHz125RadioButton);
}

void ChannelEditor::FormShow() {
    try {
        RunSpacingRule(SpacingTrigger::FormShow, FreqTextToHz(controls_[C::TxFreqEdit].text));
    } catch (const FrequencyTextError& e) {
        op_.ErrorBox(e.what());
    }
}

KeyRouting ChannelEditor::FormKeyPress(char key) const {
    KeyRouting routing;
    routing.focusNext = key == kEnterKey;
    routing.passOn = true;
    return routing;
}

bool ChannelEditor::NameEditKeyPress(char key) const {
    return key == ' ' || PassesDigitFilter(key) || PassesLetterFilter(key);
}

bool ChannelEditor::BroadcastIDEditKeyPress(char key) const {
    return PassesDigitFilter(key) || PassesLetterFilter(key);
}

bool ChannelEditor::DigitEditKeyPress(char key) const {
    return PassesDigitFilter(key);
}

void ChannelEditor::RxFreqEditKeyPress(char key) {
    FrequencyEntryKey(controls_[C::RxFreqEdit], key);
}

void ChannelEditor::TxFreqEditKeyPress(char key) {
    ControlState& edit = controls_[C::TxFreqEdit];
    std::int32_t hzBefore = 0;
    std::string conversionError;
    try {
        hzBefore = FreqTextToHz(edit.text);
        controls_[C::KHz250RadioButton].enabled = true;
    } catch (const FrequencyTextError& e) {
        conversionError = e.what();
    }
    // The entry happens even when the text does not convert, so a typed "/"
    // can be overtyped; only the spacing rule needs the number.
    FrequencyEntryKey(edit, key);
    if (key != kEnterKey && key != kTabKey) return;
    if (conversionError.empty())
        RunSpacingRule(SpacingTrigger::EnterOrTab, hzBefore);
    else
        op_.ErrorBox(conversionError);
}

void ChannelEditor::RemoteCodeEditKeyPress(char key) {
    RemoteCodeEntryKey(controls_[C::RemoteCodeEdit], key);
}

void ChannelEditor::TxFreqEditExit() {
    try {
        RunSpacingRule(SpacingTrigger::ExitEdit, FreqTextToHz(controls_[C::TxFreqEdit].text));
    } catch (const FrequencyTextError& e) {
        op_.ErrorBox(e.what());
    }
}

ChannelControl ChannelEditor::EditOf(ChannelField field) {
    switch (field) {
        case ChannelField::Name:
            return C::NameEdit;
        case ChannelField::RxFreq:
            return C::RxFreqEdit;
        case ChannelField::TxFreq:
            return C::TxFreqEdit;
        case ChannelField::TxPower:
            return C::TxRFPowerEdit;
        case ChannelField::BroadcastId:
            return C::BroadcastIDEdit;
        case ChannelField::MorseRate:
            return C::MorseCodeRate;
        case ChannelField::BroadcastInterval:
            return C::IntervalEdit;
        case ChannelField::RemoteCode:
            return C::RemoteCodeEdit;
        case ChannelField::TxTimeout:
            return C::TxTimeoutEdit;
        case ChannelField::CourtesyDelay:
            return C::CourtesyToneDelayEdit;
        default:
            return C::Count;
    }
}

void ChannelEditor::OKButtonClick() {
    auto checked = [this](C id) { return controls_[id].checked; };
    RepeaterChannel edited = working_;
    for (int index = 0; index < RepeaterChannel::kFieldCount; ++index) {
        const auto field = static_cast<ChannelField>(index);
        if (const C edit = EditOf(field); edit != C::Count)
            edited.SetField(field, controls_[edit].text);
    }
    edited.SetField(ChannelField::BroadcastMode,
                    checked(C::ActivityBroadcast) ? Words::BcAlways : Words::BcActive);
    edited.SetField(ChannelField::CsqRepeat,
                    checked(C::CSQ_SquelchRepeat) ? Words::Yes : Words::No);
    edited.SetField(ChannelField::Spacing,
                    checked(C::KHz125RadioButton) ? Words::Spacing125 : Words::Spacing250);
    edited.SetField(ChannelField::FanMode,
                    checked(C::FanOpTxOnlyButton) ? Words::FanTxOnly : Words::FanCont);
    edited.SetField(ChannelField::PreEmphasis, checked(C::TxPreEmphasis) ? Words::On : Words::Off);
    edited.SetField(ChannelField::CosMode,
                    checked(C::COSSettingsValidSignalButton) ? Words::CosValid : Words::CosCsq);

    const ChannelCheck check = CheckChannel(edited, model_);
    switch (check.kind) {
        case ChannelCheck::Kind::Passed:
            working_ = std::move(edited);
            result_ = ModalResult::OK;
            return;
        case ChannelCheck::Kind::Warning:
            return ShowWarning(op_, check.message);
        case ChannelCheck::Kind::NotANumber:
            return op_.ErrorBox(check.message);
        case ChannelCheck::Kind::Splinter: {
            op_.Beep();
            // Not accepted either way: the operator presses OK again to check the new text.
            if (op_.WarningOkCancel(check.message) != WarningAnswer::OK) return;
            ControlState& edit = controls_[EditOf(check.field)];
            edit.text = check.offered;
            PlaceCaret(edit, edit.caret);
            return;
        }
    }
}

void ChannelEditor::TypeKey(C control, char key) {
    switch (control) {
        case C::RxFreqEdit:
            return RxFreqEditKeyPress(key);
        case C::TxFreqEdit:
            return TxFreqEditKeyPress(key);
        case C::RemoteCodeEdit:
            return RemoteCodeEditKeyPress(key);
        case C::NameEdit:
            if (NameEditKeyPress(key)) InsertTypedKey(controls_[control], key);
            return;
        case C::BroadcastIDEdit:
            if (BroadcastIDEditKeyPress(key)) InsertTypedKey(controls_[control], key);
            return;
        case C::BusyTimeoutEdit:
            return InsertTypedKey(controls_[control], key);
        default:
            if (IsDigitEdit(control) && DigitEditKeyPress(key))
                InsertTypedKey(controls_[control], key);
            return;
    }
}

void ChannelEditor::SetText(C edit, const std::string& text) {
    if (!IsPlainEdit(edit)) return;
    AssignText(controls_[edit], "");
    for (char key : text) TypeKey(edit, key);
}

void ChannelEditor::SetCaret(C edit, int caret) {
    PlaceCaret(controls_[edit], caret);
}

void ChannelEditor::Click(C control) {
    if (control == C::OKButton) return OKButtonClick();
    if (control == C::cancelButton) return cancelButtonClick();
    ControlState& state = controls_[control];
    if (!state.enabled || !state.visible) return;
    for (const auto* group : {&kSpacingGroup, &kCosGroup, &kFanGroup})
        for (C member : *group)
            if (member == control) return controls_.SelectRadio(*group, control);
    if (control == C::CSQ_SquelchRepeat || control == C::TxPreEmphasis ||
        control == C::ActivityBroadcast)
        state.checked = !state.checked;
}

}  // namespace kvr
