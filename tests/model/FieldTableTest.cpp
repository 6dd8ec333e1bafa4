/*
 * Checks FieldTable, the flat array of field rows for the system, channel and user records, and
 * the functions that turn a row into a hint, a bounds message and a default text for a given model
 * word. It also checks the number helpers NumberWord, Ordinal, WithThousands and MegahertzText,
 * whose output the tests match against how the messages write numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/FieldTable.h"
#include "model/NumberWords.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

// Each record's fields are found by their index, so the table must hold every
// field once, in the records' order.
TEST(FieldTable, HoldsEveryFieldOfEachRecordOnceInOrder) {
    // The record kinds with their field counts, in the order the table holds them: system rows
    // first, then channel, then user.
    const struct {
        FieldRecord record;
        int fields;
    } records[] = {{FieldRecord::System, RepeaterSystem::kFieldCount},
                   {FieldRecord::Channel, RepeaterChannel::kFieldCount},
                   {FieldRecord::User, RepeaterUser::kFieldCount}};
    // The running index across all three records. It must end equal to the table size, so the
    // table has no extra rows.
    std::size_t at = 0;
    for (const auto& record : records) {
        for (int field = 0; field < record.fields; ++field, ++at) {
            ASSERT_LT(at, FieldTable.size());
            EXPECT_EQ(FieldTable[at].record, record.record) << at;
            EXPECT_EQ(FieldTable[at].field, field) << at;
            EXPECT_STRNE(FieldTable[at].caption, "") << at;
        }
    }
    EXPECT_EQ(at, FieldTable.size());
    // The row accessors return the very table element at these fixed positions, which is why they
    // are compared by address.
    EXPECT_EQ(&SystemFieldRow(SystemField::Model), &FieldTable[1]);
    EXPECT_EQ(&ChannelFieldRow(ChannelField::PreEmphasis), &FieldTable[24]);
    EXPECT_EQ(&UserFieldRow(UserField::TxUserDefined), &FieldTable[40]);
}

// Every sentence of every row fills for every model: a placeholder the
// formatter does not know, or bounds a sentence names and the row has not,
// would end a check with an exception instead of a message.
TEST(FieldTable, EverySentenceFillsItsPlaceholders) {
    // An empty model word is tried alongside every stored word in ModelNames.
    std::vector<std::string> models = {""};
    for (const ModelRow& row : ModelNames) models.emplace_back(row.storedWord);
    for (const FieldRow& row : FieldTable) {
        for (const std::string& model : models) {
            const std::string hint = FieldHint(row, model);
            const std::string message = BoundsMessage(row, model);
            // A remaining '{' means a placeholder was left unfilled.
            EXPECT_EQ(hint.find('{'), std::string::npos) << row.caption;
            EXPECT_EQ(message.find('{'), std::string::npos) << row.caption;
            // A message exists exactly when the row has bounds.
            EXPECT_EQ(message.empty(), !row.bounds.has_value()) << row.caption;
        }
    }
}

// Hints and messages take their numbers and units from the row. In the TxHoldTime message the
// upper bound is written as 9,999, while its hint keeps 9999, and the AirMinutes message keeps
// 65535 plain. Rows without bounds give an empty message, and rows without hint text give an empty
// hint.
TEST(FieldTable, SentencesFillTheirPlaceholdersFromTheRow) {
    const struct {
        const FieldRow& row;
        std::string hint;
        std::string message;
    } cases[] = {
        {ChannelFieldRow(ChannelField::TxPower), "0-995",
         "The RF Power Level must be between 0 and 995."},
        {ChannelFieldRow(ChannelField::MorseRate), "10-25 WPM",
         "The morse code rate must be between 10 and 25 WPM."},
        {ChannelFieldRow(ChannelField::RemoteCode), "Four digit PIN", ""},
        {ChannelFieldRow(ChannelField::TxTimeout), "0-999 seconds. 0 disables",
         "The Tx Timeout must be between 0 and 999 seconds."},
        {ChannelFieldRow(ChannelField::CourtesyDelay), "0-65535 ms. 0 - No Delay",
         "The Courtesy Tone Delay must be between 0 and 65535 ms."},
        {ChannelFieldRow(ChannelField::BroadcastInterval), "0-255 minutes.  0 - disables updates.",
         "The broadcast interval must be between 0 and 255 minutes."},
        {UserFieldRow(UserField::AirMinutes), "", "Mins is a whole number from 0 to 65535."},
        {SystemFieldRow(SystemField::Password),
         "Type password or leave blank to not use password protection.", ""},
        {UserFieldRow(UserField::TxHoldTime), "0-9999 in ms (0 disables)",
         "The Tx Hold Time must be between 0 and 9,999 milliseconds."},
        {UserFieldRow(UserField::AirSeconds), "", "Secs is a whole number from 0 to 255."},
        {ChannelFieldRow(ChannelField::Name), "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldHint(c.row, "KVR-A1"), c.hint) << c.row.caption;
        EXPECT_EQ(BoundsMessage(c.row, "KVR-A1"), c.message) << c.row.caption;
    }
}

// A row with no default gives an empty string rather than failing.
TEST(FieldTable, DefaultTextIsEmptyForARowWithoutOne) {
    EXPECT_EQ(DefaultText(ChannelFieldRow(ChannelField::TxPower)), "100");
    EXPECT_EQ(DefaultText(ChannelFieldRow(ChannelField::Name)), "");
}

// NumberWord spells out 0 to 10 and gives digits from 11 up. Ordinal picks st, nd or rd from the
// last digit, except that 11, 12 and 13 take th. WithThousands puts a comma every three digits
// from the right, so 1234567 becomes 1,234,567.
TEST(NumberWords, WriteNumbersAsTheMessagesDo) {
    const struct {
        std::uint64_t number;
        const char* word;
        const char* ordinal;
        const char* thousands;
    } cases[] = {
        {0, "zero", "0th", "0"},
        {1, "one", "1st", "1"},
        {2, "two", "2nd", "2"},
        {3, "three", "3rd", "3"},
        {4, "four", "4th", "4"},
        {10, "ten", "10th", "10"},
        {11, "11", "11th", "11"},
        {12, "12", "12th", "12"},
        {13, "13", "13th", "13"},
        {17, "17", "17th", "17"},
        {21, "21", "21st", "21"},
        {22, "22", "22nd", "22"},
        {23, "23", "23rd", "23"},
        {111, "111", "111th", "111"},
        {999, "999", "999th", "999"},
        {9999, "9999", "9999th", "9,999"},
        {65535, "65535", "65535th", "65,535"},
        {1234567, "1234567", "1234567th", "1,234,567"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberWord(c.number), c.word) << c.number;
        EXPECT_EQ(Ordinal(c.number), c.ordinal) << c.number;
        EXPECT_EQ(WithThousands(c.number), c.thousands) << c.number;
    }
}

// The value is hertz, written as megahertz with up to six decimals. Trailing zeros and a bare
// point are dropped, so 136500000 gives 136.5, 400000000 gives 400, and 1 gives 0.000001.
TEST(NumberWords, MegahertzTextDropsTrailingZeros) {
    const struct {
        std::int32_t hz;
        const char* text;
    } cases[] = {{400'000'000, "400"},
                 {224'995'000, "224.995"},
                 {136'500'000, "136.5"},
                 {146'520'993, "146.520993"},
                 {0, "0"},
                 {1, "0.000001"}};
    for (const auto& c : cases) EXPECT_EQ(MegahertzText(c.hz), c.text) << c.hz;
}

}  // namespace
}  // namespace kvr
