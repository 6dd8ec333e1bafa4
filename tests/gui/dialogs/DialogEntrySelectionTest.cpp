// The edit a window opens on, and a plain edit entered by Tab or Enter, shows
// its text selected, so typing replaces it rather than going in front of it;
// the overtype edits are overtyped from their start instead.

#include <QLineEdit>
#include <cctype>
#include <ostream>
#include <string>

#include "DialogDriver.h"
#include "EditorDialogs.h"
#include "gui/EditorLineEdit.h"

namespace {

// The system editor of a configuration with a channel in use: the model
// buttons are disabled, so the window opens on the password edit.
EditorDialog OpenSystemDialogWithChannelInUse(kvr::EditorOperator& op) {
    auto logic = std::make_shared<kvr::SystemEditor>(op);
    kvr::RepeaterSystem system;
    system.SetField(kvr::SystemField::Model, "KVR-B0");
    system.SetField(kvr::SystemField::Password, "abcd");
    kvr::RepeaterChannel channel;
    channel.SetField(kvr::ChannelField::RxFreq, "146.520000");
    system.SetChannel(0, channel);
    logic->LoadSystem(system);
    logic->SetCaption("Edit System");
    return {QSize(246, 426), logic, std::make_unique<SystemEditorDialog>(*logic),
            [logic] { return logic->Result(); }};
}

// A channel whose stored name keeps its trailing blanks, wider than its edit.
EditorDialog OpenChannelDialogWithPaddedName(kvr::EditorOperator& op) {
    auto logic = std::make_shared<kvr::ChannelEditor>(op);
    kvr::RepeaterChannel channel;
    channel.SetField(kvr::ChannelField::Name, "MOUNTAIN        ");
    channel.SetField(kvr::ChannelField::RxFreq, "146.520000");
    channel.SetField(kvr::ChannelField::TxFreq, "146.520000");
    logic->SetCaption("Edit Channel");
    logic->LoadChannel(channel, "KVR-B0");
    return {QSize(494, 359), logic, std::make_unique<ChannelEditorDialog>(*logic),
            [logic] { return logic->Result(); }};
}

struct EntryCase {
    const char* what;
    EditorDialog (*open)(kvr::EditorOperator&);
    const char* from;  // the control the entry key is typed in; nullptr: the window opens on `edit`
    Qt::Key key;
    const char* edit;
    const char* typed;
    const char* text;  // the edit's text afterwards
};

const EntryCase kEntryCases[] = {
    {"password the system editor opens on", OpenSystemDialogWithChannelInUse, nullptr, Qt::Key_Tab,
     "PasswordEdit", "new", "new"},
    {"name the channel editor opens on", OpenChannelDialog, nullptr, Qt::Key_Tab, "NameEdit", "x",
     "X"},
    {"padded name the channel editor opens on", OpenChannelDialogWithPaddedName, nullptr,
     Qt::Key_Tab, "NameEdit", "x", "X"},
    {"user ID the user editor opens on", OpenUserDialog, nullptr, Qt::Key_Tab, "NameEdit", "k1",
     "K1"},
    {"retyped password entered by Tab", OpenSystemDialogWithChannelInUse, "PasswordEdit",
     Qt::Key_Tab, "RetypePasswordEdit", "x1", "x1"},
    {"power entered by Tab", OpenChannelDialog, "TxFreqEdit", Qt::Key_Tab, "TxRFPowerEdit", "5",
     "5"},
    {"timeout entered by Enter", OpenChannelDialog, "PreEmphasisCheckBox", Qt::Key_Return,
     "TxTimeoutEdit", "9", "9"},
    {"hold time entered by Enter", OpenUserDialog, "Courtesy1500RadioButton", Qt::Key_Return,
     "TxHoldTimeEdit", "7", "7"},
    // Overtype edits: the typed digit replaces the first character only.
    {"receive frequency entered by Tab", OpenChannelDialog, "NameEdit", Qt::Key_Tab, "RxFreqEdit",
     "2", "246.520000"},
    {"remote code entered by Enter", OpenChannelDialog, "COSSettingsCarrierButton", Qt::Key_Return,
     "RemoteCodeEdit", "9", "9826"},
};

void PrintTo(const EntryCase& entry, std::ostream* out) {
    *out << entry.what;
}

class DialogEntrySelectionTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DialogEntrySelectionTest, EnteredEditIsSelectedAndTypingReplacesIt) {
    const EntryCase& entry = GetParam();
    ScriptedOperator op;
    EditorDialog dialog = entry.open(op);
    ShowActive(*dialog.form);
    if (entry.from) {
        QWidget* from = Find<QWidget>(*dialog.form, entry.from);
        from->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(from, entry.key);
    }
    auto* edit = Find<QLineEdit>(*dialog.form, entry.edit);
    const QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, edit) << (focused ? focused->objectName().toStdString() : "no focus");
    EXPECT_EQ(edit->selectionStart(), 0);
    EXPECT_EQ(edit->selectionLength(), edit->text().size());
    // A plain edit keeps the caret at the start, so a text wider than the edit
    // (a stored name padded with blanks) shows its beginning.
    if (!static_cast<EditorLineEdit*>(edit)->Overtype()) {
        EXPECT_EQ(edit->cursorPosition(), 0);
    }
    QTest::keyClicks(edit, QString::fromLatin1(entry.typed));
    EXPECT_EQ(edit->text().toStdString(), entry.text);
    EXPECT_TRUE(op.said.empty());
}

INSTANTIATE_TEST_SUITE_P(Entries, DialogEntrySelectionTest, ::testing::ValuesIn(kEntryCases),
                         [](const ::testing::TestParamInfo<EntryCase>& param) {
                             std::string name;
                             for (const char* c = param.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
