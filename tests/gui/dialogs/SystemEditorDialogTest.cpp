// The system editor window: model buttons locked while channels are in use,
// password edits that mask, filter and beep, and the result of OK.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <memory>

#include "DialogDriver.h"
#include "gui/SystemEditorDialog.h"

namespace {

// The ten model radio buttons. Their object names need not match their captions: the button
// checked for model KVR-B0 reads "KVR-B1".
constexpr const char* kModelButtons[] = {
    "UHFRadioButtonA",  "UHFRadioButtonB",  "VHFRadioButton",   "VHF220RadioButton",
    "KVRABRadioButton", "KVRBARadioButton", "KVRMARadioButton", "KVRMBRadioButton",
    "KVRAMRadioButton", "KVRBMRadioButton"};

class SystemEditorDialogTest : public ::testing::Test {
  protected:
    // Each call reloads the one logic object and replaces the form, which destroys the earlier
    // one, so a test can call it again inside a loop. A channel counts as in use here just by
    // having a receive frequency, set on channel 3. The form is built only after the logic is
    // loaded and captioned.
    void Open(const std::string& model, bool channelInUse, const std::string& password = "") {
        kvr::RepeaterSystem system;
        system.SetField(kvr::SystemField::Model, model);
        system.SetField(kvr::SystemField::Password, password);
        if (channelInUse) {
            kvr::RepeaterChannel channel;
            channel.SetField(kvr::ChannelField::RxFreq, "146.520000");
            system.SetChannel(3, channel);
        }
        logic.LoadSystem(system);
        logic.SetCaption("Edit System");
        form = std::make_unique<SystemEditorDialog>(logic);
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(*form, name); }

    // Declared before logic because logic is built with a reference to it, and members are
    // initialised in declaration order.
    ScriptedOperator op;
    kvr::SystemEditor logic{op};
    // Declared last, so the form is destroyed before the logic it refers to.
    std::unique_ptr<SystemEditorDialog> form;
};

TEST_F(SystemEditorDialogTest, ModelButtonsAreDisabledOnlyWhileAChannelIsInUse) {
    for (const bool inUse : {false, true}) {
        Open("KVR-B0", inUse);
        for (const char* name : kModelButtons)
            EXPECT_EQ(Find<QRadioButton>(*form, name)->isEnabled(), !inUse) << name;
        EXPECT_TRUE(Find<QRadioButton>(*form, "VHFRadioButton")->isChecked());
        EXPECT_EQ(Find<QRadioButton>(*form, "VHFRadioButton")->text(),
                  QStringLiteral("KVR-B1 (VHF - 136-174 MHz)"));
    }
}

// The hyphen and the space in "ab-c 1" each beep, which leaves "abc1" shown as four stars. The
// retype edit stops "abcdefghijKL" at ten characters.
TEST_F(SystemEditorDialogTest, PasswordEditsShowStarsAndBeepAtRefusedKeys) {
    Open("KVR-A1", false);
    ShowActive(*form);
    QLineEdit* edit = Edit("PasswordEdit");
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(edit, QStringLiteral("ab-c 1"));
    EXPECT_EQ(logic.Password(), "abc1");
    EXPECT_EQ(edit->displayText(), QStringLiteral("****"));
    EXPECT_EQ(op.said, (std::vector<std::string>{"beep", "beep"}));
    EXPECT_EQ(edit->toolTip(),
              QStringLiteral("Type password or leave blank to not use password protection."));
    QLineEdit* retyped = Edit("RetypePasswordEdit");
    retyped->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(retyped, QStringLiteral("abcdefghijKL"));
    EXPECT_EQ(logic.RetypedPassword(), "abcdefghij");
    EXPECT_EQ(retyped->displayText(), QStringLiteral("**********"));
}

// "Secret1" and "secret1" differ only in case, so OK warns and the window stays open. selectAll
// makes the retyped text replace the old one, and the second OK accepts with the model of the
// clicked button, KVR-MB.
TEST_F(SystemEditorDialogTest, MismatchWarnsAndMatchingPasswordsAcceptWithTheChosenModel) {
    Open("KVR-A1", false);
    const int result = RunModal(*form, [this] {
        ClickButton(Find<QRadioButton>(*form, "KVRMBRadioButton"));
        QLineEdit* first = Edit("PasswordEdit");
        QLineEdit* second = Edit("RetypePasswordEdit");
        first->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(first, QStringLiteral("Secret1"));
        second->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(second, QStringLiteral("secret1"));
        QTest::mouseClick(Find<QPushButton>(*form, "OKButton"), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        second->selectAll();
        QTest::keyClicks(second, QStringLiteral("Secret1"));
        QTest::mouseClick(Find<QPushButton>(*form, "OKButton"), Qt::LeftButton);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    // The beep is expected before the mismatch warning.
    EXPECT_EQ(op.said, (std::vector<std::string>{
                           "beep",
                           "warning: Your password and retyped password do not match.  "
                           "Please re-enter them."}));
    EXPECT_EQ(logic.GetSystem().Password(), "Secret1");
    EXPECT_EQ(logic.GetSystem().Model(), "KVR-MB");
}

// Enter in a password edit only beeps. It neither accepts nor rejects, so Result is still None.
TEST_F(SystemEditorDialogTest, EnterInAPasswordEditBeepsAndLeavesTheDialogOpen) {
    Open("KVR-A1", false);
    ShowActive(*form);
    QLineEdit* edit = Edit("PasswordEdit");
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(logic.Result(), kvr::ModalResult::None);
    EXPECT_EQ(op.said, (std::vector<std::string>{"beep"}));
}

TEST_F(SystemEditorDialogTest, CancelAndTheCloseBoxEndWithTheCancelResult) {
    Open("KVR-A1", false);
    // close acts as the close box would, and it gives the same rejected code and Cancel result as
    // the Cancel button.
    EXPECT_EQ(RunModal(*form, [this] { form->close(); }), QDialog::Rejected);
    EXPECT_EQ(logic.Result(), kvr::ModalResult::Cancel);
    ExpectDesignedSize(*form, QSize(246, 426));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Edit System"));
}

}  // namespace
