/*
 * Tests FrequencyEntryKey and RemoteCodeEntryKey, which apply one key to a ControlState's text and
 * caret in place. A frequency edit overtypes digits and steps the caret past the point; Backspace
 * only moves the caret left, other keys change nothing, and a key at the end is dropped. A remote
 * code edit overtypes, or appends, up to four characters. In both, "/" passes the filter as a
 * digit would.
 */
#include <gtest/gtest.h>

#include "editors/OvertypeEntry.h"

namespace kvr {
namespace {

struct Case {
    const char* text;
    int caret;
    char key;
    const char* textAfter;
    int caretAfter;
};

// Builds the edit state each case starts from; the key functions change this state and the test
// reads it afterwards.
ControlState Edit(const char* text, int caret) {
    ControlState edit;
    edit.text = text;
    edit.caret = caret;
    return edit;
}

TEST(OvertypeEntry, FrequencyKeysOvertypeAndSkipThePoint) {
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
        ControlState edit = Edit(c.text, c.caret);
        FrequencyEntryKey(edit, c.key);
        EXPECT_EQ(edit.text, c.textAfter);
        EXPECT_EQ(edit.caret, c.caretAfter);
    }
}

// Nine digits fill the three whole and six decimal places. The caret skips the point after the
// third digit and ends at 10, the end of the text.
TEST(OvertypeEntry, NineDigitsFromTheStartFillAWholeFrequency) {
    ControlState edit = Edit("000.000000", 0);
    for (char key : std::string("146521000")) FrequencyEntryKey(edit, key);
    EXPECT_EQ(edit.text, "146.521000");
    EXPECT_EQ(edit.caret, 10);
}

TEST(OvertypeEntry, RemoteCodeKeysOvertypeUpToFourCharacters) {
    const Case cases[] = {
        {"4826", 4, '1', "4826", 4},  {"4826", 0, '1', "1826", 1}, {"48", 2, '9', "489", 3},
        {"4826", 2, '\b', "4826", 1}, {"4826", 1, 'x', "4826", 1}, {"4826", 3, '/', "482/", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.caret) + " key " + c.key);
        ControlState edit = Edit(c.text, c.caret);
        RemoteCodeEntryKey(edit, c.key);
        EXPECT_EQ(edit.text, c.textAfter);
        EXPECT_EQ(edit.caret, c.caretAfter);
    }
}

}  // namespace
}  // namespace kvr
