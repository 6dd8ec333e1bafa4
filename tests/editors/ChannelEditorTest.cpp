#include <gtest/gtest.h>

#include "FakeOperator.h"
#include "editors/ChannelEditor.h"

namespace kvr {
namespace {

using C = ChannelControl;
using F = ChannelField;

class ChannelEditorTest : public ::testing::Test {
  protected:
    FakeOperator op;
    ChannelEditor editor{op};

    void Load(const RepeaterChannel& channel, const std::string& model) {
        editor.SetCaption("Edit Channel");
        editor.LoadChannel(channel, model);
        editor.FormShow();
    }
    void LoadEmpty(const std::string& model) { Load(RepeaterChannel{}, model); }

    // Types a text into an overtype edit from its start ("." is skipped by the entry).
    void Overtype(C edit, const std::string& text) {
        editor.SetCaret(edit, 0);
        for (char key : text)
            if (key != '.') editor.TypeKey(edit, key);
    }

    // Enter as the dialog delivers it: the form moves the focus on (the focus
    // leaving the transmit edit reports its exit), then the focused control sees the key.
    void PressEnterIn(C focused) {
        const KeyRouting routing = editor.FormKeyPress(kEnterKey);
        ASSERT_TRUE(routing.focusNext);
        if (focused == C::TxFreqEdit) editor.TxFreqEditExit();
        ASSERT_TRUE(routing.passOn);
        editor.TypeKey(focused, kEnterKey);
    }

    // OK clicked with the mouse while the transmit edit has the focus.
    void ClickOkFromTransmitEdit() {
        editor.TxFreqEditExit();
        editor.OKButtonClick();
    }
};

TEST_F(ChannelEditorTest, EmptyChannelShowsDefaultsAndOkStoresThem) {
    LoadEmpty("KVR-A1");
    editor.OKButtonClick();
    EXPECT_EQ(editor.Result(), ModalResult::OK);
    EXPECT_TRUE(op.said.empty());
    const RepeaterChannel ch = editor.GetChannel();
    const std::pair<F, const char*> expected[] = {
        {F::Name, ""},
        {F::RxFreq, "450.000000"},
        {F::TxFreq, "450.000000"},
        {F::Spacing, "12.5 kHz"},
        {F::TxPower, "100"},
        {F::BroadcastId, ""},
        {F::MorseRate, "20"},
        {F::BroadcastInterval, "15"},
        {F::RemoteCode, "4826"},
        {F::TxTimeout, "240"},
        {F::CsqRepeat, "NO"},
        {F::FanMode, "TX ONLY"},
        {F::CosMode, "CSQ"},
        {F::BroadcastMode, "BC_ACTIVE"},
        {F::CourtesyDelay, "0"},
        {F::PreEmphasis, "OFF"},
    };
    for (const auto& [field, text] : expected)
        EXPECT_EQ(ch.Field(field), text) << "field " << static_cast<int>(field);
}

TEST_F(ChannelEditorTest, LoadedWordsSelectTheirButtonsAndOtherWordsTheAlternative) {
    struct Case {
        F field;
        const char* text;
        C control;
        bool checked;
    };
    const Case cases[] = {
        {F::Spacing, "25.0 kHz", C::KHz250RadioButton, true},
        {F::Spacing, "", C::KHz125RadioButton, true},
        {F::Spacing, "25 kHz", C::KHz125RadioButton, true},
        {F::FanMode, "CONT", C::FanOpContinuosButton, true},
        {F::FanMode, "cont", C::FanOpTxOnlyButton, true},
        {F::CosMode, "VALID", C::COSSettingsValidSignalButton, true},
        {F::CosMode, "", C::COSSettingsCarrierButton, true},
        {F::CsqRepeat, "YES", C::CSQ_SquelchRepeat, true},
        {F::CsqRepeat, "Y", C::CSQ_SquelchRepeat, false},
        {F::PreEmphasis, "ON", C::TxPreEmphasis, true},
        {F::BroadcastMode, "BC_ALWAYS", C::ActivityBroadcast, true},
        {F::BroadcastMode, "BC_ACTIVE", C::ActivityBroadcast, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakeOperator localOp;
        ChannelEditor fresh(localOp);
        RepeaterChannel ch;
        ch.SetField(c.field, c.text);
        fresh.LoadChannel(ch, "KVR-AB");
        EXPECT_EQ(fresh.Control(c.control).checked, c.checked);
    }
}

TEST_F(ChannelEditorTest, CaptionIsTheModelsDisplayNameOrStaysTheCallers) {
    const std::pair<const char*, const char*> cases[] = {{"KVR-B0", "KVR-B1"},
                                                         {"KVR-AM", "KVR-AM"},
                                                         {"", "Edit Channel"},
                                                         {"KVR-B1", "Edit Channel"}};
    for (const auto& [model, caption] : cases) {
        FakeOperator localOp;
        ChannelEditor fresh(localOp);
        fresh.SetCaption("Edit Channel");
        fresh.LoadChannel(RepeaterChannel{}, model);
        EXPECT_EQ(fresh.Caption(), caption) << model;
    }
}

// Each case changes some edits of a default KVR-A1 channel and presses OK once.
TEST_F(ChannelEditorTest, OkReportsOnlyTheFirstFailingCheckAndStoresTextsAsTyped) {
    struct Case {
        std::vector<std::pair<C, std::string>> edits;
        const char* message;  // nullptr: accepted
    };
    const char* interval = "The broadcast interval must be between 0 and 255 minutes.";
    const char* morse = "The morse code rate must be between 10 and 25 WPM.";
    const char* power = "The RF Power Level must be between 0 and 995.";
    const char* courtesy = "The Courtesy Tone Delay must be between 0 and 65535 ms.";
    const char* reserved =
        "The remote code '7319' is reserved for remote rebooting.  Please choose another remote "
        "access code.";
    const char* uhf = "The Rx and Tx frequencies must be between 400 and 470 MHz.";
    const Case cases[] = {
        {{{C::IntervalEdit, "255"}}, nullptr},
        // The image keeps one byte: 256 would be saved as 0, 999 as 231.
        {{{C::IntervalEdit, "256"}}, interval},
        {{{C::IntervalEdit, "999"}}, interval},
        {{{C::IntervalEdit, "1000"}}, interval},
        {{{C::IntervalEdit, "99999999999"}}, interval},
        {{{C::IntervalEdit, "99999999999999999999999"}}, interval},
        {{{C::IntervalEdit, "1/"}}, nullptr},
        {{{C::IntervalEdit, ""},
          {C::TxRFPowerEdit, ""},
          {C::TxTimeoutEdit, ""},
          {C::CourtesyToneDelayEdit, ""}},
         nullptr},
        {{{C::MorseCodeRate, "9"}}, morse},
        {{{C::MorseCodeRate, "26"}}, morse},
        {{{C::MorseCodeRate, ""}}, morse},
        {{{C::MorseCodeRate, "10"}}, nullptr},
        {{{C::MorseCodeRate, "25"}}, nullptr},
        {{{C::RxFreqEdit, "399.999999"}}, uhf},
        {{{C::TxFreqEdit, "470.000001"}}, uhf},
        {{{C::TxRFPowerEdit, "995"}}, nullptr},
        {{{C::TxRFPowerEdit, "996"}}, power},
        {{{C::TxTimeoutEdit, "999"}}, nullptr},
        {{{C::TxTimeoutEdit, "/99"}}, nullptr},
        {{{C::CourtesyToneDelayEdit, "65535"}}, nullptr},
        {{{C::CourtesyToneDelayEdit, "65536"}}, courtesy},
        {{{C::RemoteCodeEdit, "7319"}}, reserved},
        {{{C::RemoteCodeEdit, "12/4"}}, nullptr},
        {{{C::IntervalEdit, "1000"}, {C::TxRFPowerEdit, "996"}}, interval},
        {{{C::TxRFPowerEdit, "996"}, {C::RemoteCodeEdit, "7319"}}, power},
    };
    for (const Case& c : cases) {
        FakeOperator localOp;
        ChannelEditor fresh(localOp);
        fresh.LoadChannel(RepeaterChannel{}, "KVR-A1");
        std::string trace;
        for (const auto& [control, text] : c.edits) {
            trace += text + " ";
            if (fresh.Control(control).readOnly) {
                fresh.SetCaret(control, 0);
                for (char key : text)
                    if (key != '.') fresh.TypeKey(control, key);
            } else {
                fresh.SetText(control, text);
            }
        }
        SCOPED_TRACE(trace);
        fresh.OKButtonClick();
        if (c.message) {
            EXPECT_EQ(localOp.said, FakeOperator::Warned(c.message));
            EXPECT_EQ(fresh.Result(), ModalResult::None);
            continue;
        }
        EXPECT_TRUE(localOp.said.empty());
        EXPECT_EQ(fresh.Result(), ModalResult::OK);
        const std::pair<C, F> stored[] = {{C::IntervalEdit, F::BroadcastInterval},
                                          {C::MorseCodeRate, F::MorseRate},
                                          {C::TxRFPowerEdit, F::TxPower},
                                          {C::TxTimeoutEdit, F::TxTimeout},
                                          {C::CourtesyToneDelayEdit, F::CourtesyDelay},
                                          {C::RemoteCodeEdit, F::RemoteCode}};
        for (const auto& [control, field] : stored)
            EXPECT_EQ(fresh.GetChannel().Field(field), fresh.Control(control).text);
    }
}

TEST_F(ChannelEditorTest, LoadedTimeoutBeyondTheEditsLengthIsRefused) {
    RepeaterChannel ch;
    ch.SetField(F::TxTimeout, "1000");
    Load(ch, "KVR-A1");
    editor.OKButtonClick();
    EXPECT_EQ(op.said, FakeOperator::Warned("The Tx Timeout must be between 0 and 999 seconds."));
    EXPECT_EQ(editor.Result(), ModalResult::None);
}

TEST_F(ChannelEditorTest, FieldsTheDialogDoesNotOwnComeBackUnchanged) {
    RepeaterChannel ch;
    ch.Reset(3);
    const F notOwned[] = {F::DcsDecode,   F::CtcssDecode,   F::RxUserDcs,    F::TxUserDcs,
                          F::UserDcsSlot, F::RxUserDcsCode, F::TxUserDcsCode};
    for (F field : notOwned) ch.SetField(field, "kept " + std::to_string(static_cast<int>(field)));
    RepeaterUser user = ch.User(5);
    user.SetField(UserField::RxCode, "023");
    user.SetField(UserField::AirMinutes, "12");
    ch.SetUser(5, user);
    Load(ch, "KVR-A1");
    editor.OKButtonClick();
    ASSERT_EQ(editor.Result(), ModalResult::OK);
    const RepeaterChannel out = editor.GetChannel();
    for (F field : notOwned) EXPECT_EQ(out.Field(field), ch.Field(field));
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot)
        EXPECT_EQ(out.User(slot), ch.User(slot)) << slot;
}

TEST_F(ChannelEditorTest, KeyFiltersAndUpperCaseOfThePlainEdits) {
    struct Case {
        C edit;
        std::string typed;
        const char* shown;
    };
    const Case cases[] = {
        {C::NameEdit, "rpt 1-a/", "RPT 1A/"},
        {C::NameEdit, "abcdefghijklmnopqrs", "ABCDEFGHIJKLMNOP"},
        {C::BroadcastIDEdit, "w1aw x/9", "W1AWX/9"},
        {C::IntervalEdit, "1a2 /3", "12/3"},
        {C::MorseCodeRate, "123", "12"},
        {C::TxRFPowerEdit, "-50", "50"},
        {C::CourtesyToneDelayEdit, "1234567", "12345"},
    };
    LoadEmpty("KVR-A1");
    for (const Case& c : cases) {
        editor.SetText(c.edit, "");
        for (char key : c.typed) editor.TypeKey(c.edit, key);
        EXPECT_EQ(editor.Control(c.edit).text, c.shown) << c.typed;
    }
    editor.SetText(C::NameEdit, "abc");
    editor.SetCaret(C::NameEdit, 3);
    editor.TypeKey(C::NameEdit, kBackspaceKey);
    EXPECT_EQ(editor.Control(C::NameEdit).text, "AB");
    EXPECT_FALSE(editor.DigitEditKeyPress('.'));
    EXPECT_TRUE(editor.NameEditKeyPress(' '));
    EXPECT_FALSE(editor.BroadcastIDEditKeyPress(' '));
}

TEST_F(ChannelEditorTest, RemoteCodeIsOvertypedOnlyThroughItsKeyHandler) {
    LoadEmpty("KVR-A1");
    editor.SetText(C::RemoteCodeEdit, "1111");
    EXPECT_EQ(editor.Control(C::RemoteCodeEdit).text, "4826");
    editor.SetCaret(C::RemoteCodeEdit, 4);
    editor.TypeKey(C::RemoteCodeEdit, '1');
    EXPECT_EQ(editor.Control(C::RemoteCodeEdit).text, "4826");
    editor.SetCaret(C::RemoteCodeEdit, 0);
    editor.TypeKey(C::RemoteCodeEdit, '1');
    EXPECT_EQ(editor.Control(C::RemoteCodeEdit).text, "1826");
    EXPECT_EQ(editor.Control(C::RemoteCodeEdit).caret, 1);
}

TEST_F(ChannelEditorTest, SplinterQuestionOnOkReplacesTheTextOnlyWhenAnsweredOk) {
    struct Case {
        C edit;
        const char* typed;
        WarningAnswer answer;
        const char* shownAfter;
        const char* questionStart;
    };
    const Case cases[] = {
        {C::TxFreqEdit, "146.521000", WarningAnswer::OK, "146.520993", "question: The transmitter"},
        {C::TxFreqEdit, "146.521000", WarningAnswer::Cancel, "146.521000",
         "question: The transmitter"},
        {C::RxFreqEdit, "146.521000", WarningAnswer::OK, "146.520996", "question: The receiver"},
        {C::TxFreqEdit, "146.005000", WarningAnswer::OK, "146.005012", "question: The transmitter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FakeOperator localOp;
        ChannelEditor fresh(localOp);
        fresh.LoadChannel(RepeaterChannel{}, "KVR-B0");
        fresh.SetCaret(c.edit, 0);
        for (char key : std::string(c.typed))
            if (key != '.') fresh.TypeKey(c.edit, key);
        localOp.answers.push_back(c.answer);
        fresh.OKButtonClick();
        EXPECT_EQ(fresh.Result(), ModalResult::None);
        ASSERT_EQ(localOp.said.size(), 2u);
        EXPECT_EQ(localOp.said[1].rfind(c.questionStart, 0), 0u);
        EXPECT_EQ(fresh.Control(c.edit).text, c.shownAfter);
        if (c.answer != WarningAnswer::OK) continue;
        // The second OK checks the splinter text, which the synthesizer makes exactly.
        localOp.said.clear();
        fresh.OKButtonClick();
        EXPECT_TRUE(localOp.said.empty());
        EXPECT_EQ(fresh.Result(), ModalResult::OK);
        EXPECT_EQ(fresh.GetChannel().Field(c.edit == C::TxFreqEdit ? F::TxFreq : F::RxFreq),
                  c.shownAfter);
    }
}

// Typed, offered, and taken by the next OK without a further question, where a
// second search would have offered yet another frequency or a range message would
// have refused the offer.
TEST_F(ChannelEditorTest, AcceptedSplinterOfferIsStoredOnTheNextOkWithoutAnotherQuestion) {
    struct Case {
        const char* model;
        C edit;
        const char* typed;
        const char* offered;
    };
    const Case cases[] = {
        {"KVR-A1", C::RxFreqEdit, "462.179995", "462.180000"},  // was 462.180096, then ...149
        {"KVR-A1", C::RxFreqEdit, "469.999999", "470.000000"},  // was 470.000137, out of range
        {"KVR-A2", C::RxFreqEdit, "450.000001", "450.000000"},  // was 449.999941, out of range
        {"KVR-B0", C::TxFreqEdit, "171.393501", "171.393444"},  // was 171.393557, then ...562
        {"KVR-B0", C::TxFreqEdit, "146.521000", "146.520993"},  // the search's own answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.typed);
        FakeOperator localOp;
        ChannelEditor fresh(localOp);
        fresh.LoadChannel(RepeaterChannel{}, c.model);
        fresh.SetCaret(c.edit, 0);
        for (char key : std::string(c.typed))
            if (key != '.') fresh.TypeKey(c.edit, key);
        localOp.answers.push_back(WarningAnswer::OK);
        fresh.OKButtonClick();
        ASSERT_EQ(localOp.said.size(), 2u);
        EXPECT_NE(localOp.said[1].find(std::string(", ") + c.typed + ", is not a standard"),
                  std::string::npos);
        EXPECT_NE(localOp.said[1].find(std::string("possible is ") + c.offered + ".  Would"),
                  std::string::npos);
        EXPECT_EQ(fresh.Control(c.edit).text, c.offered);

        localOp.said.clear();
        fresh.OKButtonClick();
        EXPECT_TRUE(localOp.said.empty());
        EXPECT_EQ(fresh.Result(), ModalResult::OK);
        EXPECT_EQ(fresh.GetChannel().Field(c.edit == C::TxFreqEdit ? F::TxFreq : F::RxFreq),
                  c.offered);
    }
}

TEST_F(ChannelEditorTest,
       EnterInTheTransmitEditEndsWithTheEnterRuleAndLeavingByMouseWithTheExitRule) {
    LoadEmpty("KVR-A1");
    Overtype(C::TxFreqEdit, "430.000000");
    PressEnterIn(C::TxFreqEdit);
    EXPECT_TRUE(editor.Control(C::KHz125RadioButton).checked);
    EXPECT_FALSE(editor.Control(C::KHz250RadioButton).checked);

    editor.TxFreqEditExit();
    EXPECT_TRUE(editor.Control(C::KHz250RadioButton).checked);
    EXPECT_FALSE(editor.Control(C::KHz125RadioButton).checked);
}

TEST_F(ChannelEditorTest, Stored25KHzStaysSelectedButLockedAtShowOutsideTheWideBandSlots) {
    RepeaterChannel ch;
    ch.SetField(F::TxFreq, "455.000000");
    ch.SetField(F::Spacing, "25.0 kHz");
    Load(ch, "KVR-A1");
    EXPECT_FALSE(editor.Control(C::KHz250RadioButton).enabled);
    EXPECT_TRUE(editor.Control(C::KHz250RadioButton).checked);
    EXPECT_TRUE(editor.Control(C::KHz125RadioButton).enabled);

    editor.Click(C::KHz250RadioButton);  // disabled: no effect
    editor.Click(C::KHz125RadioButton);
    EXPECT_TRUE(editor.Control(C::KHz125RadioButton).checked);
    editor.Click(C::KHz250RadioButton);
    EXPECT_TRUE(editor.Control(C::KHz125RadioButton).checked);

    Overtype(C::TxFreqEdit, "465.000000");
    PressEnterIn(C::TxFreqEdit);
    EXPECT_TRUE(editor.Control(C::KHz250RadioButton).enabled);
    EXPECT_TRUE(editor.Control(C::KHz250RadioButton).checked);
}

TEST_F(ChannelEditorTest, VhfOkClickedFromTheTransmitEditStoresTheExitRulesWideSpacing) {
    RepeaterChannel ch;
    ch.SetField(F::TxFreq, "146.520000");
    ch.SetField(F::RxFreq, "146.520000");
    Load(ch, "KVR-B0");
    EXPECT_TRUE(editor.Control(C::KHz125RadioButton).checked);
    ClickOkFromTransmitEdit();
    ASSERT_EQ(editor.Result(), ModalResult::OK);
    EXPECT_EQ(editor.GetChannel().Field(F::Spacing), "25.0 kHz");
}

TEST_F(ChannelEditorTest, FrequencyThatIsNotANumberIsAnErrorButCanBeOvertyped) {
    LoadEmpty("KVR-A1");
    editor.SetCaret(C::TxFreqEdit, 0);
    editor.TypeKey(C::TxFreqEdit, '/');
    EXPECT_EQ(editor.Control(C::TxFreqEdit).text, "/50.000000");
    EXPECT_TRUE(op.said.empty());

    editor.TxFreqEditExit();
    ASSERT_EQ(op.said.size(), 1u);
    EXPECT_EQ(op.said[0].rfind("error: ", 0), 0u);
    op.said.clear();
    editor.OKButtonClick();
    EXPECT_EQ(op.said.size(), 1u);
    EXPECT_EQ(editor.Result(), ModalResult::None);

    op.said.clear();
    editor.SetCaret(C::TxFreqEdit, 0);
    editor.TypeKey(C::TxFreqEdit, '4');
    editor.OKButtonClick();
    EXPECT_TRUE(op.said.empty());
    EXPECT_EQ(editor.Result(), ModalResult::OK);
    EXPECT_EQ(editor.GetChannel().Field(F::TxFreq), "450.000000");
}

TEST_F(ChannelEditorTest, CancelAndCloseBoxEndWithCancel) {
    LoadEmpty("KVR-A1");
    editor.cancelButtonClick();
    EXPECT_EQ(editor.Result(), ModalResult::Cancel);
    FakeOperator localOp;
    ChannelEditor other(localOp);
    other.CloseBox();
    EXPECT_EQ(other.Result(), ModalResult::Cancel);
}

}  // namespace
}  // namespace kvr
