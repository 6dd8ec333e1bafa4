#include "editors/SystemEditor.h"

#include <array>

#include "model/ValueTables.h"

namespace kvr {
namespace {

// Top to bottom, the same order as ModelNames; the button writes that row's stored word.
constexpr std::array<const char*, SystemEditor::kModelButtonCount> kModelCaptions = {
    "KVR-A1 (UHF 400-470 MHz)",   "KVR-A2 (UHF 450-520 MHz)",   "KVR-B1 (VHF - 136-174 MHz)",
    "KVR-M1 (VHF - 222-225 MHz)", "KVR-AB  (UHF RX -> VHF TX)", "KVR-BA  (VHF RX -> UHF TX)",
    "KVR-MA  (220 RX -> UHF TX)", "KVR-MB  (220 RX -> VHF TX)", "KVR-AM  (UHF RX -> 220 TX)",
    "KVR-BM  (VHF RX -> 220 TX)"};

constexpr const char* kMismatch =
    "Your password and retyped password do not match.  Please re-enter them.";

}  // namespace

SystemEditor::SystemEditor(EditorOperator& op) : op_(op), model_(ModelNames[0].storedWord) {}

const char* SystemEditor::ModelCaption(std::size_t index) {
    return kModelCaptions.at(index);
}

void SystemEditor::LoadSystem(const RepeaterSystem& system) {
    password_ = system.Password();
    retyped_ = system.Password();
    modelLocked_ = false;
    if (FindModel(system.Model())) SetModel(system.Model());
    // The model of a configuration cannot change while it has channels.
    modelLocked_ = !system.HasNoChannels();
}

void SystemEditor::SetModel(const std::string& model) {
    if (!modelLocked_ && FindModel(model)) model_ = model;
}

void SystemEditor::OKButtonClick() {
    if (password_ != retyped_) {
        ShowWarning(op_, kMismatch);
        return;
    }
    // A locked model is written back as it was loaded.
    working_.SetField(SystemField::Model, model_);
    working_.SetField(SystemField::Password, password_);
    result_ = ModalResult::OK;
}

}  // namespace kvr
