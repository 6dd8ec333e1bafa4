#pragma once
// The only way the editor dialogs talk to the operator: a beep and three kinds
// of modal message box. The Qt dialogs plug in real boxes; tests plug in a fake
// that records what was said and scripts the answers.

#include <string>

namespace kvr {

enum class WarningAnswer { OK, Cancel };

// How an editor dialog ended: not yet, with OK, or cancelled.
enum class ModalResult { None, OK, Cancel };

class EditorOperator {
  public:
    virtual ~EditorOperator() = default;

    // The system's default beep.
    virtual void Beep() = 0;
    // Modal warning box with the text and a single OK button.
    virtual void WarningBox(const std::string& text) = 0;
    // Modal warning box with OK and Cancel; closing the box counts as Cancel.
    virtual WarningAnswer WarningOkCancel(const std::string& text) = 0;
    // Modal error box with a single OK button (a frequency text that is not a number).
    virtual void ErrorBox(const std::string& text) = 0;
};

// The editors' message routine: beep, then the warning box; the dialog stays open.
inline void ShowWarning(EditorOperator& op, const std::string& text) {
    op.Beep();
    op.WarningBox(text);
}

}  // namespace kvr
