#pragma once
// The system editor's logic: the repeater model and the password. The caller
// creates it, sets the caption, optionally loads, shows it modally and reads
// GetSystem after an OK result. The view hands each change of a value to the
// setters and shows the values again after every call. The passwords are held
// in memory only.

#include <cstddef>
#include <string>

#include "editors/EditorOperator.h"
#include "editors/EditorOutcome.h"
#include "model/RepeaterSystem.h"

namespace kvr {

// The system as stored (only Password and Model count), or the refusal.
using SystemOutcome = EditorOutcome<RepeaterSystem, SystemField>;

class SystemEditor {
  public:
    static constexpr int kModelButtonCount = 10;

    explicit SystemEditor(EditorOperator& op);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    // Both passwords show the stored one; the stored model is chosen (KVR-A1
    // for a text that names none); the model is locked while a channel is in use.
    void LoadSystem(const RepeaterSystem& system);
    // A copy of the working system; only Password and Model are meaningful.
    RepeaterSystem GetSystem() const { return working_; }

    // The caption of model button `index`, in the order of ModelNames.
    static std::string ModelCaption(std::size_t index);

    const std::string& Model() const { return model_; }
    // The stored word of a model; ignored while the model is locked.
    void SetModel(const std::string& model);
    bool ModelLocked() const { return modelLocked_; }

    const std::string& Password() const { return password_; }
    const std::string& RetypedPassword() const { return retyped_; }
    void SetPassword(std::string password) { password_ = std::move(password); }
    void SetRetypedPassword(std::string password) { retyped_ = std::move(password); }
    // A key a password edit refused: it beeps.
    void Refused() { op_.Beep(); }

    // OK: refused while the two passwords differ (exactly, case included).
    SystemOutcome Finish();
    // Cancel, Escape or the close box: nothing is stored.
    void Cancel() { result_ = ModalResult::Cancel; }
    ModalResult Result() const { return result_; }

  private:
    EditorOperator& op_;
    RepeaterSystem working_;
    std::string model_;
    bool modelLocked_ = false;
    std::string password_;
    std::string retyped_;
    std::string caption_ = "MainSystemForm";
    ModalResult result_ = ModalResult::None;
};

}  // namespace kvr
