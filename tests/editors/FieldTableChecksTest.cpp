// Every row of the field table against the checks that read it: the edit rule
// takes the longest text of the row's characters and not one more, the record's
// check accepts the bounds' ends and refuses the numbers just past them in the
// row's words, and an empty field stores the row's default.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/ChannelCheck.h"
#include "editors/FieldRules.h"
#include "editors/FrequencyRules.h"
#include "editors/ImportRowChecks.h"
#include "editors/UserCheck.h"
#include "model/CsvListing.h"
#include "model/FieldTable.h"
#include "model/NumberWords.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

// The first character an edit of `rule` takes, in the order an operator would try them.
char LegalCharacter(const FieldRule& rule) {
    for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        if (Allows(rule.characters, c)) return c;
    ADD_FAILURE() << "the rule takes no digit or letter";
    return '0';
}

// `length` characters the rule takes, with the point where it keeps one.
std::string LegalText(const FieldRule& rule, int length) {
    std::string text(static_cast<std::size_t>(length), LegalCharacter(rule));
    if (rule.point >= 0 && rule.point < length) text[static_cast<std::size_t>(rule.point)] = '.';
    return text;
}

// The models whose bounds a row can take: every model when a model's row may
// set them, and a word that names none.
std::vector<std::string> ModelsFor(const FieldRow& row) {
    std::vector<std::string> models = {"", "KVR-PROG"};
    if (row.boundsByModel)
        for (const ModelRow& model : ModelNames) models.emplace_back(model.storedWord);
    return models;
}

RepeaterChannel ChannelIn(const std::string& model) {
    RepeaterChannel channel;
    channel.Reset(2);
    channel.SetField(ChannelField::RxFreq, DefaultFrequencyText(model, Direction::Receive));
    channel.SetField(ChannelField::TxFreq, DefaultFrequencyText(model, Direction::Transmit));
    return ChannelAsEdited(channel, model);
}

RepeaterUser GoodUser() {
    RepeaterUser user;
    user.Reset(1);
    user.SetField(UserField::RxType, Words::Ctcss);
    user.SetField(UserField::RxCode, "67.0");
    user.SetField(UserField::TxType, Words::Csq);
    return UserAsEdited(user);
}

// Why a record whose field holds `text` is refused by the check that holds
// the field to its bounds; "" when it passes. A user field without an edit
// only comes in through import.
std::string Refusal(const FieldRow& row, const std::string& model, const std::string& text) {
    if (row.record == FieldRecord::Channel) {
        RepeaterChannel channel = ChannelIn(model);
        channel.SetField(row.field, text);
        const ChannelCheck check = CheckChannel(channel, model);
        if (check.Passed()) return "";
        EXPECT_EQ(check.kind, ChannelCheck::Kind::Warning);
        EXPECT_EQ(static_cast<int>(check.field), row.field);
        return check.message;
    }
    RepeaterUser user = GoodUser();
    user.SetField(row.field, text);
    if (row.entry) {
        const UserCheck check = CheckUser(user);
        if (!check.Passed()) {
            EXPECT_EQ(static_cast<int>(check.field), row.field);
        }
        return check.message;
    }
    ListedRow listed{7, {}};
    for (std::size_t column = 0; column < UserColumnTitles().size(); ++column)
        listed.cells.push_back(user.Field(static_cast<int>(column)));
    RepeaterUser prepared;
    prepared.Reset(1);
    const UserRowCheck check = CheckUserRow(prepared, listed, true);
    if (check.problems.empty()) return "";
    EXPECT_EQ(check.problems.size(), 1u);
    EXPECT_EQ(check.problems.front().column, row.field + 1);
    return check.problems.front().message;
}

TEST(FieldTable, EveryRowsEditRuleBoundsAndDefaultAreWhatItsChecksHold) {
    for (const FieldRow& row : FieldTable) {
        SCOPED_TRACE(row.caption);
        if (row.entry && row.entry->overtype) {
            // A full overtype text keeps its length: a key at its end changes nothing,
            const FieldRule& rule = *row.entry;
            const std::string full = LegalText(rule, rule.maxLength);
            const Overtyped atEnd = OvertypeKey(rule, full, rule.maxLength, LegalCharacter(rule));
            EXPECT_EQ(atEnd.text, full);
            EXPECT_EQ(atEnd.caret, rule.maxLength);
            // and one at its start takes the first place.
            ASSERT_TRUE(Allows(rule.characters, '1'));
            EXPECT_EQ(OvertypeKey(rule, full, 0, '1').text, "1" + full.substr(1));
        } else if (row.entry) {
            const FieldRule& rule = *row.entry;
            // Edits without a limit take any length; try one far past the others.
            const int longest = rule.maxLength > 0 ? rule.maxLength : 64;
            EXPECT_TRUE(Fits(rule, LegalText(rule, longest)));
            if (rule.maxLength > 0) {
                const std::string tooLong = LegalText(rule, longest) + LegalCharacter(rule);
                EXPECT_EQ(EntryProblem(rule, "T", tooLong),
                          "T takes at most " + std::to_string(rule.maxLength) + " characters.");
            }
        }
        if (row.bounds) {
            for (const std::string& model : ModelsFor(row)) {
                SCOPED_TRACE("model '" + model + "'");
                const NumberBounds bounds = BoundsFor(row, model);
                // The edit has room for the highest number.
                if (row.entry && row.entry->maxLength > 0) {
                    EXPECT_LE(std::to_string(bounds.highest).size(),
                              static_cast<std::size_t>(row.entry->maxLength));
                }
                const std::string message = BoundsMessage(row, model);
                // The sentence names both ends, the upper one perhaps with a thousands separator.
                EXPECT_NE(message.find(std::to_string(bounds.lowest)), std::string::npos);
                EXPECT_TRUE(message.find(std::to_string(bounds.highest)) != std::string::npos ||
                            message.find(WithThousands(bounds.highest)) != std::string::npos);
                EXPECT_EQ(Refusal(row, model, std::to_string(bounds.lowest)), "");
                EXPECT_EQ(Refusal(row, model, std::to_string(bounds.highest)), "");
                EXPECT_EQ(Refusal(row, model, std::to_string(bounds.highest + 1ULL)), message);
                if (bounds.lowest > 0) {
                    EXPECT_EQ(Refusal(row, model, std::to_string(bounds.lowest - 1)), message);
                }
            }
        } else {
            EXPECT_STREQ(row.boundsMessage, "") << "a sentence about bounds the row has not";
        }
        // An empty edit stores the default the row gives (the frequencies' are the model's).
        if (row.entry && row.defaultText && row.record == FieldRecord::Channel) {
            RepeaterChannel channel = ChannelIn("");
            channel.SetField(row.field, "");
            EXPECT_EQ(ChannelAsEdited(channel, "").Field(row.field), row.defaultText);
        }
        if (row.entry && row.defaultText && row.record == FieldRecord::User) {
            RepeaterUser user = GoodUser();
            user.SetField(row.field, "");
            EXPECT_EQ(UserAsEdited(user).Field(row.field), row.defaultText);
        }
    }
}

}  // namespace
}  // namespace kvr
