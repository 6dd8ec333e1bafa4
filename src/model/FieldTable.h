#pragma once
// One row for each field of the system, the channel and the user: what the
// field is called, what an edit of it takes (length, characters, case), the
// bounds of its number, the text an editor shows while it is empty, its unit,
// and the sentences that state its bounds. The edits, their tool tips, the
// record checks and import read a field's rule from here and nowhere else.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/RepeaterSystem.h"
#include "model/ValueTables.h"

namespace kvr {

enum class CharacterSet {
    Digits,         // "0" to "9" and "/" (the channel editor's numeric edits)
    PlainDigits,    // "0" to "9"
    OctalDigits,    // "0" to "7"
    LettersDigits,  // a password
    ChannelName,    // letters, digits, "/" and space
    BroadcastId,    // letters, digits and "/"
    UserId,         // letters, digits, "-" and "."
};

bool Allows(CharacterSet set, char c);

// What an edit of a field takes.
struct FieldRule {
    int maxLength;  // 0: no limit
    CharacterSet characters;
    bool upperCase;  // letters are shown and stored in upper case
    bool overtype;   // typing replaces the character at the caret; the length stays fixed
    int point;       // where an overtype text keeps its point, which typing skips; -1: none
};

enum class FieldRecord { System, Channel, User };

// The placeholders of a row's sentences: {min} and {max} are its bounds,
// {max,} the upper one with thousands separated, {unit} its unit and
// {Length} its edit's length as a capitalised word ("Four").
struct FieldRow {
    FieldRecord record;
    int field;                       // the index of the field in its record
    const char* caption;             // what the editors call the field
    std::optional<FieldRule> entry;  // none: no editor has an edit for it
    std::optional<NumberBounds> bounds;
    bool boundsByModel;         // a model's row may hold other bounds (ModelRow)
    const char* defaultText;    // shown for an empty field; nullptr: none
    const char* unit;           // "" when the number has none
    const char* boundsMessage;  // why a number outside the bounds is refused
    const char* hint;           // the edit's tool tip; "" none
};

constexpr int kFieldRowCount =
    RepeaterSystem::kFieldCount + RepeaterChannel::kFieldCount + RepeaterUser::kFieldCount;

// Every row: the system's fields, then the channel's, then the user's, each in
// field order.
extern const std::array<FieldRow, kFieldRowCount> FieldTable;

const FieldRow& SystemFieldRow(SystemField field);
const FieldRow& ChannelFieldRow(ChannelField field);
const FieldRow& UserFieldRow(UserField field);

// The row's bounds for `model`: the model's own where its row sets them, else
// the field's. Only for a row with bounds.
NumberBounds BoundsFor(const FieldRow& row, const std::string& model);

// The row's sentences with their placeholders filled for `model`.
std::string BoundsMessage(const FieldRow& row, const std::string& model);
std::string FieldHint(const FieldRow& row, const std::string& model);

// The text an editor shows for the field while it is empty; "" for a row without one.
std::string DefaultText(const FieldRow& row);

}  // namespace kvr
