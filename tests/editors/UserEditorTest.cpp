/*
 * Drives UserEditor through a FakeOperator, whose `said` list records each warning. The tests
 * cover the opening state and how LoadUser maps stored words to list indexes and own-code edits.
 * They also cover which controls are offered, the order of refusals on Finish, and what GetUser
 * stores. The refusal order is hold time, then the receive side, then the transmit DCS code, then
 * the channel's check. The fixture holds one editor; table cases build a fresh editor and operator
 * per case, so warnings never mix.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "FakeOperator.h"
#include "editors/UserEditor.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

using F = UserField;

// Builds a user reset into slot 4 and sets the given fields in order.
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

    // Finishes the editor, expects OK, and returns the stored user.
    RepeaterUser Ok() {
        editor.Finish();
        EXPECT_EQ(editor.Result(), ModalResult::OK);
        return editor.GetUser();
    }
};

// Turns a list index into its entry in DcsCodes or CtcssTones. It turns -1 into "", so "nothing
// selected" compares as an empty text.
std::string ListText(int index, bool isDcs) {
    if (index < 0) return "";
    return isDcs ? DcsCodes[static_cast<std::size_t>(index)]
                 : CtcssTones[static_cast<std::size_t>(index)];
}

TEST_F(UserEditorTest, OpensWithCtcssBothWaysNothingSelectedAnd500Hz) {
    for (const SignalChoice* side : {&editor.Rx(), &editor.Tx()}) {
        EXPECT_EQ(side->toneIndex, -1);
        EXPECT_EQ(side->codeIndex, -1);
    }
    EXPECT_EQ(editor.Receive(), RxSignal::Ctcss);
    EXPECT_EQ(editor.Transmit(), TxSignal::Ctcss);
    EXPECT_EQ(editor.Courtesy(), "500 Hz");
    EXPECT_TRUE(editor.Active());
    EXPECT_FALSE(editor.Offered().rxCode);
    EXPECT_FALSE(editor.Offered().txOwnCode);
}

// Empty fields load as shown defaults: hold time "250", courtesy "NONE" and active. Only an exact
// "NO" loads as inactive; lower-case "no" still shows active.
TEST_F(UserEditorTest, LoadShowsDefaultsForEmptyHoldTimeCourtesyAndStatus) {
    struct Case {
        const char* holdTime;
        const char* courtesy;
        const char* active;
        const char* shownHoldTime;
        const char* tone;
        bool shownActive;
    };
    const Case cases[] = {
        {"", "", "", "250", "NONE", true},
        {"0", "1000 Hz", "NO", "0", "1000 Hz", false},
        {"300", "1500 Hz", "YES", "300", "1500 Hz", true},
        {"300", "NONE", "no", "300", "NONE", true},
    };
    for (const Case& c : cases) {
        FakeOperator localOp;
        UserEditor fresh(localOp);
        fresh.LoadUser(MakeUser(
            {{F::TxHoldTime, c.holdTime}, {F::Courtesy, c.courtesy}, {F::Active, c.active}}));
        EXPECT_EQ(fresh.HoldTime(), c.shownHoldTime);
        EXPECT_EQ(fresh.Courtesy(), c.tone) << c.courtesy;
        EXPECT_EQ(fresh.Active(), c.shownActive) << c.active;
    }
}

TEST_F(UserEditorTest, ReceiveDcsCodesOfTheOperatorsOwnLoadIntoTheUserDefinedEdit) {
    // An upper-case, empty or lower-case flag all load the code into the own-code edit, not the
    // list. On OK, the flag is stored back as "YES".
    for (const char* word : {"YES", "", "yes"}) {
        SCOPED_TRACE(word);
        FakeOperator localOp;
        UserEditor fresh(localOp);
        fresh.LoadUser(MakeUser({{F::RxType, "DCS"},
                                 {F::RxCode, "777"},
                                 {F::RxUserDefined, word},
                                 {F::RxInvert, "YES"}}));
        EXPECT_TRUE(fresh.Rx().ownCode);
        EXPECT_TRUE(fresh.Offered().rxOwnCode);
        EXPECT_EQ(fresh.Rx().ownCodeText, "777");
        EXPECT_FALSE(fresh.Offered().rxCode);
        EXPECT_EQ(fresh.Rx().codeIndex, -1);
        EXPECT_TRUE(fresh.Rx().inverted);
        fresh.Finish();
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
    EXPECT_EQ(ListText(editor.Rx().codeIndex, true), "754");
    EXPECT_TRUE(editor.Offered().rxCode);
    EXPECT_FALSE(editor.Offered().rxTone);
    EXPECT_EQ(ListText(editor.Tx().codeIndex, true), "025");
    EXPECT_TRUE(editor.Tx().inverted);
    const RepeaterUser out = Ok();
    EXPECT_EQ(out.Field(F::RxCode), "754");
    EXPECT_EQ(out.Field(F::RxUserDefined), "NO");
    EXPECT_EQ(out.Field(F::TxType), "DCS");
    EXPECT_EQ(out.Field(F::TxCode), "025");
    EXPECT_EQ(out.Field(F::TxInvert), "YES");
    EXPECT_EQ(out.Field(F::TxUserDefined), "NO");
}

// An empty code selects the list's first entry "023" and stores it. A code the list does not hold,
// such as 999, selects nothing and stores "". A "YES" or empty flag puts the code into the
// own-code edit. Inversion is offered in every case.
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
        EXPECT_EQ(ListText(fresh.Tx().codeIndex, true), c.listText);
        EXPECT_EQ(fresh.Tx().ownCodeText, c.editText);
        EXPECT_TRUE(fresh.Offered().txInverted);
        EXPECT_EQ(fresh.Tx().inverted, std::string(c.invert) == "YES");
        fresh.Finish();
        EXPECT_EQ(fresh.GetUser().Field(F::TxCode), c.storedCode);
        EXPECT_EQ(fresh.GetUser().Field(F::TxUserDefined), c.storedUserDefined);
    }
}

// A user without a receive tone or code would be stored as an empty slot and
// lost without a word: OK refuses it, after the hold time check, and keeps
// every choice for the operator to finish.
TEST_F(UserEditorTest, OkRefusesAReceiveSideWithoutAToneOrCode) {
    // `refusal` is the warning Finish must give. `storedCode` is the RxCode stored when OK
    // succeeds.
    struct Case {
        const char* what;
        std::function<void(UserEditor&)> choose;
        const char* holdTime;
        const char* refusal;  // nullptr: stored
        const char* storedCode;
    };
    const Case cases[] = {
        {"tone chosen", [](UserEditor& e) { e.SetRxTone(11); }, "250", nullptr, "100.0"},
        {"no tone", [](UserEditor&) {}, "250", "Choose a receive tone for this user.", ""},
        {"DCS code chosen",
         [](UserEditor& e) {
             e.ChooseReceiveDcs();
             e.SetRxCode(0);
         },
         "250", nullptr, "023"},
        {"DCS with no code chosen", [](UserEditor& e) { e.ChooseReceiveDcs(); }, "250",
         "Choose a receive DCS code for this user.", ""},
        {"own DCS code",
         [](UserEditor& e) {
             e.ChooseReceiveDcs();
             e.UseReceiveOwnCode(true);
             e.SetRxOwnCodeText("777");
         },
         "250", nullptr, "777"},
        {"own DCS code of no digits",
         [](UserEditor& e) {
             e.ChooseReceiveDcs();
             e.UseReceiveOwnCode(true);
         },
         "250", "Enter a receive DCS code for this user.", ""},
        {"no tone and a hold time too long", [](UserEditor&) {}, "10000",
         "The Tx Hold Time must be between 0 and 9,999 milliseconds.", ""},
    };
    for (const Case& c : cases) {
        FakeOperator localOp;
        UserEditor fresh(localOp);
        // A carrier-only transmit can never be refused, so only the receive side and the hold time
        // decide each case.
        fresh.LoadUser(MakeUser({{F::UserId, "DAVE"}, {F::TxType, "CSQ"}}));
        fresh.SetUserId("DAVE");
        fresh.SetHoldTime(c.holdTime);
        c.choose(fresh);
        // Captured before Finish to prove a refusal leaves the receive choice as it was.
        const RxSignal receive = fresh.Receive();
        fresh.Finish();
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
        EXPECT_EQ(fresh.UserId(), "DAVE") << c.what;
        EXPECT_EQ(fresh.HoldTime(), c.holdTime) << c.what;
        EXPECT_EQ(fresh.Receive(), receive) << c.what;
        EXPECT_EQ(fresh.Transmit(), TxSignal::Csq) << c.what;
    }
}

// A transmit DCS code is stored as the code the dialog shows, or OK says why
// not: none chosen (a loaded code the list does not hold shows none) or none
// entered. An own code typed without its leading zeros is stored with them,
// as the repeater reads it.
TEST_F(UserEditorTest, OkStoresATransmitDcsCodeAsShownOrSaysWhyNot) {
    struct Case {
        const char* what;
        const char* rxType;
        const char* txCode;  // loaded with TxUserDefined "NO" unless `own`
        std::function<void(UserEditor&)> choose;
        const char* refusal;  // nullptr: stored
        const char* storedCode;
    };
    // Makes a chooser that switches transmit to an own code and types the given text.
    auto own = [](const char* code) {
        return [code](UserEditor& e) {
            e.UseTransmitOwnCode(true);
            e.SetTxOwnCodeText(code);
        };
    };
    const Case cases[] = {
        {"a code of the list", "CTCSS", "155", [](UserEditor&) {}, nullptr, "155"},
        {"a loaded code the list does not hold", "CTCSS", "UDC", [](UserEditor&) {},
         "Choose a transmit DCS code for this user.", ""},
        {"the same, a code then chosen", "CTCSS", "UDC", [](UserEditor& e) { e.SetTxCode(2); },
         nullptr, "026"},
        {"an own code with DCS receive", "DCS", "023", own("777"), nullptr, "777"},
        {"an own code without its leading zero", "DCS", "023", own("23"), nullptr, "023"},
        {"an own code of one digit", "DCS", "023", own("7"), nullptr, "007"},
        {"an own code of no digits", "DCS", "023", own(""),
         "Enter a transmit DCS code for this user.", ""},
        // Whether the repeater keeps it is the channel's to say.
        {"an own code with CTCSS receive", "CTCSS", "023", own("777"), nullptr, "777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeOperator localOp;
        UserEditor fresh(localOp);
        // A DCS receive is loaded with code "023" and a CTCSS receive with tone "67.0". Either
        // way, the receive side passes.
        const bool dcs = std::string(c.rxType) == "DCS";
        fresh.LoadUser(MakeUser({{F::RxType, c.rxType},
                                 {F::RxCode, dcs ? "023" : "67.0"},
                                 {F::RxUserDefined, "NO"},
                                 {F::TxType, "DCS"},
                                 {F::TxCode, c.txCode},
                                 {F::TxUserDefined, "NO"}}));
        c.choose(fresh);
        fresh.Finish();
        if (c.refusal == nullptr) {
            EXPECT_EQ(fresh.Result(), ModalResult::OK);
            EXPECT_TRUE(localOp.said.empty());
            EXPECT_EQ(fresh.GetUser().Field(F::TxCode), c.storedCode);
            continue;
        }
        EXPECT_NE(fresh.Result(), ModalResult::OK);
        EXPECT_EQ(localOp.said, FakeOperator::Warned(c.refusal));
    }
}

// The channel's check runs last, on the user as OK would store it, and a
// refusal keeps the dialog open with the channel's words.
TEST_F(UserEditorTest, OkRunsTheChannelsCheckLast) {
    std::vector<RepeaterUser> checked;
    editor.SetChannelCheck([&checked](const RepeaterUser& user) {
        checked.push_back(user);
        return UserCheck{UserField::TxCode, "Not on this channel."};
    });
    editor.LoadUser(MakeUser({{F::RxType, "CTCSS"}, {F::TxType, "CSQ"}}));
    // The editor's own receive check refuses first, so the channel's check is never reached.
    editor.Finish();
    EXPECT_TRUE(checked.empty()) << "the editor's own refusal comes first";
    EXPECT_EQ(op.said, FakeOperator::Warned("Choose a receive tone for this user."));

    // Tone index 0 is "67.0", so the editor's checks now pass and the channel's check is called
    // once.
    editor.SetRxTone(0);
    editor.Finish();
    EXPECT_NE(editor.Result(), ModalResult::OK);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0].Field(F::RxCode), "67.0");
    EXPECT_EQ(checked[0].Field(F::Active), "YES");
    // `said` still holds the first warning, so only the last one is compared.
    EXPECT_EQ(op.said.back(), "warning: Not on this channel.");
}

// The typed "23" is stored as "023".
TEST_F(UserEditorTest, AReceiveCodeOfTheOperatorsOwnIsStoredInThreeDigits) {
    editor.LoadUser(MakeUser({{F::RxType, "DCS"}, {F::RxUserDefined, "NO"}, {F::TxType, "CSQ"}}));
    editor.UseReceiveOwnCode(true);
    editor.SetRxOwnCodeText("23");
    EXPECT_EQ(Ok().Field(F::RxCode), "023");
}

TEST_F(UserEditorTest, CarrierOnlyStoresCsqAndLeavesTransmitUserDefinedEmpty) {
    // Both "CSQ" and an empty type load as carrier only.
    for (const char* type : {"CSQ", ""}) {
        FakeOperator localOp;
        UserEditor fresh(localOp);
        fresh.LoadUser(MakeUser({{F::RxType, "CTCSS"},
                                 {F::RxCode, "67.0"},
                                 {F::TxType, type},
                                 {F::ToneInTail, "YES"}}));
        EXPECT_EQ(fresh.Transmit(), TxSignal::Csq);
        EXPECT_FALSE(fresh.Offered().toneInTail);
        // Tone-in-tail is kept as loaded even though carrier only does not offer it, and it is
        // stored as "YES".
        EXPECT_TRUE(fresh.ToneInTail());
        fresh.Finish();
        const RepeaterUser out = fresh.GetUser();
        EXPECT_EQ(out.Field(F::TxType), "CSQ");
        EXPECT_EQ(out.Field(F::TxCode), "");
        // Carrier only stores "N/A" inversion and an empty user-defined flag.
        EXPECT_EQ(out.Field(F::TxInvert), "N/A");
        EXPECT_EQ(out.Field(F::TxUserDefined), "");
        EXPECT_EQ(out.Field(F::ToneInTail), "YES");
    }
}

// Switching receive to CTCSS drops the own code and its text. Switching back to DCS offers the
// list again. The own-code switch then chooses between the list and the own-code edit.
TEST_F(UserEditorTest, ReceiveReactionsSwitchWhatIsOffered) {
    editor.LoadUser(MakeUser({{F::RxType, "DCS"}, {F::RxCode, "777"}, {F::RxUserDefined, "YES"}}));
    editor.ChooseReceiveCtcss();
    UserOffered offered = editor.Offered();
    EXPECT_FALSE(offered.rxCode);
    EXPECT_FALSE(offered.rxOwnChoice);
    EXPECT_FALSE(editor.Rx().ownCode);
    EXPECT_FALSE(offered.rxOwnCode);
    EXPECT_EQ(editor.Rx().ownCodeText, "");
    EXPECT_TRUE(offered.rxTone);

    editor.ChooseReceiveDcs();
    offered = editor.Offered();
    EXPECT_TRUE(offered.rxCode);
    EXPECT_TRUE(offered.rxOwnChoice);
    EXPECT_FALSE(offered.rxTone);
    editor.UseReceiveOwnCode(true);
    EXPECT_TRUE(editor.Offered().rxOwnCode);
    EXPECT_FALSE(editor.Offered().rxCode);
    editor.UseReceiveOwnCode(false);
    EXPECT_FALSE(editor.Offered().rxOwnCode);
    EXPECT_TRUE(editor.Offered().rxCode);
}

// Choosing a list selects its first entry: "023" for DCS, "67.0" for CTCSS. Switching to CTCSS
// clears the own code and its typed text.
TEST_F(UserEditorTest, TransmitReactionsPickTheFirstEntryOfTheChosenList) {
    editor.ChooseTransmitDcs();
    EXPECT_EQ(ListText(editor.Tx().codeIndex, true), "023");
    EXPECT_EQ(editor.Tx().toneIndex, -1);
    EXPECT_TRUE(editor.Offered().txOwnChoice);
    editor.UseTransmitOwnCode(true);
    editor.SetTxOwnCodeText("12");

    editor.ChooseTransmitCtcss();
    EXPECT_EQ(ListText(editor.Tx().toneIndex, false), "67.0");
    EXPECT_EQ(editor.Tx().codeIndex, -1);
    EXPECT_FALSE(editor.Tx().ownCode);
    EXPECT_EQ(editor.Tx().ownCodeText, "");
    EXPECT_TRUE(editor.Offered().toneInTail);
    editor.SetTxTone(5);
    editor.SetTxCode(3);  // not offered with CTCSS: nothing changes
    EXPECT_EQ(editor.Tx().toneIndex, 5);
    EXPECT_EQ(editor.Tx().codeIndex, -1);

    editor.SetToneInTail(true);
    // Carrier only clears tone-in-tail and stops offering it and the tone list.
    editor.ChooseTransmitCarrierOnly();
    EXPECT_FALSE(editor.ToneInTail());
    EXPECT_FALSE(editor.Offered().toneInTail);
    EXPECT_FALSE(editor.Offered().txTone);
}

TEST_F(UserEditorTest, HoldTimeMustStayBelowTenThousand) {
    // 9999 is the highest hold time accepted. An empty text is accepted and stored as "".
    const std::pair<const char*, bool> cases[] = {
        {"9999", true}, {"10000", false}, {"99999", false}, {"", true}, {"0", true}};
    for (const auto& [text, accepted] : cases) {
        FakeOperator localOp;
        UserEditor fresh(localOp);
        fresh.LoadUser(MakeUser({{F::RxType, "CTCSS"}, {F::RxCode, "67.0"}}));
        fresh.SetHoldTime(text);
        fresh.Finish();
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

// The slot comes from the loaded user, since the editor does not edit it. Airtime is dropped. The
// empty courtesy and status are stored as "NONE" and "YES".
TEST_F(UserEditorTest, GetUserKeepsTheSlotAndDropsTheAirtime) {
    editor.LoadUser(MakeUser({{F::UserId, "OLD"},
                              {F::AirMinutes, "12"},
                              {F::AirSeconds, "30"},
                              {F::RxType, "CTCSS"},
                              {F::RxCode, "67.0"}}));
    editor.SetUserId("NEW");
    const RepeaterUser out = Ok();
    EXPECT_EQ(out.Field(F::Slot), RepeaterUser::SlotText(4));
    EXPECT_EQ(out.Field(F::UserId), "NEW");
    EXPECT_EQ(out.Field(F::AirMinutes), "");
    EXPECT_EQ(out.Field(F::AirSeconds), "");
    EXPECT_EQ(out.Field(F::Courtesy), "NONE");
    EXPECT_EQ(out.Field(F::Active), "YES");
}

TEST_F(UserEditorTest, HiddenReceiveDcsOffersNoCodeList) {
    // While receive DCS is hidden, SetRxCode leaves the code index at -1.
    editor.HideReceiveDcs();
    editor.ChooseReceiveCtcss();
    EXPECT_FALSE(editor.ReceiveDcsShown());
    editor.SetRxCode(3);
    EXPECT_EQ(editor.Rx().codeIndex, -1);
    editor.ShowReceiveDcs();
    EXPECT_TRUE(editor.ReceiveDcsShown());
}

}  // namespace
}  // namespace kvr
