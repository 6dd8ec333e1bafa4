/*
 * Drives ChannelEditor without a real dialog: a FakeOperator records every message as a string in
 * said and answers questions from its answers queue. The calls follow the dialog's order.
 * SetCaption and LoadChannel fill the edits for a model, Opened applies the rules for showing the
 * dialog, SetField stands for typing and LeaveTransmitFrequency for focus leaving the transmit
 * edit. Finish is OK: it either stores the texts, read back through GetChannel with Result OK, or
 * warns and keeps Result at None so the dialog stays open. Most cases build a fresh editor and
 * operator so no message or answer carries over.
 */
#include <gtest/gtest.h>

#include "FakeOperator.h"
#include "editors/ChannelEditor.h"

namespace kvr {
namespace {

using F = ChannelField;

// The two spacing texts that Field(Spacing) reports.
constexpr const char* kNarrow = "12.5 kHz";
constexpr const char* kWide = "25.0 kHz";

class ChannelEditorTest : public ::testing::Test {
  protected:
    // Must stay declared above editor: members are built in declaration order, and the editor is
    // handed this operator at construction.
    FakeOperator op;
    ChannelEditor editor{op};

    // The caption is set before loading because LoadChannel may replace it with the model's
    // display name, as the caption test shows.
    void Load(const RepeaterChannel& channel, const std::string& model) {
        editor.SetCaption("Edit Channel");
        editor.LoadChannel(channel, model);
        editor.Opened();
    }
    void LoadEmpty(const std::string& model) { Load(RepeaterChannel{}, model); }

    // Enter as the dialog delivers it in the transmit edit: the focus moves on
    // (the exit rule), then the Enter rule.
    void PressEnterInTransmitEdit() {
        // One call stands for both steps; at 430 MHz on KVR-A1 it selects 12.5 kHz where leaving
        // by mouse selects 25.0 kHz.
        editor.LeaveTransmitFrequency(kvr::TransmitLeave::ByEnterOrTab);
    }

    // OK clicked with the mouse while the transmit edit has the focus.
    void ClickOkFromTransmitEdit() {
        // Leaving first means the exit rule has already changed the spacing when OK's checks run.
        editor.LeaveTransmitFrequency(kvr::TransmitLeave::Elsewhere);
        editor.Finish();
    }
};

// On a UHF model an empty channel opens at 450 MHz both ways, and an unchanged OK raises no
// message.
TEST_F(ChannelEditorTest, EmptyChannelShowsDefaultsAndOkStoresThem) {
    LoadEmpty("KVR-A1");
    editor.Finish();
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
    // The field's number is printed so a failure names the field.
    for (const auto& [field, text] : expected)
        EXPECT_EQ(ch.Field(field), text) << "field " << static_cast<int>(field);
}

// Only an exact, case-sensitive word selects its choice; anything else, including empty text, "25
// kHz" or lower case, shows the other choice, e.g. "cont" shows "TX ONLY".
TEST_F(ChannelEditorTest, LoadedWordsSelectTheirChoiceAndOtherWordsTheAlternative) {
    struct Case {
        F field;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {F::Spacing, "25.0 kHz", kWide},
        {F::Spacing, "", kNarrow},
        {F::Spacing, "25 kHz", kNarrow},
        {F::FanMode, "CONT", "CONT"},
        {F::FanMode, "cont", "TX ONLY"},
        {F::CosMode, "VALID", "VALID"},
        {F::CosMode, "", "CSQ"},
        {F::CsqRepeat, "YES", "YES"},
        {F::CsqRepeat, "Y", "NO"},
        {F::PreEmphasis, "ON", "ON"},
        {F::BroadcastMode, "BC_ALWAYS", "BC_ALWAYS"},
        {F::BroadcastMode, "BC_ACTIVE", "BC_ACTIVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakeOperator localOp;
        ChannelEditor fresh(localOp);
        RepeaterChannel ch;
        ch.SetField(c.field, c.text);
        // Opened is not called, so only the mapping done at load is tested.
        fresh.LoadChannel(ch, "KVR-AB");
        EXPECT_EQ(fresh.Field(c.field), c.shown);
    }
}

TEST_F(ChannelEditorTest, CaptionIsTheModelsDisplayNameOrStaysTheCallers) {
    // KVR-B0 is shown as KVR-B1 and KVR-AM keeps its name, while an empty model and KVR-B1 itself
    // leave the caller's caption.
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
        std::vector<std::pair<F, std::string>> edits;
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
    // OK stops at the first failing check in a fixed order: interval 1000 with power 996 reports
    // only the interval, power 996 with remote 7319 only the power. Texts such as "1/", "/99" and
    // "12/4" pass and are stored as typed. Empty numeric edits pass, except the morse rate. Even a
    // 23-digit interval gets the range message.
    const Case cases[] = {
        {{{F::BroadcastInterval, "255"}}, nullptr},
        // The image keeps one byte: 256 would be saved as 0, 999 as 231.
        {{{F::BroadcastInterval, "256"}}, interval},
        {{{F::BroadcastInterval, "999"}}, interval},
        {{{F::BroadcastInterval, "1000"}}, interval},
        {{{F::BroadcastInterval, "99999999999"}}, interval},
        {{{F::BroadcastInterval, "99999999999999999999999"}}, interval},
        {{{F::BroadcastInterval, "1/"}}, nullptr},
        {{{F::BroadcastInterval, ""}, {F::TxPower, ""}, {F::TxTimeout, ""}, {F::CourtesyDelay, ""}},
         nullptr},
        {{{F::MorseRate, "9"}}, morse},
        {{{F::MorseRate, "26"}}, morse},
        {{{F::MorseRate, ""}}, morse},
        {{{F::MorseRate, "10"}}, nullptr},
        {{{F::MorseRate, "25"}}, nullptr},
        {{{F::RxFreq, "399.999999"}}, uhf},
        {{{F::TxFreq, "470.000001"}}, uhf},
        {{{F::TxPower, "995"}}, nullptr},
        {{{F::TxPower, "996"}}, power},
        {{{F::TxTimeout, "999"}}, nullptr},
        {{{F::TxTimeout, "/99"}}, nullptr},
        {{{F::CourtesyDelay, "65535"}}, nullptr},
        {{{F::CourtesyDelay, "65536"}}, courtesy},
        {{{F::RemoteCode, "7319"}}, reserved},
        {{{F::RemoteCode, "12/4"}}, nullptr},
        {{{F::BroadcastInterval, "1000"}, {F::TxPower, "996"}}, interval},
        {{{F::TxPower, "996"}, {F::RemoteCode, "7319"}}, power},
    };
    for (const Case& c : cases) {
        FakeOperator localOp;
        ChannelEditor fresh(localOp);
        fresh.LoadChannel(RepeaterChannel{}, "KVR-A1");
        std::string trace;
        for (const auto& [field, text] : c.edits) {
            // Collects the typed texts so a failure names its case.
            trace += text + " ";
            fresh.SetField(field, text);
        }
        SCOPED_TRACE(trace);
        fresh.Finish();
        if (c.message) {
            // Warned builds the one expected entry, so exactly one warning and nothing else may be
            // said.
            EXPECT_EQ(localOp.said, FakeOperator::Warned(c.message));
            EXPECT_EQ(fresh.Result(), ModalResult::None);
            continue;
        }
        EXPECT_TRUE(localOp.said.empty());
        EXPECT_EQ(fresh.Result(), ModalResult::OK);
        // Accepted texts must come back exactly as typed.
        for (const auto& [field, text] : c.edits) EXPECT_EQ(fresh.GetChannel().Field(field), text);
    }
}

// A stored 1000 is longer than the edit takes, so OK refuses it with the 0 to 999 message.
TEST_F(ChannelEditorTest, LoadedTimeoutBeyondTheEditsLengthIsRefused) {
    RepeaterChannel ch;
    ch.SetField(F::TxTimeout, "1000");
    Load(ch, "KVR-A1");
    editor.Finish();
    EXPECT_EQ(op.said, FakeOperator::Warned("The Tx Timeout must be between 0 and 999 seconds."));
    EXPECT_EQ(editor.Result(), ModalResult::None);
}

// Decode settings, user DCS fields and all user slots are not shown in the dialog, so OK must
// return them as loaded.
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
    editor.Finish();
    ASSERT_EQ(editor.Result(), ModalResult::OK);
    const RepeaterChannel out = editor.GetChannel();
    for (F field : notOwned) EXPECT_EQ(out.Field(field), ch.Field(field));
    // Compares every slot, including slot 5 with its changed code and air minutes.
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot)
        EXPECT_EQ(out.User(slot), ch.User(slot)) << slot;
}

// On KVR-B0 a frequency the synthesizer cannot make exactly leads to a question as the second
// message; OK replaces the edit with the offer, e.g. 146.521000 becomes 146.520993, and Cancel
// keeps the typed text.
TEST_F(ChannelEditorTest, SplinterQuestionOnOkReplacesTheTextOnlyWhenAnsweredOk) {
    struct Case {
        F edit;
        const char* typed;
        WarningAnswer answer;
        const char* shownAfter;
        const char* questionStart;
    };
    const Case cases[] = {
        {F::TxFreq, "146.521000", WarningAnswer::OK, "146.520993", "question: The transmitter"},
        {F::TxFreq, "146.521000", WarningAnswer::Cancel, "146.521000", "question: The transmitter"},
        {F::RxFreq, "146.521000", WarningAnswer::OK, "146.520996", "question: The receiver"},
        {F::TxFreq, "146.005000", WarningAnswer::OK, "146.005012", "question: The transmitter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FakeOperator localOp;
        ChannelEditor fresh(localOp);
        fresh.LoadChannel(RepeaterChannel{}, "KVR-B0");
        fresh.SetField(c.edit, c.typed);
        localOp.answers.push_back(c.answer);
        fresh.Finish();
        // With either answer, this first OK only asks, so the dialog stays open.
        EXPECT_EQ(fresh.Result(), ModalResult::None);
        ASSERT_EQ(localOp.said.size(), 2u);
        EXPECT_EQ(localOp.said[1].rfind(c.questionStart, 0), 0u);
        EXPECT_EQ(fresh.Field(c.edit), c.shownAfter);
        if (c.answer != WarningAnswer::OK) continue;
        // The second OK checks the splinter text, which the synthesizer makes exactly.
        localOp.said.clear();
        fresh.Finish();
        EXPECT_TRUE(localOp.said.empty());
        EXPECT_EQ(fresh.Result(), ModalResult::OK);
        EXPECT_EQ(fresh.GetChannel().Field(c.edit), c.shownAfter);
    }
}

// Typed, offered, and taken by the next OK without a further question, where a
// second search would have offered yet another frequency or a range message would
// have refused the offer.
TEST_F(ChannelEditorTest, AcceptedSplinterOfferIsStoredOnTheNextOkWithoutAnotherQuestion) {
    struct Case {
        const char* model;
        F edit;
        const char* typed;
        const char* offered;
    };
    // Each typed value lies a few hertz from a frequency the synthesizer makes; the question must
    // quote both the typed and the offered text.
    const Case cases[] = {
        {"KVR-A1", F::RxFreq, "462.179995", "462.180000"},  // was 462.180096, then ...149
        {"KVR-A1", F::RxFreq, "469.999999", "470.000000"},  // was 470.000137, out of range
        {"KVR-A2", F::RxFreq, "450.000001", "450.000000"},  // was 449.999941, out of range
        {"KVR-B0", F::TxFreq, "171.393501", "171.393444"},  // was 171.393557, then ...562
        {"KVR-B0", F::TxFreq, "146.521000", "146.520993"},  // the search's own answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.typed);
        FakeOperator localOp;
        ChannelEditor fresh(localOp);
        fresh.LoadChannel(RepeaterChannel{}, c.model);
        fresh.SetField(c.edit, c.typed);
        localOp.answers.push_back(WarningAnswer::OK);
        fresh.Finish();
        ASSERT_EQ(localOp.said.size(), 2u);
        EXPECT_NE(localOp.said[1].find(std::string(", ") + c.typed + ", is not a standard"),
                  std::string::npos);
        EXPECT_NE(localOp.said[1].find(std::string("possible is ") + c.offered + ".  Would"),
                  std::string::npos);
        EXPECT_EQ(fresh.Field(c.edit), c.offered);

        localOp.said.clear();
        // The second OK must store the offer without asking again, even at a band edge such as
        // 470.000000 or 450.000000.
        fresh.Finish();
        EXPECT_TRUE(localOp.said.empty());
        EXPECT_EQ(fresh.Result(), ModalResult::OK);
        EXPECT_EQ(fresh.GetChannel().Field(c.edit), c.offered);
    }
}

// At 430 MHz on KVR-A1, Enter selects 12.5 kHz, and leaving by mouse afterwards selects 25.0 kHz.
TEST_F(ChannelEditorTest,
       EnterInTheTransmitEditEndsWithTheEnterRuleAndLeavingByMouseWithTheExitRule) {
    LoadEmpty("KVR-A1");
    editor.SetField(F::TxFreq, "430.000000");
    PressEnterInTransmitEdit();
    EXPECT_EQ(editor.Field(F::Spacing), kNarrow);

    editor.LeaveTransmitFrequency(kvr::TransmitLeave::Elsewhere);
    EXPECT_EQ(editor.Field(F::Spacing), kWide);
}

// At 455 MHz on KVR-A1, 25.0 kHz is locked when the dialog is shown, yet a stored 25.0 kHz stays
// selected. Once 12.5 kHz is picked, 25.0 kHz cannot be chosen again until Enter at 465 MHz
// unlocks it and selects it.
TEST_F(ChannelEditorTest, Stored25KHzStaysSelectedButLockedAtShowOutsideTheWideBandSlots) {
    RepeaterChannel ch;
    ch.SetField(F::TxFreq, "455.000000");
    ch.SetField(F::Spacing, "25.0 kHz");
    Load(ch, "KVR-A1");
    EXPECT_FALSE(editor.Wide250Enabled());
    EXPECT_EQ(editor.Field(F::Spacing), kWide);

    editor.SetField(F::Spacing, kNarrow);
    EXPECT_EQ(editor.Field(F::Spacing), kNarrow);
    editor.SetField(F::Spacing, kWide);  // not offered: no effect
    EXPECT_EQ(editor.Field(F::Spacing), kNarrow);

    editor.SetField(F::TxFreq, "465.000000");
    PressEnterInTransmitEdit();
    EXPECT_TRUE(editor.Wide250Enabled());
    EXPECT_EQ(editor.Field(F::Spacing), kWide);
}

// Leaving the VHF transmit edit selects 25.0 kHz, so OK by mouse stores it although 12.5 kHz was
// shown.
TEST_F(ChannelEditorTest, VhfOkClickedFromTheTransmitEditStoresTheExitRulesWideSpacing) {
    RepeaterChannel ch;
    ch.SetField(F::TxFreq, "146.520000");
    ch.SetField(F::RxFreq, "146.520000");
    Load(ch, "KVR-B0");
    EXPECT_EQ(editor.Field(F::Spacing), kNarrow);
    ClickOkFromTransmitEdit();
    ASSERT_EQ(editor.Result(), ModalResult::OK);
    EXPECT_EQ(editor.GetChannel().Field(F::Spacing), "25.0 kHz");
}

// A non-number is reported only when the edit is left, as an "error: " message; OK then says one
// message and stays open, and overtyping a valid frequency lets OK succeed.
TEST_F(ChannelEditorTest, FrequencyThatIsNotANumberIsAnErrorButCanBeOvertyped) {
    LoadEmpty("KVR-A1");
    editor.SetField(F::TxFreq, "/50.000000");
    EXPECT_TRUE(op.said.empty());

    editor.LeaveTransmitFrequency(kvr::TransmitLeave::Elsewhere);
    ASSERT_EQ(op.said.size(), 1u);
    EXPECT_EQ(op.said[0].rfind("error: ", 0), 0u);
    op.said.clear();
    editor.Finish();
    EXPECT_EQ(op.said.size(), 1u);
    EXPECT_EQ(editor.Result(), ModalResult::None);

    op.said.clear();
    editor.SetField(F::TxFreq, "450.000000");
    editor.Finish();
    EXPECT_TRUE(op.said.empty());
    EXPECT_EQ(editor.Result(), ModalResult::OK);
    EXPECT_EQ(editor.GetChannel().Field(F::TxFreq), "450.000000");
}

TEST_F(ChannelEditorTest, CancelAndCloseBoxEndWithCancel) {
    LoadEmpty("KVR-A1");
    editor.Cancel();
    EXPECT_EQ(editor.Result(), ModalResult::Cancel);
    FakeOperator localOp;
    ChannelEditor other(localOp);
    // Cancel works even when no channel was loaded.
    other.Cancel();
    EXPECT_EQ(other.Result(), ModalResult::Cancel);
}

}  // namespace
}  // namespace kvr
