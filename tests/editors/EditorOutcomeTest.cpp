// What OK gives back in each editor: the record it stores, or the refusal with
// the words the operator was told and the field to correct.

#include <gtest/gtest.h>

#include <string>

#include "FakeOperator.h"
#include "editors/ChannelEditor.h"
#include "editors/SystemEditor.h"
#include "editors/UserEditor.h"

namespace kvr {
namespace {

// The message of the last warning, error or question the operator saw.
std::string LastTold(const FakeOperator& op) {
    if (op.said.empty()) return "";
    const std::string& said = op.said.back();
    return said.substr(said.find(": ") + 2);
}

// Each case loads a default channel under model "KVR-B0", types one field and presses OK. A
// finished outcome must carry the editor's own channel with the typed text and set
// ModalResult::OK. A refused one must name the field and repeat the operator's last words, with
// the dialog left open (ModalResult::None).
TEST(EditorOutcome, ChannelEditorGivesTheStoredChannelOrTheRefusedField) {
    struct Case {
        const char* what;
        ChannelField field;
        const char* text;
        bool finished;
        // Read only when finished is false; the valid row's value is never checked.
        ChannelField refused;
    };
    const Case cases[] = {
        {"valid", ChannelField::Name, "HILL", true, ChannelField::Name},
        {"Morse rate too low", ChannelField::MorseRate, "9", false, ChannelField::MorseRate},
        {"power too high", ChannelField::TxPower, "996", false, ChannelField::TxPower},
        {"receive out of range", ChannelField::RxFreq, "446.000000", false, ChannelField::RxFreq},
        {"transmit splinter", ChannelField::TxFreq, "146.521000", false, ChannelField::TxFreq},
        {"transmit not a number", ChannelField::TxFreq, "1/6.520000", false, ChannelField::TxFreq},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeOperator op;
        ChannelEditor editor(op);
        // The model text picks the ranges the frequency tests give KVR-B0, 136 to 174 MHz, so
        // "446.000000" on receive is out of range. "146.521000" on transmit is a splinter there,
        // and any OK/Cancel question is answered Cancel because the answer script is empty.
        editor.LoadChannel(RepeaterChannel{}, "KVR-B0");
        editor.SetField(c.field, c.text);
        const ChannelOutcome outcome = editor.Finish();
        // ASSERT ends the test on a wrong finish, so record is never dereferenced when there is
        // none.
        ASSERT_EQ(outcome.Finished(), c.finished);
        if (c.finished) {
            EXPECT_EQ(*outcome.record, editor.GetChannel());
            // The stored field holds exactly the typed text, e.g. "HILL" for the name.
            EXPECT_EQ(outcome.record->Field(c.field), c.text);
            EXPECT_EQ(editor.Result(), ModalResult::OK);
            continue;
        }
        EXPECT_EQ(outcome.field, c.refused);
        EXPECT_FALSE(outcome.message.empty());
        // The refusal's message is the text after the "kind: " prefix of the last entry
        // FakeOperator recorded, so the outcome reports the words the operator saw.
        EXPECT_EQ(outcome.message, LastTold(op));
        EXPECT_EQ(editor.Result(), ModalResult::None);
    }
}

// Every case sets the receive type, the receive tone and the hold time, in that order. Only the
// tone and the hold time vary: a tone of -1 is the "no receive tone" case, and "10000" is a hold
// time too long.
TEST(EditorOutcome, UserEditorGivesTheStoredUserOrTheRefusedField) {
    struct Case {
        const char* what;
        const char* holdTime;
        int rxTone;
        bool finished;
        UserField refused;
    };
    const Case cases[] = {
        {"valid", "250", 0, true, UserField::UserId},
        {"hold time too long", "10000", 0, false, UserField::TxHoldTime},
        {"no receive tone", "250", -1, false, UserField::RxCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeOperator op;
        UserEditor editor(op);
        editor.ChooseReceiveCtcss();
        editor.SetRxTone(c.rxTone);
        editor.SetHoldTime(c.holdTime);
        const UserOutcome outcome = editor.Finish();
        ASSERT_EQ(outcome.Finished(), c.finished);
        if (c.finished) {
            EXPECT_EQ(*outcome.record, editor.GetUser());
            EXPECT_EQ(editor.Result(), ModalResult::OK);
            continue;
        }
        EXPECT_EQ(outcome.field, c.refused);
        EXPECT_EQ(outcome.message, LastTold(op));
        EXPECT_EQ(editor.Result(), ModalResult::None);
    }
}

// A mismatched retype is refused at the Password field, not the retype. Correcting only the retype
// on the same editor then finishes, so a refusal keeps what was typed.
TEST(EditorOutcome, SystemEditorRefusesDifferingPasswordsAtThePassword) {
    FakeOperator op;
    SystemEditor editor(op);
    editor.SetPassword("abc");
    editor.SetRetypedPassword("abd");
    const SystemOutcome refused = editor.Finish();
    ASSERT_FALSE(refused.Finished());
    EXPECT_EQ(refused.field, SystemField::Password);
    EXPECT_EQ(refused.message, LastTold(op));

    editor.SetRetypedPassword("abc");
    const SystemOutcome stored = editor.Finish();
    ASSERT_TRUE(stored.Finished());
    EXPECT_EQ(stored.record->Password(), "abc");
    // The model was never set, so "KVR-A1" is what a new SystemEditor's record holds.
    EXPECT_EQ(stored.record->Model(), "KVR-A1");
}

}  // namespace
}  // namespace kvr
