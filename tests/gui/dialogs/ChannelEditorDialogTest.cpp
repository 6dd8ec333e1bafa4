// The channel editor window driven through its widgets: overtype frequency
// and remote-code entry, filtered and upper-case edits, the spacing choice
// after Enter, Tab and a mouse exit, the splinter question, and the result.

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "DialogDriver.h"
#include "gui/ChannelEditorDialog.h"
#include "gui/QtEditorOperator.h"

namespace {

using kvr::ChannelField;

// The inputs of one test window: the model handed to the editor, the transmit frequency, an
// optional stored spacing, and a receive frequency that most tests leave at its default.
struct ChannelSetup {
    std::string model;
    std::string txFreq;
    std::string spacing = "";
    std::string rxFreq = "146.520000";
};

// Each test builds its own editor logic and window through Open, so no state carries over from one
// test to the next.
class ChannelEditorDialogTest : public ::testing::Test {
  protected:
    // Builds a channel from the setup, gives it to a fresh editor logic that talks through `op`,
    // or through the scripted operator when `op` is null, and wraps that logic in a new window.
    void Open(const ChannelSetup& setup, kvr::EditorOperator* op = nullptr) {
        kvr::RepeaterChannel channel;
        channel.SetField(ChannelField::RxFreq, setup.rxFreq);
        channel.SetField(ChannelField::TxFreq, setup.txFreq);
        channel.SetField(ChannelField::Spacing, setup.spacing);
        // A marker in a field the window has no control for; after OK it shows that such fields
        // come back untouched.
        channel.SetField(ChannelField::DcsDecode, "KEPT");
        logic = std::make_unique<kvr::ChannelEditor>(op ? *op : scripted);
        logic->SetCaption("Edit Channel");
        logic->LoadChannel(channel, setup.model);
        // The window takes the logic by reference, so the logic has to exist before the window
        // does.
        form = std::make_unique<ChannelEditorDialog>(*logic);
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(*form, name); }
    QRadioButton* Radio(const char* name) { return Find<QRadioButton>(*form, name); }
    // Puts the caret of an edit that has the focus at `position`.
    void FocusAt(const char* name, int position) {
        QLineEdit* edit = Edit(name);
        edit->setFocus(Qt::OtherFocusReason);
        edit->setCursorPosition(position);
    }

    // Stands in for the message boxes: what the editor would show is recorded in `said`, and its
    // replies come from `answers`.
    ScriptedOperator scripted;
    std::unique_ptr<kvr::ChannelEditor> logic;
    // Declared after `logic`, so the window is destroyed before the logic it refers to.
    std::unique_ptr<ChannelEditorDialog> form;
};

// The names of the widgets Tab reaches, from the first, once round the window.
QStringList TabStops(QWidget& window) {
    QStringList stops;
    // Needs a widget that already has the focus; the walk starts and ends there.
    QWidget* start = window.focusWidget();
    QWidget* widget = start;
    // Each Tab moves the focus, and the window's focus widget is then read back as the next stop.
    do {
        stops << widget->objectName();
        QTest::keyClick(widget, Qt::Key_Tab);
        widget = window.focusWidget();
    } while (widget != nullptr && widget != start && stops.size() < 60);
    return stops;
}

// Tab follows the window's columns from top to bottom: the COS buttons in
// their place in the Receiver box, before the Transmitter's fan buttons.
TEST_F(ChannelEditorDialogTest, TabVisitsTheControlsInTheOrderTheyAreSeen) {
    Open({"KVR-B0", "146.520000"});
    ShowActive(*form);
    // Starts the walk from the name edit, the window's first stop.
    Edit("NameEdit")->setFocus(Qt::TabFocusReason);
    const QStringList stops = TabStops(*form);
    // The checked button of each radio group takes the group's one stop.
    const QStringList seen = {"NameEdit",
                              "RxFreqEdit",
                              "KHz125RadioButton",
                              "CsqRepeatCheckBox",
                              "COSSettingsCarrierButton",
                              "RemoteCodeEdit",
                              "TxFreqEdit",
                              "TxRFPowerEdit",
                              "PreEmphasisCheckBox",
                              "TxTimeoutEdit",
                              "CourtesyToneDelayEdit",
                              "FanOpTxOnlyButton",
                              "BroadcastIDEdit"};
    // Only the first 13 stops are compared, and the full walk is printed when they differ.
    EXPECT_EQ(stops.mid(0, seen.size()), seen) << stops.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ChannelEditorDialogTest, FrequencyEditsAreOvertypedAtAVisibleCaret) {
    Open({"KVR-B0", "146.520000"});
    ShowActive(*form);
    QLineEdit* rx = Edit("RxFreqEdit");
    // Not read-only for Qt, which would hide the caret; the logic owns the text.
    EXPECT_FALSE(rx->isReadOnly());
    // One overtype from a given caret: the keys typed, and the text and caret expected afterwards.
    struct Case {
        int caret;
        const char* keys;
        const char* text;
        int caretAfter;
    };
    // Every case starts from "146.520000". With the caret at 3, typing "1" skips the point at 3
    // and overwrites the "5" at 4, leaving the caret at 5.
    const Case cases[] = {
        {3, "1", "146.120000", 5},    // the point is skipped
        {0, "15", "156.520000", 2},   //
        {2, "77", "147.720000", 5},   // the caret jumps over the point
        {10, "9", "146.520000", 10},  // full: nothing changes
        {4, "a -", "146.520000", 4},  // refused by the digit filter
        {0, "2/", "2/6.520000", 2},   // "/" passes the filter
    };
    for (const Case& c : cases) {
        // Reloads the stored channel and refreshes the window, so each case starts from the loaded
        // text and not from the previous case's edits.
        logic->LoadChannel(logic->GetChannel(), "KVR-B0");
        form->refreshFromLogic();
        FocusAt("RxFreqEdit", c.caret);
        QTest::keyClicks(rx, QString::fromLatin1(c.keys));
        EXPECT_EQ(rx->text().toStdString(), c.text) << c.keys;
        EXPECT_EQ(rx->cursorPosition(), c.caretAfter) << c.keys;
    }
}

TEST_F(ChannelEditorDialogTest, BackspaceDeleteAndPasteLeaveAnOvertypeEditUnchanged) {
    Open({"KVR-B0", "146.520000"});
    ShowActive(*form);
    QLineEdit* tx = Edit("TxFreqEdit");
    // The caret goes just after the point, so Backspace would remove the point if it deleted
    // anything.
    FocusAt("TxFreqEdit", 5);
    // In an overtype edit, Backspace only moves the caret back and leaves the text as it is.
    QTest::keyClick(tx, Qt::Key_Backspace);
    EXPECT_EQ(tx->cursorPosition(), 4);
    QTest::keyClick(tx, Qt::Key_Delete);
    QApplication::clipboard()->setText(QStringLiteral("999"));
    QTest::keyClick(tx, Qt::Key_V, Qt::ControlModifier);
    // Paste is tried both through the key and through the widget's own call; neither may change
    // the text.
    tx->paste();
    EXPECT_EQ(tx->text(), QStringLiteral("146.520000"));
    // The logic's working value stays the same as well, not only the text on screen.
    EXPECT_EQ(logic->Field(ChannelField::TxFreq), "146.520000");
}

TEST_F(ChannelEditorDialogTest, FieldSelectedOnEntryIsOvertypedFromItsStart) {
    Open({"KVR-B0", "146.520000"});
    ShowActive(*form);
    QLineEdit* remote = Edit("RemoteCodeEdit");
    remote->setFocus(Qt::TabFocusReason);
    remote->selectAll();
    // The whole code is selected, so typing overwrites from its first place; the edit holds four
    // digits, so the fifth key is dropped.
    QTest::keyClicks(remote, QStringLiteral("12345"));
    EXPECT_EQ(remote->text(), QStringLiteral("1234"));
    EXPECT_EQ(remote->cursorPosition(), 4);
}

TEST_F(ChannelEditorDialogTest, PlainEditsFilterAndUpperCaseWhatIsTyped) {
    Open({"KVR-B0", "146.520000"});
    ShowActive(*form);
    struct Case {
        const char* edit;
        const char* keys;
        const char* shown;
    };
    // Each case pairs an edit with the keys typed and the text expected: letters are upper-cased,
    // refused characters vanish, and keys beyond an edit's length are dropped.
    const Case cases[] = {
        {"NameEdit", "abc 1-x", "ABC 1X"},
        {"NameEdit", "abcdefghijklmnopqrs", "ABCDEFGHIJKLMNO"},  // the 15 the image keeps
        {"BroadcastIDEdit", "ke7 x", "KE7X"},
        {"MorseRateEdit", "1a/5", "1/"},
        {"IntervalEdit", "12345678901", "12345678901"},  // no length limit
        {"NameEdit", "rpt 1-a/", "RPT 1A/"},
        {"BroadcastIDEdit", "w1aw x/9", "W1AWX/9"},
        {"IntervalEdit", "1a2 /3", "12/3"},
        {"MorseRateEdit", "123", "12"},
        {"TxRFPowerEdit", "-50", "50"},
        {"CourtesyToneDelayEdit", "1234567", "12345"},
    };
    for (const Case& c : cases) {
        QLineEdit* edit = Edit(c.edit);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        // Clears the edit first, so the expected text comes only from the keys of this case.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.edit << " " << c.keys;
    }
    EXPECT_TRUE(scripted.said.empty());  // the channel editor's filters are silent
}

TEST_F(ChannelEditorDialogTest, PastedTextGoesThroughTheEditsFilter) {
    Open({"KVR-B0", "146.520000"});
    ShowActive(*form);
    QLineEdit* name = Edit("NameEdit");
    name->setFocus(Qt::OtherFocusReason);
    // The hyphen is refused and the letters are upper-cased, exactly as if the text had been
    // typed.
    QApplication::clipboard()->setText(QStringLiteral("ab-c"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QStringLiteral("ABC"));
    EXPECT_EQ(logic->Field(ChannelField::Name), "ABC");
    // A paste stops at the edit's length, as typing would.
    QLineEdit* delay = Edit("CourtesyToneDelayEdit");
    delay->setFocus(Qt::OtherFocusReason);
    delay->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1234567"));
    QTest::keyClick(delay, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(delay->text(), QStringLiteral("12345"));
    EXPECT_EQ(logic->Field(ChannelField::CourtesyDelay), "12345");
}

// A stored text the edit could not take is shown whole, so OK refuses what the
// operator sees instead of a cut copy.
TEST_F(ChannelEditorDialogTest, LoadedTextBeyondTheEditsRuleIsShownWholeAndRefusedOnOk) {
    // The channel is built by hand so that it can carry values the edits would refuse: a timeout
    // of four digits and a name with a comma.
    kvr::RepeaterChannel channel;
    channel.SetField(ChannelField::RxFreq, "146.520000");
    channel.SetField(ChannelField::TxFreq, "146.520000");
    channel.SetField(ChannelField::TxTimeout, "1000");
    channel.SetField(ChannelField::Name, "hill,top");
    logic = std::make_unique<kvr::ChannelEditor>(scripted);
    logic->LoadChannel(channel, "KVR-B0");
    form = std::make_unique<ChannelEditorDialog>(*logic);
    ShowActive(*form);
    EXPECT_EQ(Edit("TxTimeoutEdit")->text(), QStringLiteral("1000"));
    EXPECT_EQ(Edit("NameEdit")->text(), QStringLiteral("HILL,TOP"));
    // OK validates what is on screen, so the timeout of 1000 is refused.
    QTest::mouseClick(Find<QPushButton>(*form, "OKButton"), Qt::LeftButton);
    EXPECT_EQ(scripted.said.back(), "warning: The Tx Timeout must be between 0 and 999 seconds.");
}

TEST_F(ChannelEditorDialogTest, EnterMovesOnAndTheTransmitEditsEnterRuleDecidesTheSpacing) {
    Open({"KVR-A1", "430.000000"});
    ShowActive(*form);
    QLineEdit* tx = Edit("TxFreqEdit");
    FocusAt("TxFreqEdit", 0);
    // Enter leaves the transmit edit, and 430 MHz then ends on 12.5 kHz.
    QTest::keyClick(tx, Qt::Key_Return);
    EXPECT_FALSE(tx->hasFocus());
    EXPECT_TRUE(Radio("KHz125RadioButton")->isChecked());
    EXPECT_FALSE(Radio("KHz250RadioButton")->isChecked());
}

// Enter, Tab and Shift+Tab leave the transmit edit through the window's focus
// chain: the rule for leaving runs first, then the rule for the key, which
// decides; the spacing buttons show the outcome at once.
TEST_F(ChannelEditorDialogTest, KeysLeavingTheTransmitEditRunTheLeavingRuleThenTheKeyRule) {
    struct Case {
        const char* model;
        const char* txFreq;
        Qt::Key key;
        bool wideChecked;
        bool wideEnabled;
        const char* focusAfter;
    };
    // Each case gives the model, the frequency, the key pressed, whether 25.0 kHz ends checked and
    // enabled, and where the focus lands.
    const Case cases[] = {
        // The leaving rule alone would pick 25.0 kHz here; the key rule picks 12.5 kHz.
        {"KVR-A1", "430.000000", Qt::Key_Return, false, true, "TxRFPowerEdit"},
        {"KVR-A1", "430.000000", Qt::Key_Enter, false, true, "TxRFPowerEdit"},
        {"KVR-A1", "430.000000", Qt::Key_Tab, false, true, "TxRFPowerEdit"},
        {"KVR-A1", "430.000000", Qt::Key_Backtab, false, true, "RemoteCodeEdit"},
        {"KVR-A1", "445.000000", Qt::Key_Return, true, true, "TxRFPowerEdit"},
        {"KVR-A1", "455.000000", Qt::Key_Return, false, false, "TxRFPowerEdit"},
        {"KVR-A1", "465.000000", Qt::Key_Return, true, true, "TxRFPowerEdit"},
        // VHF: leaving picks 25.0 kHz, Enter then locks 150-174 MHz to 12.5 kHz.
        {"KVR-B0", "150.000000", Qt::Key_Return, false, false, "TxRFPowerEdit"},
        {"KVR-B0", "146.520000", Qt::Key_Return, true, true, "TxRFPowerEdit"},
        {"KVR-B0", "157.450000", Qt::Key_Tab, true, true, "TxRFPowerEdit"},
    };
    for (const Case& c : cases) {
        // Names the model, frequency and key in any failure, since every case runs the same steps.
        SCOPED_TRACE(std::string(c.model) + " " + c.txFreq + " key " + std::to_string(c.key));
        // A fresh window for each case, so a spacing chosen by one case cannot leak into the next.
        Open({c.model, c.txFreq});
        ShowActive(*form);
        QLineEdit* tx = Edit("TxFreqEdit");
        FocusAt("TxFreqEdit", 0);
        // Backtab is sent with Shift held, the way the keyboard produces it.
        QTest::keyClick(tx, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_NE(form->focusWidget(), nullptr);
        EXPECT_EQ(form->focusWidget()->objectName().toStdString(), c.focusAfter);
        EXPECT_EQ(Radio("KHz250RadioButton")->isChecked(), c.wideChecked);
        EXPECT_EQ(Radio("KHz125RadioButton")->isChecked(), !c.wideChecked);
        EXPECT_EQ(Radio("KHz250RadioButton")->isEnabled(), c.wideEnabled);
        // The logic's spacing has to match the checked button, not just the picture on screen.
        EXPECT_EQ(logic->Field(ChannelField::Spacing), c.wideChecked ? "25.0 kHz" : "12.5 kHz");
        EXPECT_TRUE(form->isVisible());
        // No message is shown in any of these cases.
        EXPECT_TRUE(scripted.said.empty());
    }
}

TEST_F(ChannelEditorDialogTest, TabInTheTransmitEditRunsTheTabRuleAfterTheExitRule) {
    Open({"KVR-A1", "430.000000"});
    ShowActive(*form);
    QLineEdit* tx = Edit("TxFreqEdit");
    FocusAt("TxFreqEdit", 0);
    QTest::keyClick(tx, Qt::Key_Tab);
    EXPECT_FALSE(tx->hasFocus());
    EXPECT_TRUE(Radio("KHz125RadioButton")->isChecked());
}

TEST_F(ChannelEditorDialogTest, LeavingTheTransmitEditByMouseRunsOnlyTheExitRule) {
    Open({"KVR-A1", "430.000000"});
    ShowActive(*form);
    FocusAt("TxFreqEdit", 0);
    // Moving the focus with the mouse runs only the exit rule, so 430 MHz keeps the 25.0 kHz that
    // rule picks, unlike the Enter and Tab cases above.
    ClickFocus(*Edit("NameEdit"));
    EXPECT_TRUE(Radio("KHz250RadioButton")->isChecked());
}

TEST_F(ChannelEditorDialogTest, OkClickedInTheTransmitEditStoresTheSpacingOfTheExitRule) {
    Open({"KVR-B0", "146.520000", "12.5 kHz"});
    // The clicks run while the window is modal; clicking OK takes the focus out of the transmit
    // edit first.
    const int result = RunModal(*form, [this] {
        FocusAt("TxFreqEdit", 0);
        QTest::mouseClick(Find<QPushButton>(*form, "OKButton"), Qt::LeftButton);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    // The stored "12.5 kHz" is replaced by the exit rule's pick, because leaving the edit runs
    // before OK stores the channel.
    EXPECT_EQ(logic->GetChannel().Field(ChannelField::Spacing), "25.0 kHz");
    EXPECT_EQ(logic->GetChannel().Field(ChannelField::DcsDecode), "KEPT");
}

TEST_F(ChannelEditorDialogTest, ShowingTheWindowRunsTheShowRuleOnce) {
    // A stored 25.0 kHz at 455 MHz, where the Enter cases above found 25.0 kHz disabled.
    Open({"KVR-A1", "455.000000", "25.0 kHz"});
    ShowActive(*form);
    // The show rule disables 25.0 kHz but leaves a stored 25.0 kHz selected.
    EXPECT_FALSE(Radio("KHz250RadioButton")->isEnabled());
    EXPECT_TRUE(Radio("KHz250RadioButton")->isChecked());
    EXPECT_TRUE(Radio("KHz125RadioButton")->isEnabled());
}

TEST_F(ChannelEditorDialogTest, RadioAndCheckBoxClicksReachTheLogic) {
    Open({"KVR-B0", "146.520000"});
    ShowActive(*form);
    // Each click has to reach the logic's field, not only change the control on screen.
    ClickButton(Find<QRadioButton>(*form, "FanOpContinuousButton"));
    ClickButton(Find<QCheckBox>(*form, "PreEmphasisCheckBox"));
    ClickButton(Find<QRadioButton>(*form, "COSSettingsValidSignalButton"));
    EXPECT_EQ(logic->Field(ChannelField::FanMode), "CONT");
    EXPECT_EQ(logic->Field(ChannelField::PreEmphasis), "ON");
    EXPECT_EQ(logic->Field(ChannelField::CosMode), "VALID");
    // Choosing the valid-signal button unchecks the carrier button in the same group.
    EXPECT_FALSE(Find<QRadioButton>(*form, "COSSettingsCarrierButton")->isChecked());
}

TEST_F(ChannelEditorDialogTest, SplinterQuestionAnsweredOkPutsTheSplinterIntoTheEdit) {
    Open({"KVR-B0", "146.521000"});
    // The scripted reply answers the question with OK.
    scripted.answers = {kvr::WarningAnswer::OK};
    ShowActive(*form);
    QTest::mouseClick(Find<QPushButton>(*form, "OKButton"), Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    // Answering OK writes the value the question offered into the edit, and the window stays open
    // so that value can be checked.
    EXPECT_EQ(Edit("TxFreqEdit")->text(), QStringLiteral("146.520993"));
    ASSERT_FALSE(scripted.said.empty());
    // Checks that the last message starts with the question's text.
    EXPECT_EQ(scripted.said.back().rfind("question: The transmitter frequency ", 0), 0u);
}

// The real Qt boxes: the question is a warning with OK and Cancel.
TEST_F(ChannelEditorDialogTest, SplinterQuestionInARealBoxAnsweredOkOrCancel) {
    // The real operator, which opens real Qt message boxes.
    QtEditorOperator op;
    for (const auto& [button, shown] :
         {std::pair{QMessageBox::Ok, "146.520993"}, std::pair{QMessageBox::Cancel, "146.521000"}}) {
        Open({"KVR-B0", "146.521000"}, &op);
        ShowActive(*form);
        // Waits for the box and presses the given button, keeping the text the box showed.
        BoxAnswerer answerer(button);
        QTest::mouseClick(Find<QPushButton>(*form, "OKButton"), Qt::LeftButton);
        ASSERT_TRUE(answerer.Answered());
        EXPECT_TRUE(answerer.Text().contains(QStringLiteral("146.520993")));
        EXPECT_EQ(Edit("TxFreqEdit")->text().toStdString(), shown);
        EXPECT_TRUE(form->isVisible());
        // Neither answer closes the window, so the logic has no result yet.
        EXPECT_EQ(logic->Result(), kvr::ModalResult::None);
    }
}

TEST_F(ChannelEditorDialogTest, OkWithValidValuesAcceptsWithTheStoredTexts) {
    Open({"KVR-B0", "146.520000"});
    const int result = RunModal(*form, [this] {
        QLineEdit* name = Edit("NameEdit");
        name->setFocus(Qt::OtherFocusReason);
        // The name edit starts empty here, and the typed letters are stored upper-cased.
        QTest::keyClicks(name, QStringLiteral("hill"));
        QTest::mouseClick(Find<QPushButton>(*form, "OKButton"), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(logic->Result(), kvr::ModalResult::OK);
    EXPECT_EQ(logic->GetChannel().Field(ChannelField::Name), "HILL");
    // The setup never set the power or the remote code, so these values come from the editor
    // itself.
    EXPECT_EQ(logic->GetChannel().Field(ChannelField::TxPower), "100");
    EXPECT_EQ(logic->GetChannel().Field(ChannelField::RemoteCode), "4826");
}

TEST_F(ChannelEditorDialogTest, RejectedValueKeepsTheWindowOpenAndEscapeCancels) {
    Open({"KVR-B0", "146.520000"});
    const int result = RunModal(*form, [this] {
        QLineEdit* rate = Edit("MorseRateEdit");
        rate->setFocus(Qt::OtherFocusReason);
        rate->selectAll();
        // A rate of 9 is below the 10 to 25 range, so OK refuses it and the window stays open.
        QTest::keyClicks(rate, QStringLiteral("9"));
        QTest::mouseClick(Find<QPushButton>(*form, "OKButton"), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        // Escape closes the window as a cancel; the last message is still the rate warning, so
        // closing shows nothing new.
        QTest::keyClick(rate, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(logic->Result(), kvr::ModalResult::Cancel);
    EXPECT_EQ(scripted.said.back(), "warning: The morse code rate must be between 10 and 25 WPM.");
}

TEST_F(ChannelEditorDialogTest, WindowCarriesTheControlsSettings) {
    Open({"KVR-B0", "146.520000"});
    EXPECT_EQ(form->windowTitle(), QStringLiteral("KVR-B1"));
    ExpectDesignedSize(*form, QSize(494, 359));
    // Equal least and greatest sizes keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(Edit("RemoteCodeEdit")->toolTip(), QStringLiteral("Four digit PIN"));
    EXPECT_EQ(Edit("IntervalEdit")->toolTip(),
              QStringLiteral("0-255 minutes.  0 - disables updates."));
    // These controls exist but are hidden.
    for (const char* hidden : {"UseNameAsIDCheckBox", "COSEnableCheckBox", "BaseStationGroupBox"})
        EXPECT_TRUE(Find<QWidget>(*form, hidden)->isHidden()) << hidden;
    QGroupBox* receiver = Find<QGroupBox>(*form, "ReceiverGroupBox");
    EXPECT_TRUE(receiver->font().bold());
    EXPECT_FALSE(Radio("KHz125RadioButton")->font().bold());
    EXPECT_EQ(Radio("KHz250RadioButton")->text(), QStringLiteral("25.0 kHz"));
}

}  // namespace
