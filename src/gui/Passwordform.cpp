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
    refreshFromLogic();
}

void TMainPasswordForm::BuildControls() {
    auto* form = new QVBoxLayout(this);
    form->addWidget(new QLabel(QStringLiteral("Enter Password:"), this));
    auto* edit = controls_.Add(P::PasswordEdit, "PasswordEdit", new EditorLineEdit(this));
    form->addWidget(edit);
    BindEdit(*this, logic_, P::PasswordEdit, *edit);

    auto* buttons = new QHBoxLayout;
    auto* ok = controls_.Add(P::OKButton, "OKButton", new QPushButton(this));
    auto* cancel = controls_.Add(P::CancelButton, "CancelButton", new QPushButton(this));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.OKButtonClick();
        CloseWhenDecided();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        logic_.CancelButtonClick();
        CloseWhenDecided();
    });
}

void TMainPasswordForm::ShowLogic() {
    controls_.ShowAll(logic_);
}

QString TMainPasswordForm::WindowCaption() const {
    return Latin1Text(logic_.Caption());
}

void TMainPasswordForm::CloseWhenDecided() {
    refreshFromLogic();
    if (logic_.Result() == kvr::ModalResult::OK) accept();
    if (logic_.Result() == kvr::ModalResult::Cancel) QDialog::reject();
}

bool TMainPasswordForm::FormKeyPress(QWidget* focused, char key) {
    // A focused button takes its own Enter, as on every desktop.
    if (key == kvr::kEnterKey && qobject_cast<QPushButton*>(focused)) return false;
    const kvr::KeyRouting routing = logic_.FormKeyPress(key);
    if (routing.focusNext) MoveFocusOn();
    bool consumed = true;
    EditorLineEdit* edit = controls_.Edit(P::PasswordEdit);
    if (routing.passOn && focused == edit)
        consumed = TypeIntoEdit(logic_, P::PasswordEdit, *edit, key,
                                [this](char k) { return logic_.PasswordEditKeyPress(k); });
    else if (routing.passOn)
        consumed = false;
    CloseWhenDecided();
    return consumed;
}

void TMainPasswordForm::reject() {
    logic_.CloseBox();
    CloseWhenDecided();
}
