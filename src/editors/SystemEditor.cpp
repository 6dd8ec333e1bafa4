#include "editors/SystemEditor.h"

#include <array>
#include <cstddef>

#include "editors/KeyFilters.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

struct ModelButton {
    SystemControl button;
    const char* caption;
};

// Top to bottom, the same order as ModelNames; the button writes that row's stored word.
// clang-format off
constexpr std::array<ModelButton, SystemEditor::kModelButtonCount> kModelButtons = {{
    {SystemControl::UHFRadioButtonA,   "KVR-A1 (UHF 400-470 MHz)"},
    {SystemControl::UHFRadioButtonB,   "KVR-A2 (UHF 450-520 MHz)"},
    {SystemControl::VHFRadioButton,    "KVR-B1 (VHF - 136-174 MHz)"},
    {SystemControl::VHF220RadioButton, "KVR-M1 (VHF - 222-225 MHz)"},
    {SystemControl::KVRABRadioButton,  "KVR-AB  (UHF RX -> VHF TX)"},
    {SystemControl::KVRBARadioButton,  "KVR-BA  (VHF RX -> UHF TX)"},
    {SystemControl::KVRMARadioButton,  "KVR-MA  (220 RX -> UHF TX)"},
    {SystemControl::KVRMBRadioButton,  "KVR-MB  (220 RX -> VHF TX)"},
    {SystemControl::KVRAMRadioButton,  "KVR-AM  (UHF RX -> 220 TX)"},
    {SystemControl::KVRBMRadioButton,  "KVR-BM  (VHF RX -> 220 TX)"},
}};
// clang-format on

constexpr std::array<SystemControl, SystemEditor::kModelButtonCount> kModelGroup = {
    SystemControl::UHFRadioButtonA,  SystemControl::UHFRadioButtonB,
    SystemControl::VHFRadioButton,   SystemControl::VHF220RadioButton,
    SystemControl::KVRABRadioButton, SystemControl::KVRBARadioButton,
    SystemControl::KVRMARadioButton, SystemControl::KVRMBRadioButton,
    SystemControl::KVRAMRadioButton, SystemControl::KVRBMRadioButton};

constexpr const char* kPasswordHint =
    "Type password or leave blank to not use password protection.";
constexpr const char* kMismatch =
    "Your password and retyped password do not match.  Please re-enter them.";

bool IsPasswordEdit(SystemControl id) {
    return id == SystemControl::PasswordEdit || id == SystemControl::RetypePasswordEdit;
}

}  // namespace

SystemEditor::SystemEditor(EditorOperator& op) : op_(op) {
    // The model buttons' hint is never shown, so they carry none.
    for (const ModelButton& row : kModelButtons) controls_[row.button].text = row.caption;
    controls_.SelectRadio(kModelGroup, SystemControl::UHFRadioButtonA);
    for (SystemControl edit : {SystemControl::PasswordEdit, SystemControl::RetypePasswordEdit}) {
        controls_[edit].maxLength = kPasswordMaxLength;
        controls_[edit].masked = true;
        controls_[edit].hint = kPasswordHint;
    }
    controls_[SystemControl::OKButton].text = "OK";
    controls_[SystemControl::CancelButton].text = "Cancel";
}

std::string SystemEditor::ModelOfButton(SystemControl button) {
    for (std::size_t i = 0; i < kModelButtons.size(); ++i)
        if (kModelButtons[i].button == button) return ModelNames[i].storedWord;
    return "";
}

void SystemEditor::LoadSystem(const RepeaterSystem& system) {
    AssignText(controls_[SystemControl::PasswordEdit], system.Password());
    AssignText(controls_[SystemControl::RetypePasswordEdit], system.Password());
    for (SystemControl button : kModelGroup)
        if (ModelOfButton(button) == system.Model()) controls_.SelectRadio(kModelGroup, button);
    // The model of a configuration cannot change while it has channels.
    const bool modelFree = system.HasNoChannels();
    for (SystemControl button : kModelGroup) controls_[button].enabled = modelFree;
}

bool SystemEditor::PasswordKey(char key) {
    if (PassesPasswordFilter(key)) return true;
    op_.Beep();
    return false;
}

bool SystemEditor::PasswordEditKeyPress(char key) {
    return PasswordKey(key);
}
bool SystemEditor::RetypePasswordEditKeyPress(char key) {
    return PasswordKey(key);
}

void SystemEditor::OKButtonClick() {
    const std::string& password = controls_[SystemControl::PasswordEdit].text;
    if (password != controls_[SystemControl::RetypePasswordEdit].text) {
        ShowWarning(op_, kMismatch);
        return;
    }
    // Disabled buttons count as well: a locked model is written back unchanged.
    for (SystemControl button : kModelGroup) {
        if (controls_[button].checked) {
            working_.SetField(SystemField::Model, ModelOfButton(button));
            break;
        }
    }
    working_.SetField(SystemField::Password, password);
    result_ = ModalResult::OK;
}

void SystemEditor::CancelButtonClick() {
    result_ = ModalResult::Cancel;
}

void SystemEditor::TypeKey(SystemControl edit, char key) {
    if (!IsPasswordEdit(edit)) return;
    if (PasswordKey(key)) InsertTypedKey(controls_[edit], key);
}

void SystemEditor::SetText(SystemControl edit, const std::string& text) {
    if (!IsPasswordEdit(edit)) return;
    controls_[edit].text.clear();
    controls_[edit].caret = 0;
    for (char key : text) TypeKey(edit, key);
}

void SystemEditor::SetCaret(SystemControl edit, int caret) {
    PlaceCaret(controls_[edit], caret);
}

void SystemEditor::Click(SystemControl button) {
    if (button == SystemControl::OKButton) return OKButtonClick();
    if (button == SystemControl::CancelButton) return CancelButtonClick();
    if (ModelOfButton(button).empty() || !controls_[button].enabled) return;
    controls_.SelectRadio(kModelGroup, button);
}

}  // namespace kvr
