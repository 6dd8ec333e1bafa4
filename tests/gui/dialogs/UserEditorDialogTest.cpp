// The user editor window: the receive and transmit choices enable their
// controls, list picks and typed codes reach the logic, and OK hands back
// what the operator chose.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "DialogDriver.h"
#include "gui/UserEditorDialog.h"

namespace {

using kvr::UserField;

// The logic is set up before the form is built, so the form opens on that state: caption "Edit
// User", receive set to CTCSS, and a user whose slot is 5, which the OK test expects back
// unchanged.
class UserEditorDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        logic.SetCaption("Edit User");
        logic.ShowReceiveDcs();
        logic.ChooseReceiveCtcss();
        kvr::RepeaterUser user;
        // Only the slot is set here; every other field keeps what a default-made RepeaterUser
        // holds.
        user.SetField(UserField::Slot, "5");
        logic.LoadUser(user);
        form = std::make_unique<UserEditorDialog>(logic);
    }
    template <typename W>
    W* Get(const char* name) {
        return Find<W>(*form, name);
    }
    bool Enabled(const char* name) { return Get<QWidget>(name)->isEnabled(); }

    // Records what the logic tells the operator in `said`, such as a "beep" or a "warning: ..."
    // line. It is declared before `logic` because members start in declaration order and `logic`
    // takes it at construction.
    ScriptedOperator op;
    kvr::UserEditor logic{op};
    // Declared last, so it is destroyed before the logic it was built from.
    std::unique_ptr<UserEditorDialog> form;
};

// Typed, pasted or dropped, an edit keeps to its characters, case and length.
TEST_F(UserEditorDialogTest, EditsFilterUpperCaseAndStopAtTheirLength) {
    // Shown and made active first, so the key clicks below reach the focused edit.
    ShowActive(*form);
    // The own-code edits stay disabled until DCS and its own-code box are chosen, so both sides
    // are switched on before typing.
    ClickButton(Get<QRadioButton>("RxDCSRadioButton"));
    ClickButton(Get<QCheckBox>("RxOwnCodeCheckBox"));
    ClickButton(Get<QRadioButton>("TxDCSRadioButton"));
    ClickButton(Get<QCheckBox>("TxOwnCodeCheckBox"));
    // Each row gives an edit, the keys typed into it, and the text it must then show. For example,
    // "a b-c.d/" loses the space and the slash and is raised to "AB-C.D", and "7654" stops at
    // three digits.
    const struct {
        const char* edit;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"NameEdit", "abc", "ABC"},
        {"NameEdit", "a b-c.d/", "AB-C.D"},
        {"NameEdit", "abcdefghij", "ABCDEFGH"},
        {"TxHoldTimeEdit", "1/2a345", "12345"},
        {"RxOwnCodeEdit", "1892", "12"},
        {"TxOwnCodeEdit", "7654", "765"},
    };
    for (const auto& c : cases) {
        auto* edit = Get<QLineEdit>(c.edit);
        // Selecting all and pressing Backspace empties the edit, so a row does not add to what the
        // row before it left.
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.edit << " " << c.typed;
    }
    // The logic holds what each edit showed last, so only the last NameEdit row is seen here.
    EXPECT_EQ(logic.UserId(), "ABCDEFGH");
    EXPECT_EQ(logic.HoldTime(), "12345");
    EXPECT_EQ(logic.Rx().ownCodeText, "12");
    EXPECT_EQ(logic.Tx().ownCodeText, "765");
    // Refused characters are dropped without a beep or a warning.
    EXPECT_TRUE(op.said.empty());
}

// SetUp chose a CTCSS receive, so the DCS list starts off. Choosing DCS turns on its list, the
// inverted and own-code boxes and the code label.
TEST_F(UserEditorDialogTest, ReceiveDcsEnablesItsControlsAndUserDefinedSwapsListForEdit) {
    ShowActive(*form);
    EXPECT_FALSE(Enabled("RxDCSComboBox"));
    ClickButton(Get<QRadioButton>("RxDCSRadioButton"));
    for (const char* on :
         {"RxCodeLabel", "RxDCSComboBox", "RxInvertedCheckBox", "RxOwnCodeCheckBox"})
        EXPECT_TRUE(Enabled(on)) << on;
    EXPECT_FALSE(Enabled("RxCTCSSComboBox"));
    EXPECT_FALSE(Enabled("RxOwnCodeEdit"));

    // Ticking own code swaps the DCS list for the edit and its label.
    ClickButton(Get<QCheckBox>("RxOwnCodeCheckBox"));
    EXPECT_TRUE(Enabled("RxOwnCodeEdit"));
    EXPECT_TRUE(Enabled("RxOwnCodeLabel"));
    EXPECT_FALSE(Enabled("RxDCSComboBox"));
    auto* code = Get<QLineEdit>("RxOwnCodeEdit");
    code->setFocus(Qt::OtherFocusReason);
    // Of 7, 8, 9 and 1, only 7 and 1 are let in.
    QTest::keyClicks(code, QStringLiteral("7891"));
    EXPECT_EQ(code->text(), QStringLiteral("71"));  // octal digits only
}

// Choosing DCS puts the DCS list on its first entry and leaves the CTCSS list with no entry (-1).
// CSQ then turns off every transmit code control and tone in tail, and CTCSS puts its list on its
// first entry with tone in tail on again.
TEST_F(UserEditorDialogTest, TransmitChoicesSetListsAndToneInTail) {
    ShowActive(*form);
    ClickButton(Get<QRadioButton>("TxDCSRadioButton"));
    EXPECT_EQ(Get<QComboBox>("TxDCSComboBox")->currentText(), QStringLiteral("023"));
    EXPECT_EQ(Get<QComboBox>("TxCTCSSComboBox")->currentIndex(), -1);
    EXPECT_TRUE(Enabled("TxInvertedCheckBox"));

    ClickButton(Get<QRadioButton>("TxCSQRadioButton"));
    for (const char* off : {"TxCTCSSComboBox", "TxDCSComboBox", "TxInvertedCheckBox",
                            "ToneInTailCheckBox", "TxOwnCodeCheckBox"})
        EXPECT_FALSE(Enabled(off)) << off;

    ClickButton(Get<QRadioButton>("TxCTCSSRadioButton"));
    EXPECT_EQ(Get<QComboBox>("TxCTCSSComboBox")->currentText(), QStringLiteral("67.0"));
    EXPECT_TRUE(Enabled("ToneInTailCheckBox"));
}

// Typing is filtered as it goes ("ab.c-9 x" shows as "AB.C-9X"). Return then only moves the focus
// on and adds nothing to the text.
TEST_F(UserEditorDialogTest, EnterMovesTheFocusOnWithoutTypingIntoTheEdit) {
    ShowActive(*form);
    auto* name = Get<QLineEdit>("NameEdit");
    name->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(name, QStringLiteral("ab.c-9 x"));
    EXPECT_EQ(name->text(), QStringLiteral("AB.C-9X"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(name->hasFocus());
    EXPECT_EQ(name->text(), QStringLiteral("AB.C-9X"));
}

TEST_F(UserEditorDialogTest, OkAcceptsWithTheChosenValues) {
    // RunModal runs the form modally, with the lambda acting as the operator, and returns the
    // dialog's result.
    const int result = RunModal(*form, [this] {
        auto* name = Get<QLineEdit>("NameEdit");
        name->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(name, QStringLiteral("w1aw"));
        // The stored code is checked against the item's own text, so the test does not rest on
        // what entry 3 holds.
        Get<QComboBox>("RxCTCSSComboBox")->setCurrentIndex(3);
        ClickButton(Get<QRadioButton>("InactiveRadioButton"));
        ClickButton(Get<QRadioButton>("Courtesy1500RadioButton"));
        auto* hold = Get<QLineEdit>("TxHoldTimeEdit");
        hold->setFocus(Qt::OtherFocusReason);
        // Select-all before typing replaces the earlier 250 rather than adding to it.
        hold->selectAll();
        QTest::keyClicks(hold, QStringLiteral("10000"));
        QTest::mouseClick(Get<QPushButton>("OKButton"), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());  // 10000 ms is refused
        // The refused OK leaves the edit holding 10000, so it is selected again and replaced by
        // 9999, which is accepted.
        hold->selectAll();
        QTest::keyClicks(hold, QStringLiteral("9999"));
        QTest::mouseClick(Get<QPushButton>("OKButton"), Qt::LeftButton);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    // The slot set by LoadUser in SetUp comes back as it was, next to the values the operator
    // chose.
    const kvr::RepeaterUser user = logic.GetUser();
    EXPECT_EQ(user.Field(UserField::Slot), "5");
    EXPECT_EQ(user.Field(UserField::UserId), "W1AW");
    EXPECT_EQ(user.Field(UserField::RxType), "CTCSS");
    EXPECT_EQ(user.Field(UserField::RxCode),
              Get<QComboBox>("RxCTCSSComboBox")->itemText(3).toStdString());
    EXPECT_EQ(user.Field(UserField::Active), "NO");
    EXPECT_EQ(user.Field(UserField::Courtesy), "1500 Hz");
    EXPECT_EQ(user.Field(UserField::TxHoldTime), "9999");
    EXPECT_EQ(op.said.size(), 2u);  // beep and the hold-time warning
}

// OK with no receive tone or code would store the user as an empty slot: the
// window stays open with the operator's choices, and says what is missing.
TEST_F(UserEditorDialogTest, OkWithoutAReceiveToneOrCodeKeepsTheWindowOpen) {
    // Each refused OK costs one "beep" and one warning and keeps what was entered. The first
    // refusal is the CTCSS receive with no tone picked. The second is DCS with its own-code box
    // ticked but no code, and typing "712" then lets OK through.
    const int result = RunModal(*form, [this] {
        auto* name = Get<QLineEdit>("NameEdit");
        name->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(name, QStringLiteral("dave"));
        QTest::mouseClick(Get<QPushButton>("OKButton"), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(name->text(), QStringLiteral("DAVE"));

        ClickButton(Get<QRadioButton>("RxDCSRadioButton"));
        ClickButton(Get<QCheckBox>("RxOwnCodeCheckBox"));
        QTest::mouseClick(Get<QPushButton>("OKButton"), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(Get<QCheckBox>("RxOwnCodeCheckBox")->isChecked());

        auto* code = Get<QLineEdit>("RxOwnCodeEdit");
        code->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(code, QStringLiteral("712"));
        QTest::mouseClick(Get<QPushButton>("OKButton"), Qt::LeftButton);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(op.said, std::vector<std::string>(
                           {"beep", "warning: Choose a receive tone for this user.", "beep",
                            "warning: Enter a receive DCS code for this user."}));
    EXPECT_EQ(logic.GetUser().Field(UserField::UserId), "DAVE");
    EXPECT_EQ(logic.GetUser().Field(UserField::RxCode), "712");
}

// Codes of the operator's own typed without their leading zeros are stored
// with them, as the repeater reads them; what the channel refuses (here a
// transmit code of one's own beside a CTCSS receive) keeps the window open.
TEST_F(UserEditorDialogTest, OwnCodesAreStoredInThreeDigitsOrRefusedByTheChannel) {
    // The check passes a user when it returns an empty UserCheck. It refuses one when it returns a
    // field and a message, here any user whose receive is not DCS.
    logic.SetChannelCheck([](const kvr::RepeaterUser& user) {
        if (user.Field(UserField::RxType) == "DCS") return kvr::UserCheck{};
        return kvr::UserCheck{UserField::TxCode, "Not on this channel."};
    });
    const int result = RunModal(*form, [this] {
        // With a CTCSS tone picked, the first OK reaches the channel check and is refused with
        // "Not on this channel."
        Get<QComboBox>("RxCTCSSComboBox")->setCurrentIndex(0);
        ClickButton(Get<QRadioButton>("TxDCSRadioButton"));
        ClickButton(Get<QCheckBox>("TxOwnCodeCheckBox"));
        auto* txCode = Get<QLineEdit>("TxOwnCodeEdit");
        txCode->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(txCode, QStringLiteral("7"));
        QTest::mouseClick(Get<QPushButton>("OKButton"), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());

        ClickButton(Get<QRadioButton>("RxDCSRadioButton"));
        ClickButton(Get<QCheckBox>("RxOwnCodeCheckBox"));
        auto* rxCode = Get<QLineEdit>("RxOwnCodeEdit");
        rxCode->setFocus(Qt::OtherFocusReason);
        // With a DCS receive the check passes, so only the first OK is reported. "23" and the
        // transmit "7" are stored padded to three digits, as "023" and "007".
        QTest::keyClicks(rxCode, QStringLiteral("23"));
        QTest::mouseClick(Get<QPushButton>("OKButton"), Qt::LeftButton);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(op.said, std::vector<std::string>({"beep", "warning: Not on this channel."}));
    EXPECT_EQ(logic.GetUser().Field(UserField::RxCode), "023");
    EXPECT_EQ(logic.GetUser().Field(UserField::TxCode), "007");
}

// Every entry of an open tone or code list shows whole, at the default font
// and at a large one set by a style sheet (the ctest entry
// gui_dialogs_tests_scale_150 runs this again at 150 % scale).
TEST_F(UserEditorDialogTest, OpenListsShowEveryEntryWhole) {
    ShowActive(*form);
    ClickButton(Get<QRadioButton>("RxDCSRadioButton"));
    ClickButton(Get<QRadioButton>("TxDCSRadioButton"));
    // The application's style sheet is saved so it can be put back after both sheets have been
    // tried.
    const QString styleSheet = qApp->styleSheet();
    // The empty QString clears any sheet, so the first pass runs at the default font.
    for (const QString& sheet : {QString(), QStringLiteral("* { font-size: 20pt; }")}) {
        qApp->setStyleSheet(sheet);
        for (const char* name :
             {"RxCTCSSComboBox", "RxDCSComboBox", "TxCTCSSComboBox", "TxDCSComboBox"}) {
            auto* list = Get<QComboBox>(name);
            // Each list is enabled before it is opened, whatever the radio choices left it.
            list->setEnabled(true);
            list->showPopup();
            QAbstractItemView* view = list->view();
            ASSERT_TRUE(view->isVisible()) << name;
            // Each row's width hint must fit in the open view's viewport. A hint wider than the
            // viewport means the entry shows cut off.
            const int shown = view->viewport()->width();
            for (int row = 0; row < list->count(); ++row) {
                const QModelIndex index = view->model()->index(row, 0);
                EXPECT_GE(shown, view->sizeHintForIndex(index).width())
                    << name << " " << list->itemText(row).toStdString() << " at '"
                    << sheet.toStdString() << "'";
            }
            list->hidePopup();
        }
    }
    qApp->setStyleSheet(styleSheet);
}

TEST_F(UserEditorDialogTest, WindowCarriesTheControlsSettings) {
    // Checks the form's designed size, caption, list lengths, tooltip, label and default hold time
    // against the values given here.
    ExpectDesignedSize(*form, QSize(362, 432));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Edit User"));
    EXPECT_EQ(Get<QComboBox>("RxCTCSSComboBox")->count(), 38);
    EXPECT_EQ(Get<QComboBox>("TxDCSComboBox")->count(), 83);
    EXPECT_EQ(Get<QLineEdit>("TxHoldTimeEdit")->toolTip(),
              QStringLiteral("0-9999 in ms (0 disables)"));
    EXPECT_EQ(Get<QLabel>("RxToneLabel")->text(), QStringLiteral("Tone (Hz)"));
    EXPECT_EQ(Get<QLineEdit>("TxHoldTimeEdit")->text(), QStringLiteral("250"));
}

}  // namespace
