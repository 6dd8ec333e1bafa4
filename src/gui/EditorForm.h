#pragma once
// What the editor dialogs share: a single-border window at the screen centre
// whose client size is a minimum that grows with its font, bold group
// captions, no default button, the form seeing every key before its controls,
// an edit's text selected when the dialog opens on it, controls named after
// their labels for screen readers, and OK, Cancel and the close box ending the
// dialog as its logic decides.

#include <QDialog>
#include <QSize>

#include "app/GuideSection.h"
#include "editors/EditorOperator.h"

class QBoxLayout;
class QGroupBox;

// The characters the dialogs' key handlers see for Enter and Backspace.
namespace kvr {
constexpr char kEnterKey = '\r';
constexpr char kBackspaceKey = '\b';
}  // namespace kvr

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

  public slots:
    // Escape and the close box: the logic's close box.
    void reject() override;

  protected:
    // Called at the end of the derived constructor, once every control exists:
    // fonts, key preview, no default button, accessible names, the logic's
    // state shown and the window sized for its font.
    void FinishControls();
    // F1 opens the user guide at `section`, the dialog's own topic.
    void OfferGuide(kvr::GuideSection section);
    // Adds OK and a Cancel button named `cancelName` to `row`; both go to the
    // logic, which decides whether the dialog closes.
    void AddOKAndCancel(QBoxLayout& row, const char* cancelName = "CancelButton");

    // A group box with its object name.
    static QGroupBox* Group(QWidget* parent, const char* name, const QString& caption);
    // `widget` with its object name and, when given, its caption.
    template <typename T>
    static T* Named(T* widget, const char* name, const char* caption = nullptr) {
        widget->setObjectName(QString::fromLatin1(name));
        if (caption) widget->setText(QString::fromLatin1(caption));
        return widget;
    }
    // Shows the logic's state and closes the dialog once the logic has a result.
    void CloseWhenDecided();

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A typed character (Enter '\r', Backspace '\b' or a printable one) while
    // `focused` has the focus. True when the key is consumed. Enter on a
    // focused push button never comes here: it presses that button.
    virtual bool FormKeyPress(QWidget* focused, char key) = 0;
    // Tab or Backtab moved the focus on from `from`.
    virtual void TabTyped(QWidget* from) { static_cast<void>(from); }
    // `from` lost the focus to another control of the dialog.
    virtual void FocusLeft(QWidget* from) { static_cast<void>(from); }

    // Puts every control's state from the logic into its widget.
    virtual void ShowLogic() = 0;
    // The logic's caption.
    virtual QString WindowCaption() const = 0;

    // The logic's OK button, Cancel button and close box, and the result they left.
    virtual void LogicOKButtonClick() = 0;
    virtual void LogicCancelButtonClick() = 0;
    virtual void LogicCloseBox() = 0;
    virtual kvr::ModalResult LogicResult() const = 0;

    void MoveFocusOn() { focusNextPrevChild(true); }

  private:
    void NameControlsAfterTheirLabels();

    QSize clientSize_;
    bool refreshing_ = false;
    // Shown, and no control has had the focus yet.
    bool opening_ = false;
};
