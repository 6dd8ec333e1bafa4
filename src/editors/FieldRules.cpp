#include "editors/FieldRules.h"

#include <algorithm>
#include <cctype>

namespace kvr {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct ChannelRow {
    ChannelField field;
    FieldRule rule;
};

struct UserRow {
    UserField field;
    FieldRule rule;
};

using CS = CharacterSet;

// clang-format off
// The image keeps 15 characters of a channel name: a 16th would be cut on saving.
constexpr ChannelRow kChannelRules[] = {
    // field                             length                 characters        upper  overtype
    {ChannelField::Name,              {15,                   CS::ChannelName,  true,  false, -1}},
    {ChannelField::RxFreq,            {kFrequencyTextLength, CS::Digits,       false, true, kFrequencyPointPosition}},
    {ChannelField::TxFreq,            {kFrequencyTextLength, CS::Digits,       false, true, kFrequencyPointPosition}},
    {ChannelField::TxPower,           {3,                    CS::Digits,       false, false, -1}},
    {ChannelField::BroadcastId,       {8,                    CS::BroadcastId,  true,  false, -1}},
    {ChannelField::MorseRate,         {2,                    CS::Digits,       false, false, -1}},
    {ChannelField::BroadcastInterval, {0,                    CS::Digits,       false, false, -1}},
    {ChannelField::RemoteCode,        {kRemoteCodeLength,    CS::Digits,       false, true, -1}},
    {ChannelField::TxTimeout,         {3,                    CS::Digits,       false, false, -1}},
    {ChannelField::CourtesyDelay,     {5,                    CS::Digits,       false, false, -1}},
};

constexpr UserRow kUserRules[] = {
    // field                 length  characters        upper  overtype
    {UserField::UserId,     {8,     CS::UserId,       true,  false, -1}},
    {UserField::TxHoldTime, {5,     CS::PlainDigits,  false, false, -1}},
    {UserField::RxCode,     {3,     CS::OctalDigits,  false, false, -1}},
    {UserField::TxCode,     {3,     CS::OctalDigits,  false, false, -1}},
};
// clang-format on

std::string CharacterShown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
    static const char* const kHex = "0123456789ABCDEF";
    return std::string("0x") + kHex[byte >> 4] + kHex[byte & 0x0F];
}

}  // namespace

bool Allows(CharacterSet set, char c) {
    switch (set) {
        case CS::Digits:
            return IsDigit(c) || c == '/';
        case CS::PlainDigits:
            return IsDigit(c);
        case CS::OctalDigits:
            return c >= '0' && c <= '7';
        case CS::LettersDigits:
            return IsLetter(c) || IsDigit(c);
        case CS::ChannelName:
            return IsLetter(c) || IsDigit(c) || c == '/' || c == ' ';
        case CS::BroadcastId:
            return IsLetter(c) || IsDigit(c) || c == '/';
        case CS::UserId:
            return IsLetter(c) || IsDigit(c) || c == '-' || c == '.';
    }
    return false;
}

std::optional<FieldRule> ChannelFieldRule(ChannelField field) {
    for (const ChannelRow& row : kChannelRules)
        if (row.field == field) return row.rule;
    return std::nullopt;
}

std::optional<FieldRule> UserFieldRule(UserField field) {
    for (const UserRow& row : kUserRules)
        if (row.field == field) return row.rule;
    return std::nullopt;
}

FieldRule PasswordRule() {
    return {kPasswordMaxLength, CS::LettersDigits, false, false, -1};
}

bool Fits(const FieldRule& rule, const std::string& text) {
    return EntryProblem(rule, "", text).empty();
}

std::string EntryProblem(const FieldRule& rule, const std::string& title, const std::string& text) {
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
    if (!Allows(rule.characters, key) || caret >= rule.maxLength) return {std::move(text), caret};
    if (caret == rule.point) ++caret;
    // A short loaded text is appended to, so the caret never passes its end.
    const auto at = std::min(static_cast<std::size_t>(caret), text.size());
    if (at < text.size())
        text[at] = key;
    else
        text.push_back(key);
    int next = static_cast<int>(at) + 1;
    if (next == rule.point) ++next;
    next = std::min(next, static_cast<int>(text.size()));
    return {std::move(text), next};
}

}  // namespace kvr
