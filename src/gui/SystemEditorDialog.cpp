/*
 * Lays out the system editor's model radio buttons and its two password fields over a SystemEditor
 * logic object. The operator's changes go straight to the logic, and refreshFromLogic then runs
 * ShowLogic, which copies the logic's model, lock and passwords back onto the controls. Handlers
 * ignore signals raised while Refreshing, so showing the logic never feeds back into it.
 */
#include "gui/SystemEditorDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "gui/EditorLineEdit.h"
#include "model/FieldTable.h"
#include "model/ValueTables.h"

namespace {

// In the order of ModelNames.
constexpr std::array<const char*, kvr::SystemEditor::kModelButtonCount> kModelButtons = {
    "UHFRadioButtonA",  "UHFRadioButtonB",  "VHFRadioButton",   "VHF220RadioButton",
    "KVRABRadioButton", "KVRBARadioButton", "KVRMARadioButton", "KVRMBRadioButton",
    "KVRAMRadioButton", "KVRBMRadioButton"};

// Kept with the first three buttons but never shown as a tool tip.
constexpr const char* kModelHint = "Select the Unit Model you're wanting to program.";

}  // namespace

SystemEditorDialog::SystemEditorDialog(kvr::SystemEditor& logic, QWidget* parent)
    : EditorForm(parent, QSize(246, 426)), logic_(logic) {
    BuildControls();
    OfferGuide(kvr::GuideSection::SystemEditor);
    FinishControls();
}

void SystemEditorDialog::BuildControls() {
    auto* form = new QVBoxLayout(this);

    auto* modelGroup = new QGroupBox(QStringLiteral("Model"), this);
    modelGroup->setObjectName(QStringLiteral("ModelGroupBox"));
    auto* models = new QVBoxLayout(modelGroup);
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < kModelButtons.size(); ++i) {
        // Button i stands for ModelNames[i]: its caption, its object name and the stored word it
        // sets all come from index i.
        auto* button = new QRadioButton(Latin1Text(kvr::SystemEditor::ModelCaption(i)), modelGroup);
        button->setObjectName(QString::fromLatin1(kModelButtons[i]));
        if (i < 3) button->setAccessibleDescription(QString::fromLatin1(kModelHint));
        models->addWidget(button);
        group->addButton(button);
        models_[i] = button;
        // Copied into the lambda, so each button carries its own stored word.
        const std::string model = kvr::ModelNames[i].storedWord;
        connect(button, &QRadioButton::toggled, this, [this, model](bool checked) {
            // toggled fires both for the button being cleared and for the one being chosen, so
            // only the chosen button's signal calls SetModel, once per change.
            if (Refreshing() || !checked) return;
            logic_.SetModel(model);
            refreshFromLogic();
        });
    }
    form->addWidget(modelGroup);

    auto* passwordGroup = new QGroupBox(QStringLiteral("Password"), this);
    passwordGroup->setObjectName(QStringLiteral("PasswordGroupBox"));
    auto* passwords = new QGridLayout(passwordGroup);
    auto addEdit = [this, passwordGroup, passwords](const char* name, const QString& caption,
                                                    int row) {
        auto* label = new QLabel(caption, passwordGroup);
        passwords->addWidget(label, row, 0);
        auto* edit = new EditorLineEdit(passwordGroup);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetRule(kvr::PasswordRule());
        // Characters the password rule turns away are reported to the logic as refused input.
        edit->SetRefusedHandler([this] { logic_.Refused(); });
        // Enter is no character of a password either.
        connect(edit, &QLineEdit::returnPressed, this, [this] { logic_.Refused(); });
        edit->setEchoMode(QLineEdit::Password);
        edit->setToolTip(
            Latin1Text(kvr::FieldHint(kvr::SystemFieldRow(kvr::SystemField::Password), "")));
        edit->SetMinimumWidthFor(QStringLiteral("**********"));  // ten masked characters
        label->setBuddy(edit);
        passwords->addWidget(edit, row, 1);
        return edit;
    };
    password_ = addEdit("PasswordEdit", QStringLiteral("Password:"), 0);
    retyped_ = addEdit("RetypePasswordEdit", QStringLiteral("Retype Password:"), 1);
    // textEdited fires only for the operator's typing, not for text the program sets, and the
    // Refreshing check guards the rest.
    connect(password_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!Refreshing()) logic_.SetPassword(Latin1String(text));
    });
    connect(retyped_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!Refreshing()) logic_.SetRetypedPassword(Latin1String(text));
    });
    form->addWidget(passwordGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddOKAndCancel(*buttons);
    form->addLayout(buttons);
}

void SystemEditorDialog::ShowLogic() {
    for (std::size_t i = 0; i < models_.size(); ++i) {
        const bool chosen = logic_.Model() == kvr::ModelNames[i].storedWord;
        // The check is changed only where it differs, so buttons that are already right raise no
        // toggled signal.
        if (models_[i]->isChecked() != chosen) models_[i]->setChecked(chosen);
        // A locked model greys every button, leaving the current choice visible but fixed.
        models_[i]->setEnabled(!logic_.ModelLocked());
    }
    for (const auto& [edit, text] : {std::pair{password_, &logic_.Password()},
                                     std::pair{retyped_, &logic_.RetypedPassword()}}) {
        const QString shown = Latin1Text(*text);
        // The edit is rewritten only when its text differs from the logic's.
        if (shown != edit->text()) edit->ShowText(shown);
    }
}

QString SystemEditorDialog::WindowCaption() const {
    // The caption comes from the logic as Latin-1 text.
    return Latin1Text(logic_.Caption());
}
