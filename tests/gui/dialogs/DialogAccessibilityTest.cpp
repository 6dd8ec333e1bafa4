// What a screen reader finds in the editor windows: every control in the
// window's accessible tree with a name and the role of its kind, every edit
// and list named after the label that stands for it, and no password read out.

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "DialogDriver.h"
#include "EditorDialogs.h"

namespace {

using Tree = std::map<const QObject*, QAccessibleInterface*>;

// Walks the accessible tree depth first and keys each interface by the QObject it wraps, so a
// control can later be looked up by its widget pointer; null children are skipped rather than
// ending the walk.
void CollectTree(QAccessibleInterface& node, Tree& tree) {
    for (int i = 0; i < node.childCount(); ++i) {
        QAccessibleInterface* child = node.child(i);
        if (child == nullptr) continue;
        tree[child->object()] = child;
        CollectTree(*child, tree);
    }
}

// A missing root is recorded as a failure but not an abort, so an empty tree comes back and each
// control's lookup fails with its own name.
Tree AccessibleTree(QWidget& window) {
    Tree tree;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    EXPECT_NE(root, nullptr);
    if (root) CollectTree(*root, tree);
    return tree;
}

// The role a screen reader announces for each kind of control; none for the rest.
std::optional<QAccessible::Role> RoleOf(const QWidget& widget) {
    if (qobject_cast<const QLineEdit*>(&widget)) return QAccessible::EditableText;
    if (qobject_cast<const QComboBox*>(&widget)) return QAccessible::ComboBox;
    if (qobject_cast<const QRadioButton*>(&widget)) return QAccessible::RadioButton;
    if (qobject_cast<const QCheckBox*>(&widget)) return QAccessible::CheckBox;
    if (qobject_cast<const QPushButton*>(&widget)) return QAccessible::Button;
    if (qobject_cast<const QGroupBox*>(&widget)) return QAccessible::Grouping;
    return std::nullopt;
}

// Each test runs once for every editor kind listed in kEditorDialogs.
class DialogAccessibilityTest : public ::testing::TestWithParam<EditorDialogKind> {};

// The window is shown before the tree is read, and only controls with a role from RoleOf that are
// visible in the window are checked.
TEST_P(DialogAccessibilityTest, EveryControlIsInTheTreeNamedAndWithItsRole) {
    ScriptedOperator op;
    EditorDialog dialog = GetParam().open(op);
    ShowActive(*dialog.form);
    const Tree tree = AccessibleTree(*dialog.form);
    int controls = 0;
    for (QWidget* widget : dialog.form->findChildren<QWidget*>()) {
        const std::optional<QAccessible::Role> role = RoleOf(*widget);
        if (!role || !widget->isVisibleTo(dialog.form.get())) continue;
        ++controls;
        const std::string name = widget->objectName().toStdString();
        const auto found = tree.find(widget);
        ASSERT_NE(found, tree.end()) << name;
        EXPECT_EQ(found->second->role(), *role) << name;
        EXPECT_FALSE(found->second->text(QAccessible::Name).isEmpty()) << name;
    }
    // Guards against a pass with nothing checked, for example when no control was found or all
    // were hidden.
    EXPECT_GT(controls, 0);
}

// The window is not shown here, since only buddies, names and relations are read.
TEST_P(DialogAccessibilityTest, EditsAndListsHaveTheirLabelAsBuddyAndName) {
    ScriptedOperator op;
    EditorDialog dialog = GetParam().open(op);
    // Maps each control to the label whose buddy it is; if two labels share one buddy, the later
    // one found wins.
    std::map<const QWidget*, const QLabel*> labelOf;
    for (const QLabel* label : dialog.form->findChildren<QLabel*>())
        if (label->buddy()) labelOf[label->buddy()] = label;
    for (QWidget* widget : dialog.form->findChildren<QWidget*>()) {
        // Only line edits and combo boxes are held to this rule; buttons and groups carry their
        // own captions.
        if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget)) continue;
        // The transmit tone list has no label of its own in the window.
        if (widget->objectName() == QStringLiteral("TxCTCSSComboBox")) continue;
        const std::string name = widget->objectName().toStdString();
        const auto label = labelOf.find(widget);
        ASSERT_NE(label, labelOf.end()) << name;
        QString expected = label->second->text();
        // Mnemonic ampersands and colons are dropped and the ends trimmed, so a label "&Code:"
        // expects the name "Code".
        expected.remove(QLatin1Char('&')).remove(QLatin1Char(':'));
        EXPECT_EQ(widget->accessibleName(), expected.trimmed()) << name;
        // Screen readers on Linux find the label through this relation.
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(control, nullptr) << name;
        bool labelled = false;
        // The control counts as labelled if any of its Label relations points at the same label
        // that names its buddy.
        for (const auto& [other, relation] : control->relations(QAccessible::Label))
            labelled = labelled || other->object() == label->second;
        EXPECT_TRUE(labelled) << name;
    }
}

// Each instance is named after its dialog kind, such as
// EditorDialogs/DialogAccessibilityTest.System.
INSTANTIATE_TEST_SUITE_P(EditorDialogs, DialogAccessibilityTest,
                         ::testing::ValuesIn(kEditorDialogs),
                         [](const ::testing::TestParamInfo<EditorDialogKind>& param) {
                             return std::string(param.param.name);
                         });

// Each case opens only the dialog kind whose name matches; a dialog name matching no kind would
// check nothing.
TEST(DialogAccessibilityNamesTest, ControlsAreReadByTheNamesOperatorsSee) {
    struct Case {
        const char* dialog;
        const char* control;
        const char* name;
    };
    const Case cases[] = {
        {"System", "ModelGroupBox", "Model"},
        {"System", "RetypePasswordEdit", "Retype Password"},
        {"System", "KVRABRadioButton", "KVR-AB  (UHF RX -> VHF TX)"},
        {"Channel", "TxTimeoutEdit", "Tx Timeout (secs)"},
        {"Channel", "FanGroupBox", "Cooling Fan Operation"},
        {"Channel", "COSSettingsGroupBox", "COS Settings"},
        {"User", "RxDCSComboBox", "Code"},
        {"User", "TxCTCSSComboBox", "Tone (Hz)"},
        {"User", "ToneInTailCheckBox", "Include Tone-in-Tail"},
        {"Password", "PasswordEdit", "Enter Password"},
    };
    // A single operator serves every case, because no case reads what it said.
    ScriptedOperator op;
    for (const Case& c : cases) {
        for (const EditorDialogKind& kind : kEditorDialogs) {
            if (std::strcmp(kind.name, c.dialog) != 0) continue;
            EditorDialog dialog = kind.open(op);
            // Find reports a missing control by name, and the null check below then stops that
            // case.
            QWidget* widget = Find<QWidget>(*dialog.form, c.control);
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(control, nullptr) << c.control;
            // Qt on Linux reads a list by its selected entry and leaves its
            // name to the label relation; elsewhere by this name.
            const QString name = qobject_cast<QComboBox*>(widget)
                                     ? widget->accessibleName()
                                     : control->text(QAccessible::Name);
            EXPECT_EQ(name.toStdString(), c.name) << c.control;
        }
    }
}

// Both the accessible value and the full text from the text interface, 0 to characterCount, are
// searched, so neither path reads out the stored password.
TEST(DialogAccessibilityNamesTest, MaskedPasswordsAreNotReadOut) {
    ScriptedOperator op;
    EditorDialog dialog = OpenSystemDialog(op);  // its password is "abcd"
    ShowActive(*dialog.form);
    for (const char* name : {"PasswordEdit", "RetypePasswordEdit"}) {
        QAccessibleInterface* edit =
            QAccessible::queryAccessibleInterface(Find<QWidget>(*dialog.form, name));
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_FALSE(edit->text(QAccessible::Value).contains(QStringLiteral("abcd"))) << name;
        // Not every interface offers text access; when it is absent, only the value is checked.
        if (QAccessibleTextInterface* text = edit->textInterface()) {
            EXPECT_FALSE(text->text(0, text->characterCount()).contains(QStringLiteral("abcd")))
                << name;
        }
    }
}

}  // namespace
