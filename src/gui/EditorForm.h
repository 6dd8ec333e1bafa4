#pragma once
// What the four editor dialogs share: a fixed single-border window of a given
// client size at the screen centre, bold group captions, and the form seeing
// every key before its controls.

#include <QDialog>
#include <QSize>

class QGroupBox;

class EditorForm : public QDialog {
    Q_OBJECT

  public:
    EditorForm(QWidget* parent, QSize clientSize);

    // Shows the logic's whole state in the controls; called after every event
    // the dialog forwards to its logic.
    void refreshFromLogic();
    // True while refreshFromLogic runs: the controls' change signals then come
    // from the logic, not from the operator.
    bool Refreshing() const { return refreshing_; }

  protected:
    // Called once every control exists: bold group captions, regular texts,
    // and the key preview on every control.
    void FinishControls();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // A typed character (Enter '\r', Backspace '\b' or a printable one) while
    // `focused` has the focus. True when the key is consumed.
    virtual bool FormKeyPress(QWidget* focused, char key) = 0;
    // Tab or Backtab moved the focus on from `from`.
    virtual void TabTyped(QWidget* from) { static_cast<void>(from); }
    // `from` lost the focus to another control of the dialog.
    virtual void FocusLeft(QWidget* from) { static_cast<void>(from); }

    // Puts every control's state from the logic into its widget.
    virtual void ShowLogic() = 0;
    // The logic's caption.
    virtual QString WindowCaption() const = 0;
    void MoveFocusOn() { focusNextPrevChild(true); }

  private:
    bool refreshing_ = false;
};
