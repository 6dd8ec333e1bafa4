#pragma once
// What the editor dialogs share: a single-border window at the screen centre
// whose client size is a minimum that grows with its font, bold group
// captions, no default button (Enter on a focused button presses it), an
// edit's text selected when the dialog opens on it or Tab enters it, controls
// named after their labels for screen readers, and OK, Cancel, Escape and the
// close box ending the dialog as its logic decides.

#include <QDialog>
#include <QSize>

#include "app/GuideSection.h"
#include "editors/EditorOperator.h"

class QBoxLayout;
class QGroupBox;
class QKeyEvent;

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
    // Escape and the close box: the logic's Cancel.
    void reject() override;

  protected:
    // Called at the end of the derived constructor, once every control exists:
    // fonts, focus watching, no default button, accessible names, the logic's
    // state shown and the window sized for its font.
    void FinishControls();
    // F1 opens the user guide at `section`, the dialog's own topic.
    void OfferGuide(kvr::GuideSection section);
    // Adds the OK and Cancel buttons to `row`; both go to the
    // logic, which decides whether the dialog closes.
    void AddOKAndCancel(QBoxLayout& row);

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

    // Enter on a control that does not take it itself moves the focus to the
    // next control, as Tab does; without this it does nothing there.
    void EnterMovesFocusOn() { enterMovesFocusOn_ = true; }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // `from` lost the focus to another control of the dialog; `byKey` when
    // Enter or Tab moved it on.
    virtual void FocusLeft(QWidget* from, bool byKey) {
        static_cast<void>(from);
        static_cast<void>(byKey);
    }

    // Puts every control's state from the logic into its widget.
    virtual void ShowLogic() = 0;
    // The logic's caption.
    virtual QString WindowCaption() const = 0;

    // OK and Cancel (Escape, the close box) on the logic, and the result they left.
    virtual void FinishLogic() = 0;
    virtual void CancelLogic() = 0;
    virtual kvr::ModalResult LogicResult() const = 0;

  private:
    void NameControlsAfterTheirLabels();

    QSize clientSize_;
    bool refreshing_ = false;
    bool enterMovesFocusOn_ = false;
    // Shown, and no control has had the focus yet.
    bool opening_ = false;
};
