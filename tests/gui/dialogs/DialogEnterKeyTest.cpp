// Enter in the editor windows does only what each window gives that key: no
// push button is the default, so Enter on a radio button, check box, list or
// edit never presses OK, and Enter on a focused button presses that button.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "EditorDialogs.h"

namespace {

struct EnterRule {
    const char* dialog;
    bool movesFocusOn;                // Enter moves the focus to the next control
    std::vector<std::string> inEdit;  // what Enter in an edit says
};

const EnterRule kEnterRules[] = {
    // No form-level keys: the password edits' filter refuses Enter with a beep.
    {"System", false, {"beep"}},
    {"Channel", true, {}},
    {"User", true, {}},
    // Enter anywhere checks the password.
    {"Password", false, {"warning: Incorrect password.  Please try again."}},
};

const EnterRule& RuleFor(const char* dialog) {
    for (const EnterRule& rule : kEnterRules)
        if (std::strcmp(rule.dialog, dialog) == 0) return rule;
    throw std::invalid_argument(dialog);
}

// The controls Enter may be typed in: shown and enabled, buttons aside.
std::vector<QWidget*> EnterTargets(QWidget& window) {
    std::vector<QWidget*> targets;
    QWidget* widget = &window;
    while ((widget = widget->nextInFocusChain()) != &window) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (qobject_cast<QPushButton*>(widget)) continue;
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
            qobject_cast<QComboBox*>(widget))
            targets.push_back(widget);
    }
    return targets;
}

class DialogEnterKeyTest : public ::testing::TestWithParam<EditorDialogKind> {};

TEST_P(DialogEnterKeyTest, EnterOnAControlLeavesTheWindowOpenAndDoesOnlyItsOwnRule) {
    const EnterRule& rule = RuleFor(GetParam().name);
    ScriptedOperator op;
    EditorDialog dialog = GetParam().open(op);
    ShowActive(*dialog.form);
    const std::vector<QWidget*> targets = EnterTargets(*dialog.form);
    ASSERT_FALSE(targets.empty());
    for (QWidget* target : targets) {
        const std::string name = target->objectName().toStdString();
        auto* button = qobject_cast<QAbstractButton*>(target);
        const bool checked = button && button->isChecked();
        op.said.clear();
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_Return);

        EXPECT_TRUE(dialog.form->isVisible()) << name;
        EXPECT_EQ(dialog.result(), kvr::ModalResult::None) << name;
        EXPECT_EQ(target->hasFocus(), !rule.movesFocusOn) << name;
        const bool edit = qobject_cast<QLineEdit*>(target) != nullptr;
        EXPECT_EQ(op.said, edit ? rule.inEdit : std::vector<std::string>{}) << name;
        EXPECT_EQ(button && button->isChecked(), checked) << name;
    }
}

// Where Enter moves on, it goes where Tab goes from the same control: the
// window's own focus chain, whatever the kind of control. Elsewhere it stays.
TEST_P(DialogEnterKeyTest, EnterMovesTheFocusWhereTabWould) {
    const bool movesOn = RuleFor(GetParam().name).movesFocusOn;
    ScriptedOperator op;
    EditorDialog dialog = GetParam().open(op);
    ShowActive(*dialog.form);
    for (QWidget* target : EnterTargets(*dialog.form)) {
        const std::string name = target->objectName().toStdString();
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_Tab);
        QWidget* byTab = dialog.form->focusWidget();
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        ASSERT_NE(byTab, nullptr) << name;
        EXPECT_NE(byTab, target) << name;
        QWidget* byEnter = dialog.form->focusWidget();
        ASSERT_NE(byEnter, nullptr) << name;
        EXPECT_EQ(byEnter, movesOn ? byTab : target)
            << name << " -> " << byEnter->objectName().toStdString();
    }
    EXPECT_EQ(dialog.result(), kvr::ModalResult::None);
}

TEST_P(DialogEnterKeyTest, NoButtonIsTheDefaultAndEnterPressesTheFocusedButton) {
    ScriptedOperator op;
    EditorDialog dialog = GetParam().open(op);
    ShowActive(*dialog.form);
    QPushButton* cancel = nullptr;
    for (QPushButton* button : dialog.form->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
        if (button->text() == QStringLiteral("Cancel")) cancel = button;
    }
    ASSERT_NE(cancel, nullptr);
    cancel->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_FALSE(dialog.form->isVisible());
    EXPECT_EQ(dialog.result(), kvr::ModalResult::Cancel);
    EXPECT_EQ(dialog.form->result(), QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(EditorDialogs, DialogEnterKeyTest, ::testing::ValuesIn(kEditorDialogs),
                         [](const ::testing::TestParamInfo<EditorDialogKind>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
