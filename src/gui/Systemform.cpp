/*
 * Builds the system editor window and passes the operator's events to kvr::SystemEditor. The
 * window holds a column of model radio buttons, two labelled password edits and an OK and Cancel
 * row. Each control is registered in controls_ under its kvr::SystemControl id (aliased S) and
 * bound to the logic as it is made. ShowLogic has controls_ set every control from the logic.
 * FormKeyPress hands a key typed in one of the edits to that edit's key handler in the logic, then
 * shows the logic again.
 */
#include "gui/Systemform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

namespace {

using S = kvr::SystemControl;

// Pairs a control id with the object name its widget is registered under, so the model buttons can
// be built in one loop.
struct ModelButtonName {
    S id;
    const char* name;
};

// The row order is the order of the buttons in the Model group, from top to bottom.
constexpr std::array<ModelButtonName, kvr::SystemEditor::kModelButtonCount> kModelButtons = {{
    {S::UHFRadioButtonA, "UHFRadioButtonA"},
    {S::UHFRadioButtonB, "UHFRadioButtonB"},
    {S::VHFRadioButton, "VHFRadioButton"},
    {S::VHF220RadioButton, "VHF220RadioButton"},
    {S::KVRABRadioButton, "KVRABRadioButton"},
    {S::KVRBARadioButton, "KVRBARadioButton"},
    {S::KVRMARadioButton, "KVRMARadioButton"},
    {S::KVRMBRadioButton, "KVRMBRadioButton"},
    {S::KVRAMRadioButton, "KVRAMRadioButton"},
    {S::KVRBMRadioButton, "KVRBMRadioButton"},
}};

// Kept with the first three buttons but never shown as a tool tip.
constexpr const char* kModelHint = "Select the Unit Model you're wanting to program.";

}  // namespace

TMainSystemForm::TMainSystemForm(kvr::SystemEditor& logic, QWidget* parent)
    : EditorForm(parent, QSize(246, 426)), logic_(logic) {
    BuildControls();
    FinishControls();
}

void TMainSystemForm::BuildControls() {
    auto* form = new QVBoxLayout(this);

    auto* modelGroup = new QGroupBox(QStringLiteral("Model"), this);
    modelGroup->setObjectName(QStringLiteral("ModelGroupBox"));
    auto* models = new QVBoxLayout(modelGroup);
    for (std::size_t i = 0; i < kModelButtons.size(); ++i) {
        const ModelButtonName& row = kModelButtons[i];
        auto* button = controls_.Add(row.id, row.name, new QRadioButton(modelGroup));
        // Only rows 0, 1 and 2 (UHFRadioButtonA, UHFRadioButtonB, VHFRadioButton) carry the hint,
        // as their accessible description.
        if (i < 3) button->setAccessibleDescription(QString::fromLatin1(kModelHint));
        models->addWidget(button);
        // Each model button's click goes to the logic under that button's id.
        BindClick(*this, logic_, row.id, *button);
    }
    form->addWidget(modelGroup);

    auto* passwordGroup = new QGroupBox(QStringLiteral("Password"), this);
    passwordGroup->setObjectName(QStringLiteral("PasswordGroupBox"));
    auto* passwords = new QGridLayout(passwordGroup);
    // Puts a label in column 0 and its edit in column 1 of the given grid row, and ties the label
    // to the edit as its buddy.
    auto addEdit = [&](S id, const char* name, const QString& caption, int row) {
        auto* label = new QLabel(caption, passwordGroup);
        passwords->addWidget(label, row, 0);
        auto* edit = controls_.Add(id, name, new EditorLineEdit(passwordGroup));
        edit->SetMinimumWidthFor(QStringLiteral("**********"));  // ten masked characters
        label->setBuddy(edit);
        passwords->addWidget(edit, row, 1);
        BindEdit(*this, logic_, id, *edit);
    };
    addEdit(S::PasswordEdit, "PasswordEdit", QStringLiteral("Password:"), 0);
    addEdit(S::RetypePasswordEdit, "RetypePasswordEdit", QStringLiteral("Retype Password:"), 1);
    form->addWidget(passwordGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = controls_.Add(S::OKButton, "OKButton", new QPushButton(this));
    auto* cancel = controls_.Add(S::CancelButton, "CancelButton", new QPushButton(this));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addLayout(buttons);
    ConnectOKAndCancel(*ok, *cancel);
}

void TMainSystemForm::ShowLogic() {
    controls_.ShowAll(logic_);
}

QString TMainSystemForm::WindowCaption() const {
    return Latin1Text(logic_.Caption());
}

// Returns whether the key was taken; a key is refused when the focus is on no registered control,
// or on one with no edit.
bool TMainSystemForm::FormKeyPress(QWidget* focused, char key) {
    // No form-level keys: every key, Enter included, goes to the focused edit's filter.
    const std::optional<S> id = controls_.Find(focused);
    EditorLineEdit* edit = id ? controls_.Edit(*id) : nullptr;
    if (!edit) return false;
    // The handler is picked by id: PasswordEdit uses PasswordEditKeyPress, and the other edit
    // built here (RetypePasswordEdit) uses RetypePasswordEditKeyPress.
    const bool consumed = TypeIntoEdit(logic_, *id, *edit, key, [this, id](char k) {
        return *id == S::PasswordEdit ? logic_.PasswordEditKeyPress(k)
                                      : logic_.RetypePasswordEditKeyPress(k);
    });
    // Runs whether or not the key was taken, so the window always matches what the logic holds
    // after the key.
    refreshFromLogic();
    return consumed;
}
