/*
 * Gives kvr::PasswordPrompt a window whose controls are registered in controls_ under
 * kvr::PasswordControl ids. ShowAll refreshes them from the logic, and BindEdit and
 * ConnectOKAndCancel tie them to it. Each key reaches FormKeyPress, which asks the logic how to
 * route it: move the focus on, type it into the password edit, or leave it to the focused widget.
 * After every key the form closes if the logic has decided.
 */
#include "gui/Passwordform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using P = kvr::PasswordControl;

}  // namespace

TMainPasswordForm::TMainPasswordForm(kvr::PasswordPrompt& logic, QWidget* parent)
    : EditorForm(parent, QSize(189, 91)), logic_(logic) {
    BuildControls();
    FinishControls();
}

void TMainPasswordForm::BuildControls() {
    auto* form = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Enter Password:"), this);
    form->addWidget(label);
    auto* edit = controls_.Add(P::PasswordEdit, "PasswordEdit", new EditorLineEdit(this));
    edit->SetMinimumWidthFor(QStringLiteral("**********"));  // ten masked characters
    label->setBuddy(edit);
    form->addWidget(edit);
    BindEdit(*this, logic_, P::PasswordEdit, *edit);

    auto* buttons = new QHBoxLayout;
    auto* ok = controls_.Add(P::OKButton, "OKButton", new QPushButton(this));
    auto* cancel = controls_.Add(P::CancelButton, "CancelButton", new QPushButton(this));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addLayout(buttons);
    ConnectOKAndCancel(*ok, *cancel);
}

void TMainPasswordForm::ShowLogic() {
    controls_.ShowAll(logic_);
}

QString TMainPasswordForm::WindowCaption() const {
    return Latin1Text(logic_.Caption());
}

bool TMainPasswordForm::FormKeyPress(QWidget* focused, char key) {
    const kvr::KeyRouting routing = logic_.FormKeyPress(key);
    if (routing.focusNext) MoveFocusOn();
    // Keys the logic does not pass on count as handled here.
    bool consumed = true;
    EditorLineEdit* edit = controls_.Edit(P::PasswordEdit);
    // A key the logic passes on is typed into the edit through PasswordEditKeyPress only when the
    // edit has focus. Passed on anywhere else, it is left unconsumed for the focused widget.
    if (routing.passOn && focused == edit)
        consumed = TypeIntoEdit(logic_, P::PasswordEdit, *edit, key,
                                [this](char k) { return logic_.PasswordEditKeyPress(k); });
    else if (routing.passOn)
        consumed = false;
    CloseWhenDecided();
    return consumed;
}
