/*
 * Gives kvr::PasswordPrompt its window: typing sends the edit's text to the logic, Enter asks the
 * logic to check it, and ShowLogic copies the logic's password back into the edit. The EditorForm
 * base calls ShowLogic, FinishLogic and CancelLogic to keep the window and the logic in step.
 */
#include "gui/PasswordDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/EditorLineEdit.h"

PasswordDialog::PasswordDialog(kvr::PasswordPrompt& logic, QWidget* parent)
    : EditorForm(parent, QSize(189, 91)), logic_(logic) {
    BuildControls();
    OfferGuide(kvr::GuideSection::PasswordPrompt);
    FinishControls();
}

void PasswordDialog::BuildControls() {
    auto* form = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Enter Password:"), this);
    form->addWidget(label);
    edit_ = new EditorLineEdit(this);
    edit_->setObjectName(QStringLiteral("PasswordEdit"));
    edit_->SetRule(kvr::PasswordRule());
    // Input that the password rule rejects is reported to the logic through Refused.
    edit_->SetRefusedHandler([this] { logic_.Refused(); });
    edit_->setEchoMode(QLineEdit::Password);
    edit_->SetMinimumWidthFor(QStringLiteral("**********"));  // ten masked characters
    label->setBuddy(edit_);
    form->addWidget(edit_);
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Edits that arrive while the form is refreshing are not sent back to the logic as the
        // operator's password.
        if (!Refreshing()) logic_.SetPassword(Latin1String(text));
    });
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        logic_.CheckPassword();
        // The window closes only if CheckPassword settled a result, so a rejected password leaves
        // the prompt open.
        CloseWhenDecided();
    });

    auto* buttons = new QHBoxLayout;
    AddOKAndCancel(*buttons);
    form->addLayout(buttons);
}

void PasswordDialog::ShowLogic() {
    const QString text = Latin1Text(logic_.Password());
    // The edit is rewritten only when its text differs, so an edit that already matches keeps its
    // cursor and selection.
    if (text != edit_->text()) edit_->ShowText(text);
}

QString PasswordDialog::WindowCaption() const {
    return Latin1Text(logic_.Caption());
}
