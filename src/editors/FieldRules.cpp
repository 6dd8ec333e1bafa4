/*
 * Reads each edit's rule from its row of the field table and checks texts against it. EntryProblem
 * checks characters first, then length, and Fits is that check with an empty title. OvertypeKey
 * replays one key in an overtype edit whose point stays at a fixed position.
 */
#include "editors/FieldRules.h"

#include <algorithm>

namespace kvr {
namespace {

std::string CharacterShown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Printable ASCII is shown in quotes; anything else as two hex digits, so a tab shows as 0x09.
    if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
    static const char* const kHex = "0123456789ABCDEF";
    return std::string("0x") + kHex[byte >> 4] + kHex[byte & 0x0F];
}

}  // namespace

std::optional<FieldRule> ChannelFieldRule(ChannelField field) {
    return ChannelFieldRow(field).entry;
}

std::optional<FieldRule> UserFieldRule(UserField field) {
    return UserFieldRow(field).entry;
}

FieldRule PasswordRule() {
    // Calling value() on the optional throws std::bad_optional_access if the password row has no
    // entry.
    return SystemFieldRow(SystemField::Password).entry.value();
}

bool Fits(const FieldRule& rule, const std::string& text) {
    return EntryProblem(rule, "", text).empty();
}

std::string EntryProblem(const FieldRule& rule, const std::string& title, const std::string& text) {
    // A text with both a refused character and excess length reports the character.
    for (const char c : text) {
        if (!Allows(rule.characters, c))
            return "The character " + CharacterShown(c) + " cannot be typed into " + title + ".";
    }
    if (rule.maxLength > 0 && text.size() > static_cast<std::size_t>(rule.maxLength))
        return title + " takes at most " + std::to_string(rule.maxLength) + " characters.";
    return "";
}

std::string AsShown(const FieldRule& rule, std::string text) {
    if (rule.upperCase)
        std::transform(text.begin(), text.end(), text.begin(), [](char c) {
            return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        });
    return text;
}

Overtyped OvertypeKey(const FieldRule& rule, std::string text, int caret, char key) {
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    if (key == '\b') return {std::move(text), std::max(caret - 1, 0)};
    // A caret at or past maxLength takes no more characters.
    if (!Allows(rule.characters, key) || caret >= rule.maxLength) return {std::move(text), caret};
    // Example with point 3 in "146.520000": caret 3 and key '7' write at 4, and the caret moves to
    // 5.
    if (caret == rule.point) ++caret;
    // A short loaded text is appended to, so the caret never passes its end.
    const auto at = std::min(static_cast<std::size_t>(caret), text.size());
    if (at < text.size())
        text[at] = key;
    else
        text.push_back(key);
    int next = static_cast<int>(at) + 1;
    // Example: caret 2 and key '9' write at 2, and the next position 3 is the point, so the caret
    // goes to 4.
    if (next == rule.point) ++next;
    // The caret is capped at the text's length, so it cannot stand past a short text's end.
    next = std::min(next, static_cast<int>(text.size()));
    return {std::move(text), next};
}

}  // namespace kvr
