#include "editors/ChannelEditor.h"

#include <array>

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

// The repeater keeps the interval in one byte: a larger number would be stored
// as another interval, so it is refused here rather than changed on saving.
constexpr std::uint64_t kLargestInterval = 255;
constexpr const char* kIntervalMessage =
    "The broadcast interval must be between 0 and 255 minutes.";
constexpr const char* kMorseMessage = "The morse code rate must be between 10 and 25 WPM.";
constexpr const char* kPowerMessage = "The RF Power Level must be between 0 and 995.";
constexpr const char* kTimeoutMessage = "The Tx Timeout must be between 0 and 999 seconds.";
constexpr const char* kCourtesyMessage = "The Courtesy Tone Delay must be between 0 and 65535 ms.";
constexpr const char* kReservedCode = "7319";  // the repeater's remote reboot code
constexpr const char* kReservedMessage =
    "The remote code '7319' is reserved for remote rebooting.  Please choose another remote "
    "access code.";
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

bool ChannelEditor::CheckNumber(C edit, std::uint64_t least, std::uint64_t limit,
                                const char* message) {
    const std::uint64_t number = EditNumber(controls_[edit].text);
    if (number >= least && number < limit) return true;
    ShowWarning(op_, message);
    return false;
}

bool ChannelEditor::CheckFrequencyEdit(C edit, Direction direction) {
    ControlState& state = controls_[edit];
    const bool accepted = ValidateFrequency(model_, state.text, direction, op_);
    PlaceCaret(state, state.caret);
    return accepted;
}

void ChannelEditor::StoreText(ChannelField field, C edit) {
    working_.SetField(field, controls_[edit].text);
}

void ChannelEditor::OKButtonClick() {
    auto checked = [this](C id) { return controls_[id].checked; };
    try {
        working_.SetField(ChannelField::BroadcastMode,
                          checked(C::ActivityBroadcast) ? Words::BcAlways : Words::BcActive);
        StoreText(ChannelField::Name, C::NameEdit);
        StoreText(ChannelField::BroadcastId, C::BroadcastIDEdit);
        if (!CheckNumber(C::IntervalEdit, 0, kLargestInterval + 1, kIntervalMessage)) return;
        StoreText(ChannelField::BroadcastInterval, C::IntervalEdit);
        if (!CheckNumber(C::MorseCodeRate, 10, 26, kMorseMessage)) return;
        StoreText(ChannelField::MorseRate, C::MorseCodeRate);
        if (!CheckFrequencyEdit(C::RxFreqEdit, Direction::Receive)) return;
        StoreText(ChannelField::RxFreq, C::RxFreqEdit);
        working_.SetField(ChannelField::CsqRepeat,
                          checked(C::CSQ_SquelchRepeat) ? Words::Yes : Words::No);
        working_.SetField(ChannelField::Spacing,
                          checked(C::KHz125RadioButton) ? Words::Spacing125 : Words::Spacing250);
        if (!CheckFrequencyEdit(C::TxFreqEdit, Direction::Transmit)) return;
        StoreText(ChannelField::TxFreq, C::TxFreqEdit);
        if (!CheckNumber(C::TxRFPowerEdit, 0, 996, kPowerMessage)) return;
        StoreText(ChannelField::TxPower, C::TxRFPowerEdit);
        working_.SetField(ChannelField::FanMode,
                          checked(C::FanOpTxOnlyButton) ? Words::FanTxOnly : Words::FanCont);
        working_.SetField(ChannelField::PreEmphasis,
                          checked(C::TxPreEmphasis) ? Words::On : Words::Off);
        if (!CheckNumber(C::TxTimeoutEdit, 0, 1000, kTimeoutMessage)) return;
        StoreText(ChannelField::TxTimeout, C::TxTimeoutEdit);
        if (!CheckNumber(C::CourtesyToneDelayEdit, 0, 65536, kCourtesyMessage)) return;
        StoreText(ChannelField::CourtesyDelay, C::CourtesyToneDelayEdit);
        if (checked(C::COSSettingsValidSignalButton))
            working_.SetField(ChannelField::CosMode, Words::CosValid);
        if (checked(C::COSSettingsCarrierButton))
            working_.SetField(ChannelField::CosMode, Words::CosCsq);
        if (controls_[C::RemoteCodeEdit].text == kReservedCode) {
            ShowWarning(op_, kReservedMessage);
            return;
        }
        StoreText(ChannelField::RemoteCode, C::RemoteCodeEdit);
        result_ = ModalResult::OK;
    } catch (const FrequencyTextError& e) {
        op_.ErrorBox(e.what());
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
