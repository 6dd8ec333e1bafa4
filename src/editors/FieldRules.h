#pragma once
// What each edit of the editors takes: its length, its characters, whether
// letters become upper case and whether typing overwrites, as the field's row
// of FieldTable says. The dialogs set their edits from these rules; import and
// paste check a record's texts against the same rules.

#include <optional>
#include <string>

#include "model/FieldTable.h"
#include "model/RepeaterChannel.h"
#include "model/RepeaterUser.h"

namespace kvr {

// The rule of a channel field the channel editor has an edit for.
std::optional<FieldRule> ChannelFieldRule(ChannelField field);
// The user editor's edits: the ID, the hold time, and a DCS code of the
// operator's own (RxCode, TxCode).
std::optional<FieldRule> UserFieldRule(UserField field);
// The system editor's and the password prompt's password edits.
FieldRule PasswordRule();

// True when the text could be typed into an edit of this rule.
bool Fits(const FieldRule& rule, const std::string& text);

// Why `text` cannot be typed into the edit called `title`: the first character
// it refuses, or its length. "" when the text fits.
std::string EntryProblem(const FieldRule& rule, const std::string& title, const std::string& text);

// The text as an edit of this rule shows it (upper case applied).
std::string AsShown(const FieldRule& rule, std::string text);

// A key typed into an overtype edit at `caret` (the start of a selection).
// Backspace moves the caret left; a character of the rule's set replaces the
// one at the caret, skipping the point, while the caret is before the length
// limit; any other key changes nothing.
struct Overtyped {
    std::string text;
    int caret;
};
Overtyped OvertypeKey(const FieldRule& rule, std::string text, int caret, char key);

}  // namespace kvr
