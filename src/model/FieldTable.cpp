/*
 * Holds the table of field rows and the lookups over it. A row is found by its index, with the
 * system's fields first, then the channel's, then the user's, and RowOf checks that the row found
 * names the record and field asked for, throwing std::logic_error when it does not. BoundsFor
 * takes a model's own bounds over the row's only for the channel's power and timeout rows marked
 * by model. BoundsMessage and FieldHint expand a row's sentence by putting the bounds, the unit or
 * a length word in place of each braced placeholder, and an unknown placeholder throws. Allows
 * says whether a character belongs to one of the character sets.
 */
#include "model/FieldTable.h"

#include <stdexcept>

#include "model/NumberWords.h"

namespace kvr {
namespace {

// Compares against ASCII ranges only, so bytes of other letters or of UTF-8 text are neither
// digits nor letters.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

using CS = CharacterSet;
using R = FieldRecord;

// Three whole digits, the point and six decimals make ten characters.
constexpr int kFrequencyTextLength = 10;  // "146.520000"
// The point is the fourth character, index 3, as in 146.520000, so overtype typing steps over it.
constexpr int kFrequencyPoint = 3;

// Turn each record's field enum into the int index the rows store and RowOf compares against;
// constexpr so the table's initialiser can use them.
constexpr int Sys(SystemField field) {
    return static_cast<int>(field);
}
constexpr int Chan(ChannelField field) {
    return static_cast<int>(field);
}
constexpr int User(UserField field) {
    return static_cast<int>(field);
}

// Named nullopt values and flags, so each row reads as "no edit", "no bounds", "bounds by model"
// or "own bounds" rather than bare nullopt, true and false.
constexpr std::nullopt_t kNoEdit = std::nullopt;
constexpr std::nullopt_t kNoBounds = std::nullopt;
constexpr bool kByModel = true;
constexpr bool kOwn = false;

}  // namespace

// The image keeps 15 characters of a channel name: a 16th would be cut on
// saving. It keeps the broadcast interval in one byte. A slot's receive and
// transmit code edits take a DCS code of the operator's own.
// clang-format off
const std::array<FieldRow, kFieldRowCount> FieldTable = {{
    // record     field
    //   caption                         edit: length, characters, upper case, overtype, point
    //   bounds        by model  default       unit
    //   bounds message
    //   tool tip
    {R::System, Sys(SystemField::Password),
        "Password",                       FieldRule{10, CS::LettersDigits, false, false, -1},
        kNoBounds,     kOwn,     nullptr,      "",
        "",
        "Type password or leave blank to not use password protection."},
    {R::System, Sys(SystemField::Model),
        "Model",                          kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},

    {R::Channel, Chan(ChannelField::Name),
        "Channel Name",                   FieldRule{15, CS::ChannelName, true, false, -1},
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::Channel, Chan(ChannelField::RxFreq),
        "Rx Freq (MHz)",                  FieldRule{kFrequencyTextLength, CS::Digits, false, true, kFrequencyPoint},
        kNoBounds,     kOwn,     "000.000000", "MHz", "", ""},
    {R::Channel, Chan(ChannelField::TxFreq),
        "Tx Freq (MHz)",                  FieldRule{kFrequencyTextLength, CS::Digits, false, true, kFrequencyPoint},
        kNoBounds,     kOwn,     "000.000000", "MHz", "", ""},
    {R::Channel, Chan(ChannelField::Spacing),
        "Channel spacing",                kNoEdit,
        kNoBounds,     kOwn,     Words::Spacing125, "",   "", ""},
    {R::Channel, Chan(ChannelField::TxPower),
        "Power setting",                  FieldRule{3, CS::Digits, false, false, -1},
        NumberBounds{0, 995}, kByModel, "100", "",
        "The RF Power Level must be between {min} and {max}.",
        "{min}-{max}"},
    {R::Channel, Chan(ChannelField::BroadcastId),
        "Broadcast ID",                   FieldRule{8, CS::BroadcastId, true, false, -1},
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::Channel, Chan(ChannelField::MorseRate),
        "Morse code Tx rate",             FieldRule{2, CS::Digits, false, false, -1},
        NumberBounds{10, 25}, kOwn, "20",      "WPM",
        "The morse code rate must be between {min} and {max} {unit}.",
        "{min}-{max} {unit}"},
    {R::Channel, Chan(ChannelField::BroadcastInterval),
        "Broadcast interval (mins)",      FieldRule{0, CS::Digits, false, false, -1},
        NumberBounds{0, 255}, kOwn, "15",      "minutes",
        "The broadcast interval must be between {min} and {max} {unit}.",
        "{min}-{max} {unit}.  0 - disables updates."},
    {R::Channel, Chan(ChannelField::RemoteCode),
        "Remote access code",             FieldRule{4, CS::Digits, false, true, -1},
        kNoBounds,     kOwn,     "4826",       "",
        "",
        "{Length} digit PIN"},
    {R::Channel, Chan(ChannelField::TxTimeout),
        "Tx Timeout (secs)",              FieldRule{3, CS::Digits, false, false, -1},
        NumberBounds{0, 999}, kByModel, "240", "seconds",
        "The Tx Timeout must be between {min} and {max} {unit}.",
        "{min}-{max} {unit}. 0 disables"},
    {R::Channel, Chan(ChannelField::CsqRepeat),
        "CSQ Repeat",                     kNoEdit,
        kNoBounds,     kOwn,     Words::No,    "",   "", ""},
    {R::Channel, Chan(ChannelField::FanMode),
        "Cooling Fan Operation",          kNoEdit,
        kNoBounds,     kOwn,     Words::FanTxOnly,"",   "", ""},
    {R::Channel, Chan(ChannelField::CosMode),
        "COS Settings",                   kNoEdit,
        kNoBounds,     kOwn,     Words::CosCsq,"",   "", ""},
    {R::Channel, Chan(ChannelField::BroadcastMode),
        "Broadcast Activity Independent", kNoEdit,
        kNoBounds,     kOwn,     Words::BcActive,"",   "", ""},
    {R::Channel, Chan(ChannelField::DcsDecode),
        "DCS decode",                     kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::Channel, Chan(ChannelField::CtcssDecode),
        "CTCSS decode",                   kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::Channel, Chan(ChannelField::RxUserDcs),
        "User defined RX DCS",            kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::Channel, Chan(ChannelField::TxUserDcs),
        "User defined TX DCS",            kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::Channel, Chan(ChannelField::UserDcsSlot),
        "User defined DCS slot",          kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::Channel, Chan(ChannelField::RxUserDcsCode),
        "User defined RX DCS code",       kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::Channel, Chan(ChannelField::TxUserDcsCode),
        "User defined TX DCS code",       kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::Channel, Chan(ChannelField::CourtesyDelay),
        "Courtesy Tone Delay (ms)",       FieldRule{5, CS::Digits, false, false, -1},
        NumberBounds{0, 65535}, kOwn, "0",     "ms",
        "The Courtesy Tone Delay must be between {min} and {max} {unit}.",
        "{min}-{max} {unit}. 0 - No Delay"},
    {R::Channel, Chan(ChannelField::PreEmphasis),
        "PreEmphasis",                    kNoEdit,
        kNoBounds,     kOwn,     Words::Off,   "",   "", ""},

    {R::User, User(UserField::Slot),
        "Slot",                           kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::User, User(UserField::UserId),
        "User ID",                        FieldRule{8, CS::UserId, true, false, -1},
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::User, User(UserField::Active),
        "Status",                         kNoEdit,
        kNoBounds,     kOwn,     Words::Yes,   "",   "", ""},
    {R::User, User(UserField::RxType),
        "RX Signaling",                   kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::User, User(UserField::RxCode),
        "RX Code",                        FieldRule{3, CS::OctalDigits, false, false, -1},
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::User, User(UserField::RxInvert),
        "RX Inverted",                    kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::User, User(UserField::TxType),
        "TX Signaling",                   kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::User, User(UserField::TxCode),
        "TX Code",                        FieldRule{3, CS::OctalDigits, false, false, -1},
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::User, User(UserField::TxInvert),
        "TX Inverted",                    kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::User, User(UserField::Courtesy),
        "Courtesy Tone",                  kNoEdit,
        kNoBounds,     kOwn,     Words::CourtesyNone,"",   "", ""},
    {R::User, User(UserField::TxHoldTime),
        "TX Hold Time (ms)",              FieldRule{5, CS::PlainDigits, false, false, -1},
        NumberBounds{0, 9999}, kOwn, "250",    "ms",
        "The Tx Hold Time must be between {min} and {max,} milliseconds.",
        "{min}-{max} in {unit} (0 disables)"},
    {R::User, User(UserField::ToneInTail),
        "Include Tone-in-Tail",           kNoEdit,
        kNoBounds,     kOwn,     Words::No,    "",   "", ""},
    {R::User, User(UserField::AirMinutes),
        "Mins",                           kNoEdit,
        NumberBounds{0, 65535}, kOwn, nullptr, "minutes",
        "Mins is a whole number from {min} to {max}.",
        ""},
    {R::User, User(UserField::AirSeconds),
        "Secs",                           kNoEdit,
        NumberBounds{0, 255}, kOwn, nullptr,   "seconds",
        "Secs is a whole number from {min} to {max}.",
        ""},
    {R::User, User(UserField::RxUserDefined),
        "User Defined RX DCS",            kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
    {R::User, User(UserField::TxUserDefined),
        "User Defined TX DCS",            kNoEdit,
        kNoBounds,     kOwn,     nullptr,      "",   "", ""},
}};
// clang-format on

namespace {

// The table holds the records' fields in order, so a field's row is found by
// its index; the tests walk the table to keep it so.
const FieldRow& RowOf(FieldRecord record, int field) {
    // The row's index is the field plus the counts of the records before it: user field 2 lands at
    // the system's field count plus the channel's plus 2.
    int first = 0;
    if (record != FieldRecord::System) first += RepeaterSystem::kFieldCount;
    if (record == FieldRecord::User) first += RepeaterChannel::kFieldCount;
    // at() throws std::out_of_range for an index past the table, as a negative field converted to
    // size_t would be.
    const FieldRow& row = FieldTable.at(static_cast<std::size_t>(first + field));
    // Catches a table whose rows drifted from field order, which would otherwise hand back another
    // field's rule without any sign.
    if (row.record != record || row.field != field)
        throw std::logic_error("the field table is out of order at field " + std::to_string(field));
    return row;
}

// The model's own bounds for the row's field, if its row holds any.
std::optional<NumberBounds> ModelsBounds(const FieldRow& row, const std::string& model) {
    // An unknown model name gives nullptr here, and the row's own bounds are used instead.
    const ModelRow* modelRow = FindModel(model);
    if (!row.boundsByModel || modelRow == nullptr || row.record != FieldRecord::Channel)
        return std::nullopt;
    // Only power and timeout come from the model; any other channel row marked by model gets no
    // bounds here and falls back to its own.
    switch (static_cast<ChannelField>(row.field)) {
        case ChannelField::TxPower:
            return modelRow->powerBounds;
        case ChannelField::TxTimeout:
            return modelRow->timeoutBounds;
        default:
            return std::nullopt;
    }
}

// `pattern` with the row's placeholders filled.
std::string Filled(const char* pattern, const FieldRow& row, const std::string& model) {
    // Copies the pattern piece by piece: the text up to each "{", then the value for the name up
    // to the next "}".
    const std::string text = pattern;
    std::string filled;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find('{', at);
        // With no "{" left, close is set to npos as well, so the rest is copied; a "{" with no "}"
        // after it is also copied as plain text.
        const std::size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) {
            filled += text.substr(at);
            break;
        }
        filled += text.substr(at, open - at);
        // For "between {min} and {max}." with the power row's 0 and 995 and no model bounds, the
        // names are "min" and "max" and the result reads "between 0 and 995.".
        const std::string name = text.substr(open + 1, close - open - 1);
        if (name == "min") {
            // BoundsFor throws std::bad_optional_access for a row without bounds whose model gives
            // none, so {min} and {max} belong only in sentences of rows with bounds.
            filled += std::to_string(BoundsFor(row, model).lowest);
        } else if (name == "max") {
            filled += std::to_string(BoundsFor(row, model).highest);
        } else if (name == "max,") {
            // The hold time's 9999 comes out as "9,999".
            filled += WithThousands(BoundsFor(row, model).highest);
        } else if (name == "unit") {
            filled += row.unit;
        } else if (name == "Length") {
            // A row without an edit counts as length 0, which gives "Zero".
            const int length = row.entry ? row.entry->maxLength : 0;
            std::string word = NumberWord(static_cast<std::uint64_t>(length));
            // Only a lowercase ASCII first letter is raised: the remote code's length 4 gives
            // "four" and then "Four digit PIN"; lengths above ten come back as digits and are left
            // as they are.
            if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
                word[0] = static_cast<char>(word[0] - 'a' + 'A');
            filled += word;
        } else {
            // Every sentence in the table must use only the names above, or filling it throws.
            throw std::logic_error("unknown placeholder {" + name + "}");
        }
        // Resumes after the closing brace, so text between placeholders is kept.
        at = close + 1;
    }
    return filled;
}

}  // namespace

// Digits also takes "/", while PlainDigits takes digits alone; OctalDigits stops at "7", as DCS
// codes are octal.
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
    // Reached only for a value outside the enumerators, which allows nothing.
    return false;
}

// Each lookup passes the enum as the field index; all three throw through RowOf if the table is
// out of order.
const FieldRow& SystemFieldRow(SystemField field) {
    return RowOf(FieldRecord::System, static_cast<int>(field));
}

const FieldRow& ChannelFieldRow(ChannelField field) {
    return RowOf(FieldRecord::Channel, static_cast<int>(field));
}

const FieldRow& UserFieldRow(UserField field) {
    return RowOf(FieldRecord::User, static_cast<int>(field));
}

// Power with a known model takes that model's powerBounds; with an unknown model name it takes the
// row's 0 to 995. A row with neither throws std::bad_optional_access.
NumberBounds BoundsFor(const FieldRow& row, const std::string& model) {
    if (const std::optional<NumberBounds> own = ModelsBounds(row, model)) return *own;
    return row.bounds.value();
}

// An empty sentence comes back empty, as the loop in Filled never starts.
std::string BoundsMessage(const FieldRow& row, const std::string& model) {
    return Filled(row.boundsMessage, row, model);
}

std::string FieldHint(const FieldRow& row, const std::string& model) {
    return Filled(row.hint, row, model);
}

// A nullptr default is returned as "", so callers never meet a null pointer.
std::string DefaultText(const FieldRow& row) {
    return row.defaultText ? row.defaultText : "";
}

}  // namespace kvr
