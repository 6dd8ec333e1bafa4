#pragma once
// What each edit of the editors takes: its length, its characters, whether
// letters become upper case and whether typing overwrites. The dialogs set
// their edits from these rows; import and paste check a record's texts
// against the same rows.

#include <optional>
#include <string>

#include "model/RepeaterChannel.h"
#include "model/RepeaterUser.h"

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

struct FieldRule {
    int maxLength;  // 0: no limit
    CharacterSet characters;
    bool upperCase;  // letters are shown and stored in upper case
    bool overtype;   // typing replaces the character at the caret; the length stays fixed
    int point;       // where an overtype text keeps its point, which typing skips; -1: none
};

constexpr int kFrequencyTextLength = 10;  // "146.520000"
constexpr int kFrequencyPointPosition = 3;
constexpr int kRemoteCodeLength = 4;
constexpr int kPasswordMaxLength = 10;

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
