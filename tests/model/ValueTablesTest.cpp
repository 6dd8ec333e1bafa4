/*
 * Checks the value tables: the CTCSS tone and DCS code lists with CodeIndex, CodeText and
 * FullDcsCode, and the model table with its lookups by stored word and image index, display names,
 * band class, and the power and timeout bounds each model gives.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "model/FieldTable.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

// Lookup matches exact text only, in the table chosen by isDcs. "67" and "67.00" miss "67.0", "23"
// misses "023", a trailing space misses, and a text from the other table misses. A miss gives -1.
TEST(CodeLookup, FindsExactTextsOnlyInTheChosenTable) {
    struct Case {
        const char* text;
        bool isDcs;
        int index;
    };
    const Case cases[] = {
        {"67.0", false, 0},  {"250.3", false, 37}, {"100.0", false, 11}, {"023", true, 0},
        {"754", true, 82},   {"023", false, -1},   {"67.0", true, -1},   {"", true, -1},
        {"", false, -1},     {"67", false, -1},    {"67.00", false, -1}, {"23", true, -1},
        {"69.3", false, -1}, {"754 ", true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeIndex(c.text, c.isDcs), c.index) << c.text << (c.isDcs ? " DCS" : " CTCSS");
}

// Every index survives CodeText followed by CodeIndex, so each text is found at its own position.
TEST(CodeLookup, TextAndIndexAreInversesOverBothTables) {
    for (int i = 0; i < kCtcssToneCount; ++i) EXPECT_EQ(CodeIndex(CodeText(i, false), false), i);
    for (int i = 0; i < kDcsCodeCount; ++i) EXPECT_EQ(CodeIndex(CodeText(i, true), true), i);
    EXPECT_EQ(CodeText(0, true), "023");
    EXPECT_EQ(CodeText(82, true), "754");
    EXPECT_EQ(CodeText(37, false), "250.3");
}

// Zeros are added up to three digits only when the text is all digits and shorter than that: "7"
// gives "007" and "99" gives "099". Four digits, spaces or letters come back unchanged.
TEST(CodeLookup, FullDcsCodeRestoresOnlyTheLeadingZerosOfAShortNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"23", "023"}, {"7", "007"},   {"023", "023"}, {"754", "754"}, {"0023", "0023"},
        {"", ""},      {"2 3", "2 3"}, {"UDC", "UDC"}, {"99", "099"},  {"2a", "2a"},
    };
    for (const auto& [text, full] : cases) EXPECT_EQ(FullDcsCode(text), full) << text;
}

// A set drops repeats, so equal sizes mean every entry is distinct.
TEST(CodeLookup, TablesHoldNoDuplicates) {
    EXPECT_EQ(std::set<std::string>(CtcssTones.begin(), CtcssTones.end()).size(),
              CtcssTones.size());
    EXPECT_EQ(std::set<std::string>(DcsCodes.begin(), DcsCodes.end()).size(), DcsCodes.size());
}

// The cases follow ModelNames order, so the loop index is the expected ModelRowIndex. Among these
// rows, only KVR-B0 displays under another name, KVR-B1. highBand is true exactly when bandClass
// is nonzero. Image indices 0 to 9 each lead back to one stored word.
TEST(ModelTable, LooksUpEveryRowByStoredWordAndImageIndex) {
    struct Case {
        const char* stored;
        const char* display;
        int imageIndex;
        int bandClass;
        bool highBand;
    };
    const Case cases[] = {
        {"KVR-A1", "KVR-A1", 1, 1, true},  {"KVR-A2", "KVR-A2", 2, 2, true},
        {"KVR-B0", "KVR-B1", 0, 0, false}, {"KVR-M1", "KVR-M1", 3, 3, true},
        {"KVR-AB", "KVR-AB", 4, 1, true},  {"KVR-BA", "KVR-BA", 5, 0, false},
        {"KVR-MA", "KVR-MA", 6, 3, true},  {"KVR-MB", "KVR-MB", 7, 3, true},
        {"KVR-AM", "KVR-AM", 8, 1, true},  {"KVR-BM", "KVR-BM", 9, 0, false},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.stored);
        const ModelRow* found = FindModel(c.stored);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(ModelRowIndex(c.stored), static_cast<int>(row));
        EXPECT_STREQ(found->displayName, c.display);
        EXPECT_EQ(found->imageIndex, c.imageIndex);
        EXPECT_EQ(found->bandClass, c.bandClass);
        EXPECT_EQ(found->highBand, c.highBand);
        EXPECT_EQ(found->highBand, found->bandClass != 0);
        EXPECT_EQ(ModelDisplayNameOrProg(c.stored), c.display);
        const ModelRow* byIndex = FindModelByImageIndex(c.imageIndex);
        ASSERT_NE(byIndex, nullptr);
        EXPECT_STREQ(byIndex->storedWord, c.stored);
    }
}

// Matching is exact and case-sensitive: a display name that is not a stored word, lowercase, or a
// trailing space finds no row. No row means nullptr, -1, and the fallback display name KVR-PROG.
TEST(ModelTable, WordsThatNameNoModelFindNoRow) {
    for (const char* word : {"", "KVR-B1", "kvr-a1", "KVR-A1 ", "KVR-PROG"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(FindModel(word), nullptr);
        EXPECT_EQ(ModelRowIndex(word), -1);
        EXPECT_EQ(ModelDisplayNameOrProg(word), "KVR-PROG");
    }
    for (int imageIndex : {-1, 10, 200}) EXPECT_EQ(FindModelByImageIndex(imageIndex), nullptr);
}

// Every model limits power and timeout alike today, in the words the channel
// editor has always used.
TEST(ModelTable, EveryModelLimitsPowerAndTimeoutAlike) {
    // BoundsFor gives the same limits whatever the model word, and each model's bandClass must
    // have a band plan.
    for (const ModelRow& row : ModelNames) {
        SCOPED_TRACE(row.storedWord);
        const FieldRow& power = ChannelFieldRow(ChannelField::TxPower);
        const FieldRow& timeout = ChannelFieldRow(ChannelField::TxTimeout);
        EXPECT_EQ(BoundsFor(power, row.storedWord).lowest, 0u);
        EXPECT_EQ(BoundsFor(power, row.storedWord).highest, 995u);
        EXPECT_EQ(BoundsMessage(power, row.storedWord),
                  "The RF Power Level must be between 0 and 995.");
        EXPECT_EQ(BoundsFor(timeout, row.storedWord).lowest, 0u);
        EXPECT_EQ(BoundsFor(timeout, row.storedWord).highest, 999u);
        EXPECT_EQ(BoundsMessage(timeout, row.storedWord),
                  "The Tx Timeout must be between 0 and 999 seconds.");
        EXPECT_NE(FindBandPlan(row.bandClass), nullptr);
    }
}

}  // namespace
}  // namespace kvr
