/*
 * Runs the same cases as the OvertypeEntry tests through OvertypeKey, a function that takes a
 * field rule, text, caret and key and returns the new text and caret instead of changing a
 * control. The frequency and remote code rules come from ChannelFieldRule, so these tests pin the
 * channel field table's rules for TxFreq and RemoteCode.
 */
#include <gtest/gtest.h>

#include "editors/FieldRules.h"

namespace kvr {
namespace {

struct Case {
    const char* text;
    int caret;
    char key;
    const char* textAfter;
    int caretAfter;
};

// Dereferenced when the file's statics are built, so ChannelFieldRule must return a rule for both
// fields.
const FieldRule kFrequency = *ChannelFieldRule(ChannelField::TxFreq);
const FieldRule kRemoteCode = *ChannelFieldRule(ChannelField::RemoteCode);

TEST(OvertypeKey, FrequencyKeysOvertypeAndSkipThePoint) {
    const Case cases[] = {
        {"146.520000", 3, '1', "146.120000", 5},  // before the point: first decimal
        {"146.520000", 2, '7', "147.520000", 4},  // the caret jumps over the point
        {"146.520000", 0, '4', "446.520000", 1},
        {"146.520000", 9, '5', "146.520005", 10},
        {"146.520000", 10, '5', "146.520000", 10},  // at the end nothing changes
        {"146.520000", 5, '\b', "146.520000", 4},   // Backspace only moves the caret
        {"146.520000", 0, '\b', "146.520000", 0},
        {"146.520000", 4, '/', "146./20000", 5},  // "/" passes the digit filter
        {"146.520000", 4, 'a', "146.520000", 4},
        {"146.520000", 4, '\r', "146.520000", 4},
        {"", 0, '1', "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.caret) + " key " + c.key);
        // The text is passed as given, so the empty-text case starts from "" with the caret at 0.
        const Overtyped after = OvertypeKey(kFrequency, c.text, c.caret, c.key);
        EXPECT_EQ(after.text, c.textAfter);
        EXPECT_EQ(after.caret, c.caretAfter);
    }
}

TEST(OvertypeKey, NineDigitsFromTheStartFillAWholeFrequency) {
    Overtyped edit{"000.000000", 0};
    // Each result is fed back as the next key's text and caret, the way successive keystrokes
    // would reach the edit.
    for (char key : std::string("146521000"))
        edit = OvertypeKey(kFrequency, edit.text, edit.caret, key);
    EXPECT_EQ(edit.text, "146.521000");
    EXPECT_EQ(edit.caret, 10);
}

TEST(OvertypeKey, RemoteCodeKeysOvertypeUpToFourCharacters) {
    const Case cases[] = {
        {"4826", 4, '1', "4826", 4},  {"4826", 0, '1', "1826", 1}, {"48", 2, '9', "489", 3},
        {"4826", 2, '\b', "4826", 1}, {"4826", 1, 'x', "4826", 1}, {"4826", 3, '/', "482/", 4},
    };
    // The same cases as the frequency rule, but the remote code rule allows no point and caps the
    // length at four.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.caret) + " key " + c.key);
        const Overtyped after = OvertypeKey(kRemoteCode, c.text, c.caret, c.key);
        EXPECT_EQ(after.text, c.textAfter);
        EXPECT_EQ(after.caret, c.caretAfter);
    }
}

}  // namespace
}  // namespace kvr
