// The password prompt window: retries after a wrong password, Enter checks,
// the edit masks with "*" and beeps at refused keys.

#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "DialogDriver.h"
#include "gui/PasswordDialog.h"
#include "gui/QtEditorOperator.h"

namespace {

// "abc1" differs from "Abc1" only in case, so it is refused with a warning and no beep, and the
// edit is emptied. In "Ab c1" the space is refused with a beep, which leaves exactly "Abc1", so
// the prompt accepts. That order gives the warning before the beep.
TEST(PasswordDialogTest, WrongPasswordIsRefusedWithoutBeepAndTheRightOneAccepts) {
    ScriptedOperator op;
    kvr::PasswordPrompt logic(op);
    logic.SetExpectedPassword("Abc1");
    PasswordDialog form(logic);
    const int result = RunModal(form, [&] {
        auto* edit = Find<QLineEdit>(form, "PasswordEdit");
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(edit, QStringLiteral("abc1"));
        EXPECT_EQ(edit->displayText(), QStringLiteral("****"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(edit->text(), QString());
        QTest::keyClicks(edit, QStringLiteral("Ab c1"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(logic.Result(), kvr::ModalResult::OK);
    EXPECT_EQ(op.said, (std::vector<std::string>{"warning: Incorrect password.  Please try again.",
                                                 "beep"}));
}

// The space and the hyphen in "a b-c" each beep, which leaves "abc". Of the eleven letters typed
// next, only seven fit under the ten-character limit.
TEST(PasswordDialogTest, RefusedCharactersBeepAndTheEditStopsAtTenCharacters) {
    ScriptedOperator op;
    kvr::PasswordPrompt logic(op);
    PasswordDialog form(logic);
    ShowActive(form);
    auto* edit = Find<QLineEdit>(form, "PasswordEdit");
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(edit, QStringLiteral("a b-c"));
    EXPECT_EQ(logic.Password(), "abc");
    EXPECT_EQ(op.said, (std::vector<std::string>{"beep", "beep"}));
    QTest::keyClicks(edit, QStringLiteral("defghijklmn"));
    EXPECT_EQ(logic.Password(), "abcdefghij");
    EXPECT_EQ(edit->text(), QStringLiteral("abcdefghij"));
}

// With the Qt operator the warning is a real message box. The answerer is set up before the click
// so it can press Ok on the box and keep its text. Since a refusal empties the edit, typing "x"
// afterwards gives exactly the expected password.
TEST(PasswordDialogTest, RetryThroughARealWarningBox) {
    QtEditorOperator op;
    kvr::PasswordPrompt logic(op);
    logic.SetExpectedPassword("x");
    PasswordDialog form(logic);
    QString said;
    const int result = RunModal(form, [&] {
        auto* edit = Find<QLineEdit>(form, "PasswordEdit");
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(edit, QStringLiteral("y"));
        // Set up before the click, because the box it answers opens during that click.
        BoxAnswerer answerer(QMessageBox::Ok);
        QTest::mouseClick(Find<QPushButton>(form, "OKButton"), Qt::LeftButton);
        said = answerer.Text();
        QTest::keyClicks(edit, QStringLiteral("x"));
        QTest::mouseClick(Find<QPushButton>(form, "OKButton"), Qt::LeftButton);
    });
    EXPECT_EQ(said, QStringLiteral("Incorrect password.  Please try again."));
    EXPECT_EQ(result, QDialog::Accepted);
}

// Even the correct password ends in Cancel when the way out is Cancel or Escape, and the window
// keeps its designed size either way.
TEST(PasswordDialogTest, CancelOrEscapeEndsWithCancelWhateverWasTyped) {
    for (const bool escape : {false, true}) {
        ScriptedOperator op;
        kvr::PasswordPrompt logic(op);
        logic.SetExpectedPassword("x");
        PasswordDialog form(logic);
        const int result = RunModal(form, [&] {
            auto* edit = Find<QLineEdit>(form, "PasswordEdit");
            edit->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(edit, QStringLiteral("x"));
            if (escape)
                QTest::keyClick(edit, Qt::Key_Escape);
            else
                QTest::mouseClick(Find<QPushButton>(form, "CancelButton"), Qt::LeftButton);
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(logic.Result(), kvr::ModalResult::Cancel);
        ExpectDesignedSize(form, QSize(189, 91));
    }
}

}  // namespace
