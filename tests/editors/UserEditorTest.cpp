#include <gtest/gtest.h>

#include <functional>

#include "FakeOperator.h"
#include "editors/UserEditor.h"

namespace kvr {
namespace {

using U = UserControl;
using F = UserField;

RepeaterUser MakeUser(std::initializer_list<std::pair<F, const char*>> fields) {
    RepeaterUser user;
    user.Reset(4);
    for (const auto& [field, text] : fields) user.SetField(field, text);
    return user;
}

class UserEditorTest : public ::testing::Test {
  protected:
    FakeOperator op;
    UserEditor editor{op};

    RepeaterUser Ok() {
        editor.OKButtonClick();
        EXPECT_EQ(editor.Result(), ModalResult::OK);
        return editor.GetUser();
    }
    bool Enabled(U id) const { return editor.Control(id).enabled; }
    bool Checked(U id) const { return editor.Control(id).checked; }
    int Selected(U id) const { return editor.Control(id).selectedIndex; }
};

TEST_F(UserEditorTest, ListsAreFilledAtCreationWithNothingSelected) {
    EXPECT_EQ(editor.Control(U::RxCTCSSComboBox).items.size(), 38u);
    EXPECT_EQ(editor.Control(U::TxCTCSSComboBox).items.size(), 38u);
    EXPECT_EQ(editor.Control(U::RxDCSComboBox).items.size(), 83u);
    EXPECT_EQ(editor.Control(U::TxDCSComboBox).items.front(), "023");
    for (U list : {U::RxCTCSSComboBox, U::TxCTCSSComboBox, U::RxDCSComboBox, U::TxDCSComboBox})
        EXPECT_EQ(Selected(list), -1);
    EXPECT_TRUE(Checked(U::RxCTCSSRadioButton));
    EXPECT_TRUE(Checked(U::TxCTCSSRadioButton));
    EXPECT_TRUE(Checked(U::Tone500RadioBox));
    EXPECT_TRUE(Checked(U::ActiveRadioButton));
    EXPECT_FALSE(Enabled(U::RxDCSComboBox));
    EXPECT_FALSE(Enabled(U::UserDefinedTXDCS));
}

TEST_F(UserEditorTest, LoadShowsDefaultsForEmptyHoldTimeCourtesyAndStatus) {
    struct Case {
        const char* holdTime;
        const char* courtesy;
        const char* active;
        const char* shownHoldTime;
        U tone;
        U status;
    };
    const Case cases[] = {
        {"", "", "", "250", U::ToneNoneRadioBox, U::ActiveRadioButton},
        {"0", "1000 Hz", "NO", "0", U::Tone1000RadioBox, U::InactiveRadioButton},
        {"300", "1500 Hz", "YES", "300", U::Tone1500RadioBox, U::ActiveRadioButton},
        {"300", "NONE", "no", "300", U::ToneNoneRadioBox, U::ActiveRadioButton},
    };
    for (const Case& c : cases) {
        FakeOperator localOp;
        UserEditor fresh(localOp);
        fresh.LoadUser(MakeUser(
            {{F::TxHoldTime, c.holdTime}, {F::Courtesy, c.courtesy}, {F::Active, c.active}}));
        EXPECT_EQ(fresh.Control(U::TxHoldTimeEdit).text, c.shownHoldTime);
        EXPECT_TRUE(fresh.Control(c.tone).checked) << c.courtesy;
        EXPECT_TRUE(fresh.Control(c.status).checked) << c.active;
    }
}

TEST_F(UserEditorTest, ReceiveDcsCodesOfTheOperatorsOwnLoadIntoTheUserDefinedEdit) {
    for (const char* word : {"YES", "", "yes"}) {
        SCOPED_TRACE(word);
        FakeOperator localOp;
        UserEditor fresh(localOp);
        fresh.LoadUser(MakeUser({{F::RxType, "DCS"},
                                 {F::RxCode, "777"},
                                 {F::RxUserDefined, word},
                                 {F::RxInvert, "YES"}}));
        EXPECT_TRUE(fresh.Control(U::UserDefinedRXDCSCheckBox).checked);
        EXPECT_TRUE(fresh.Control(U::UserDefinedRXDCS).enabled);
        EXPECT_EQ(fresh.Control(U::UserDefinedRXDCS).text, "777");
        EXPECT_FALSE(fresh.Control(U::RxDCSComboBox).enabled);
        EXPECT_EQ(fresh.Control(U::RxDCSComboBox).selectedIndex, -1);
        EXPECT_TRUE(fresh.Control(U::RxInvertedCheckBox).checked);
        fresh.OKButtonClick();
        const RepeaterUser out = fresh.GetUser();
        EXPECT_EQ(out.Field(F::RxType), "DCS");
        EXPECT_EQ(out.Field(F::RxCode), "777");
        EXPECT_EQ(out.Field(F::RxUserDefined), "YES");
        EXPECT_EQ(out.Field(F::RxInvert), "YES");
    }
}

TEST_F(UserEditorTest, StandardDcsCodesLoadIntoTheListAndRoundTrip) {
    editor.LoadUser(MakeUser({{F::RxType, "DCS"},
                              {F::RxCode, "754"},
                              {F::RxUserDefined, "NO"},
                              {F::RxInvert, "NO"},
                              {F::TxType, "DCS"},
                              {F::TxCode, "025"},
                              {F::TxUserDefined, "NO"},
                              {F::TxInvert, "YES"}}));
    EXPECT_EQ(editor.Control(U::RxDCSComboBox).SelectedText(), "754");
    EXPECT_TRUE(Enabled(U::RxDCSComboBox));
    EXPECT_FALSE(Enabled(U::RxCTCSSComboBox));
    EXPECT_EQ(editor.Control(U::TxDCSComboBox).SelectedText(), "025");
    EXPECT_TRUE(Checked(U::TxInvertedCheckBox));
    const RepeaterUser out = Ok();
    EXPECT_EQ(out.Field(F::RxCode), "754");
    EXPECT_EQ(out.Field(F::RxUserDefined), "NO");
    EXPECT_EQ(out.Field(F::TxType), "DCS");
    EXPECT_EQ(out.Field(F::TxCode), "025");
    EXPECT_EQ(out.Field(F::TxInvert), "YES");
    EXPECT_EQ(out.Field(F::TxUserDefined), "NO");
}

TEST_F(UserEditorTest, TransmitDcsLoadRules) {
    struct Case {
        const char* code;
        const char* userDefined;
        const char* invert;
        const char* listText;  // selected DCS list entry
        const char* editText;  // user-defined edit
        const char* storedCode;
        const char* storedUserDefined;
    };
    const Case cases[] = {
        {"", "NO", "NO", "023", "", "023", "NO"},
        {"999", "NO", "NO", "", "", "", "NO"},  // not in the table: nothing selected
        {"155", "YES", "NO", "", "155", "155", "YES"},
        {"155", "", "YES", "", "155", "155", "YES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.userDefined);
        FakeOperator localOp;
        UserEditor fresh(localOp);
        fresh.LoadUser(MakeUser({{F::TxType, "DCS"},
                                 {F::TxCode, c.code},
                                 {F::TxUserDefined, c.userDefined},
                                 {F::TxInvert, c.invert}}));
        EXPECT_EQ(fresh.Control(U::TxDCSComboBox).SelectedText(), c.listText);
        EXPECT_EQ(fresh.Control(U::UserDefinedTXDCS).text, c.editText);
        EXPECT_TRUE(fresh.Control(U::TxInvertedCheckBox).enabled);
        EXPECT_EQ(fresh.Control(U::TxInvertedCheckBox).checked, std::string(c.invert) == "YES");
        fresh.OKButtonClick();
        EXPECT_EQ(fresh.GetUser().Field(F::TxCode), c.storedCode);
        EXPECT_EQ(fresh.GetUser().Field(F::TxUserDefined), c.storedUserDefined);
    }
}

// A user without a receive tone or code would be stored as an empty slot and
// lost without a word: OK refuses it, after the hold time check, and keeps
// every choice for the operator to finish.
TEST_F(UserEditorTest, OkRefusesAReceiveSideWithoutAToneOrCode) {
    struct Case {
        const char* what;
        std::function<void(UserEditor&)> choose;
        const char* holdTime;
        const char* refusal;  // nullptr: stored
        const char* storedCode;
    };
    const Case cases[] = {
        {"tone chosen", [](UserEditor& e) { e.SelectEntry(U::RxCTCSSComboBox, 11); }, "250",
         nullptr, "100.0"},
        {"no tone", [](UserEditor&) {}, "250", "Choose a receive tone for this user.", ""},
        {"DCS code chosen",
         [](UserEditor& e) {
             e.Click(U::RxDCSRadioButton);
             e.SelectEntry(U::RxDCSComboBox, 0);
         },
         "250", nullptr, "023"},
        {"DCS with no code chosen", [](UserEditor& e) { e.Click(U::RxDCSRadioButton); }, "250",
         "Choose a receive DCS code for this user.", ""},
        {"own DCS code",
         [](UserEditor& e) {
             e.Click(U::RxDCSRadioButton);
             e.Click(U::UserDefinedRXDCSCheckBox);
             e.SetText(U::UserDefinedRXDCS, "777");
         },
         "250", nullptr, "777"},
        {"own DCS code of no digits",
         [](UserEditor& e) {
             e.Click(U::RxDCSRadioButton);
             e.Click(U::UserDefinedRXDCSCheckBox);
         },
         "250", "Enter a receive DCS code for this user.", ""},
        {"no tone and a hold time too long", [](UserEditor&) {}, "10000",
         "The Tx Hold Time must be between 0 and 9,999 milliseconds.", ""},
    };
    for (const Case& c : cases) {
        FakeOperator localOp;
        UserEditor fresh(localOp);
        fresh.LoadUser(MakeUser({{F::UserId, "DAVE"}, {F::TxType, "CSQ"}}));
        fresh.SetText(U::NameEdit, "DAVE");
        fresh.SetText(U::TxHoldTimeEdit, c.holdTime);
        c.choose(fresh);
        const bool rxDcs = fresh.Control(U::RxDCSRadioButton).checked;
        fresh.OKButtonClick();
        if (c.refusal == nullptr) {
            EXPECT_EQ(fresh.Result(), ModalResult::OK) << c.what;
            EXPECT_TRUE(localOp.said.empty()) << c.what;
            EXPECT_EQ(fresh.GetUser().Field(F::RxCode), c.storedCode) << c.what;
            EXPECT_FALSE(fresh.GetUser().IsEmpty()) << c.what;
            continue;
        }
        EXPECT_NE(fresh.Result(), ModalResult::OK) << c.what;
        EXPECT_EQ(localOp.said, FakeOperator::Warned(c.refusal)) << c.what;
        // The dialog stays as the operator left it.
        EXPECT_EQ(fresh.Control(U::NameEdit).text, "DAVE") << c.what;
        EXPECT_EQ(fresh.Control(U::TxHoldTimeEdit).text, c.holdTime) << c.what;
        EXPECT_EQ(fresh.Control(U::RxDCSRadioButton).checked, rxDcs) << c.what;
        EXPECT_TRUE(fresh.Control(U::TxCSQRadioButton).checked) << c.what;
    }
}

TEST_F(UserEditorTest, CarrierOnlyStoresCsqAndLeavesTransmitUserDefinedEmpty) {
    for (const char* type : {"CSQ", ""}) {
        FakeOperator localOp;
        UserEditor fresh(localOp);
        fresh.LoadUser(MakeUser({{F::RxType, "CTCSS"},
                                 {F::RxCode, "67.0"},
                                 {F::TxType, type},
                                 {F::ToneInTail, "YES"}}));
        EXPECT_TRUE(fresh.Control(U::TxCSQRadioButton).checked);
        EXPECT_FALSE(fresh.Control(U::TxCTCSSRadioButton).checked);
        EXPECT_FALSE(fresh.Control(U::ToneInTailCheckBox).enabled);
        EXPECT_TRUE(fresh.Control(U::ToneInTailCheckBox).checked);
        fresh.OKButtonClick();
        const RepeaterUser out = fresh.GetUser();
        EXPECT_EQ(out.Field(F::TxType), "CSQ");
        EXPECT_EQ(out.Field(F::TxCode), "");
        EXPECT_EQ(out.Field(F::TxInvert), "N/A");
        EXPECT_EQ(out.Field(F::TxUserDefined), "");
        EXPECT_EQ(out.Field(F::ToneInTail), "YES");
    }
}

TEST_F(UserEditorTest, ReceiveReactionsSwitchTheDependentControls) {
    editor.LoadUser(MakeUser({{F::RxType, "DCS"}, {F::RxCode, "777"}, {F::RxUserDefined, "YES"}}));
    editor.Click(U::RxCTCSSRadioButton);
    EXPECT_FALSE(Enabled(U::RxDCSComboBox));
    EXPECT_FALSE(Enabled(U::RxCodeLabel));
    EXPECT_FALSE(Enabled(U::UserDefinedRXDCSCheckBox));
    EXPECT_FALSE(Checked(U::UserDefinedRXDCSCheckBox));
    EXPECT_FALSE(Enabled(U::UserDefinedRXDCS));
    EXPECT_EQ(editor.Control(U::UserDefinedRXDCS).text, "");
    EXPECT_TRUE(Enabled(U::RxCTCSSComboBox));

    editor.Click(U::RxDCSRadioButton);
    EXPECT_TRUE(Enabled(U::RxDCSComboBox));
    EXPECT_TRUE(Enabled(U::UserDefinedRXDCSCheckBox));
    EXPECT_FALSE(Enabled(U::RxFreqLabel));
    editor.Click(U::UserDefinedRXDCSCheckBox);
    EXPECT_TRUE(Enabled(U::UserDefinedRXDCS));
    EXPECT_FALSE(Enabled(U::RxDCSComboBox));
    editor.Click(U::UserDefinedRXDCSCheckBox);
    EXPECT_FALSE(Enabled(U::UserDefinedRXDCS));
    EXPECT_TRUE(Enabled(U::RxDCSComboBox));
}

TEST_F(UserEditorTest, TransmitReactionsPickTheFirstEntryOfTheChosenList) {
    editor.Click(U::TxDCSRadioButton);
    EXPECT_EQ(editor.Control(U::TxDCSComboBox).SelectedText(), "023");
    EXPECT_EQ(Selected(U::TxCTCSSComboBox), -1);
    EXPECT_TRUE(Enabled(U::UserDefinedTXDCSCheckBox));
    editor.Click(U::UserDefinedTXDCSCheckBox);
    editor.SetText(U::UserDefinedTXDCS, "12");

    editor.Click(U::TxCTCSSRadioButton);
    EXPECT_EQ(editor.Control(U::TxCTCSSComboBox).SelectedText(), "67.0");
    EXPECT_EQ(Selected(U::TxDCSComboBox), -1);
    EXPECT_FALSE(Checked(U::UserDefinedTXDCSCheckBox));
    EXPECT_EQ(editor.Control(U::UserDefinedTXDCS).text, "");
    EXPECT_TRUE(Enabled(U::ToneInTailCheckBox));
    editor.SelectEntry(U::TxCTCSSComboBox, 5);
    editor.Click(U::TxCTCSSRadioButton);  // already selected: the tone stays
    EXPECT_EQ(Selected(U::TxCTCSSComboBox), 5);

    editor.Click(U::ToneInTailCheckBox);
    editor.Click(U::TxCSQRadioButton);
    EXPECT_FALSE(Checked(U::ToneInTailCheckBox));
    EXPECT_FALSE(Enabled(U::ToneInTailCheckBox));
    EXPECT_FALSE(Enabled(U::TxCTCSSComboBox));
}

TEST_F(UserEditorTest, HoldTimeMustStayBelowTenThousand) {
    const std::pair<const char*, bool> cases[] = {
        {"9999", true}, {"10000", false}, {"99999", false}, {"", true}, {"0", true}};
    for (const auto& [text, accepted] : cases) {
        FakeOperator localOp;
        UserEditor fresh(localOp);
        fresh.LoadUser(MakeUser({{F::RxType, "CTCSS"}, {F::RxCode, "67.0"}}));
        fresh.SetText(U::TxHoldTimeEdit, text);
        fresh.OKButtonClick();
        EXPECT_EQ(fresh.Result() == ModalResult::OK, accepted) << text;
        if (accepted) {
            EXPECT_EQ(fresh.GetUser().Field(F::TxHoldTime), text);
            EXPECT_TRUE(localOp.said.empty());
        } else {
            EXPECT_EQ(
                localOp.said,
                FakeOperator::Warned("The Tx Hold Time must be between 0 and 9,999 milliseconds."));
        }
    }
}

TEST_F(UserEditorTest, KeyFiltersOfTheEdits) {
    struct Case {
        U edit;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {U::NameEdit, "abc", "ABC"},
        {U::NameEdit, "a b-c.d/", "AB-C.D"},
        {U::NameEdit, "abcdefghij", "ABCDEFGH"},
        {U::TxHoldTimeEdit, "1/2a345", "12345"},
        {U::UserDefinedRXDCS, "1892", "12"},
        {U::UserDefinedTXDCS, "7654", "765"},
    };
    editor.Click(U::RxDCSRadioButton);
    editor.Click(U::UserDefinedRXDCSCheckBox);
    editor.Click(U::TxDCSRadioButton);
    editor.Click(U::UserDefinedTXDCSCheckBox);
    for (const Case& c : cases) {
        editor.SetText(c.edit, "");
        for (char key : std::string(c.typed)) editor.TypeKey(c.edit, key);
        EXPECT_EQ(editor.Control(c.edit).text, c.shown) << c.typed;
    }
}

TEST_F(UserEditorTest, GetUserKeepsTheSlotAndDropsTheAirtime) {
    editor.LoadUser(MakeUser({{F::UserId, "OLD"},
                              {F::AirMinutes, "12"},
                              {F::AirSeconds, "30"},
                              {F::RxType, "CTCSS"},
                              {F::RxCode, "67.0"}}));
    editor.SetText(U::NameEdit, "new");
    const RepeaterUser out = Ok();
    EXPECT_EQ(out.Field(F::Slot), RepeaterUser::SlotText(4));
    EXPECT_EQ(out.Field(F::UserId), "NEW");
    EXPECT_EQ(out.Field(F::AirMinutes), "");
    EXPECT_EQ(out.Field(F::AirSeconds), "");
    EXPECT_EQ(out.Field(F::Courtesy), "NONE");
    EXPECT_EQ(out.Field(F::Active), "YES");
}

TEST_F(UserEditorTest, HiddenReceiveDcsCannotBeChosen) {
    editor.HideReceiveDcs();
    editor.RxCTCSSRadioButtonClick();
    for (U id : {U::RxDCSRadioButton, U::RxDCSComboBox, U::RxInvertedCheckBox, U::RxCodeLabel})
        EXPECT_FALSE(editor.Control(id).visible);
    EXPECT_TRUE(editor.Control(U::RxCTCSSRadioButton).visible);
    editor.Click(U::RxDCSRadioButton);
    EXPECT_TRUE(Checked(U::RxCTCSSRadioButton));
    editor.ShowReceiveDcs();
    EXPECT_TRUE(editor.Control(U::RxDCSRadioButton).visible);
}

TEST_F(UserEditorTest, EnterMovesTheFocusOnAndIsConsumed) {
    const KeyRouting enter = editor.FormKeyPress(kEnterKey);
    EXPECT_TRUE(enter.focusNext);
    EXPECT_FALSE(enter.passOn);
    const KeyRouting other = editor.FormKeyPress('a');
    EXPECT_FALSE(other.focusNext);
    EXPECT_TRUE(other.passOn);
}

}  // namespace
}  // namespace kvr
