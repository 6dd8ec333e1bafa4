/*
 * Holds the chosen model and the two password texts, and on Finish writes them into the working
 * system only when the passwords match. A mismatch shows the warning and returns a refusal naming
 * the Password field.
 */
#include "editors/SystemEditor.h"

#include "model/ValueTables.h"

namespace kvr {
namespace {

constexpr const char* kMismatch =
    "Your password and retyped password do not match.  Please re-enter them.";

}  // namespace

SystemEditor::SystemEditor(EditorOperator& op) : op_(op), model_(ModelNames[0].storedWord) {}

std::string SystemEditor::ModelCaption(std::size_t index) {
    const ModelRow& row = ModelNames.at(index);
    return std::string(row.displayName) + " " + row.bandText;
}

void SystemEditor::LoadSystem(const RepeaterSystem& system) {
    password_ = system.Password();
    retyped_ = system.Password();
    // The lock is lifted first because SetModel ignores every model while locked. A model
    // FindModel does not find leaves model_ as it was, which after construction is the first row
    // of ModelNames.
    modelLocked_ = false;
    if (FindModel(system.Model())) SetModel(system.Model());
    // The model of a configuration cannot change while it has channels.
    modelLocked_ = !system.HasNoChannels();
}

void SystemEditor::SetModel(const std::string& model) {
    if (!modelLocked_ && FindModel(model)) model_ = model;
}

SystemOutcome SystemEditor::Finish() {
    if (password_ != retyped_) {
        ShowWarning(op_, kMismatch);
        return SystemOutcome::Refused(SystemField::Password, kMismatch);
    }
    // A locked model is written back as it was loaded.
    working_.SetField(SystemField::Model, model_);
    working_.SetField(SystemField::Password, password_);
    result_ = ModalResult::OK;
    return SystemOutcome::Stored(working_);
}

}  // namespace kvr
