/*
 * Defines the tone and code tables with lookups by index and by text, the option words that user
 * and channel fields hold, and the table of ten repeater models with searches by stored word and
 * by image index. CodeText reads an entry, and CodeIndex finds the first entry equal to a text.
 * FullDcsCode pads a short DCS number to three digits. RangeMessage builds the channel editor's
 * refusal text from a model's receive and transmit ranges.
 */
#include "model/ValueTables.h"

#include "model/NumberWords.h"

namespace kvr {

const std::array<const char*, kCtcssToneCount> CtcssTones = {
    "67.0",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",  "94.8",
    "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8",
    "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9", "186.2",
    "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3"};

const std::array<const char*, kDcsCodeCount> DcsCodes = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072",
    "073", "074", "114", "115", "116", "125", "131", "132", "134", "143", "152", "155",
    "156", "162", "165", "172", "174", "205", "223", "226", "243", "244", "245", "251",
    "261", "263", "265", "271", "306", "311", "315", "331", "343", "346", "351", "364",
    "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "532", "546", "565", "606", "612", "624", "627", "631", "632",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

std::string CodeText(int index, bool isDcs) {
    // at() throws std::out_of_range for an index outside the table instead of reading past its
    // end.
    return isDcs ? DcsCodes.at(static_cast<std::size_t>(index))
                 : CtcssTones.at(static_cast<std::size_t>(index));
}

namespace {
// Compared in line: encoding an image looks up two codes in every slot, and a
// library comparison per entry made that the bulk of the work.
bool SameText(const std::string& text, const char* entry) {
    // Walks the stored text and stops at the entry's terminator. A shorter entry fails on reaching
    // its '\0', and a longer entry fails at the final check that it ends exactly where the text
    // does. So "67.0" matches "67.0" but not "67" or "67.05".
    for (std::size_t i = 0; i < text.size(); ++i)
        if (entry[i] == '\0' || entry[i] != text[i]) return false;
    return entry[text.size()] == '\0';
}
}  // namespace

int CodeIndex(const std::string& text, bool isDcs) {
    // One lambda serves both tables, since both are arrays of C strings. It returns the first
    // index that matches, or -1 when none does.
    auto search = [&text](const auto& table) {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (SameText(text, table[i])) return static_cast<int>(i);
        return -1;
    };
    return isDcs ? search(DcsCodes) : search(CtcssTones);
}

std::string FullDcsCode(const std::string& text) {
    constexpr std::size_t kDigits = 3;
    // Only texts of one or two digits are padded: "23" becomes "023" and "7" becomes "007". An
    // empty text, three or more characters, or any non-digit such as "2a" is returned unchanged.
    if (text.empty() || text.size() >= kDigits ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return text;
    return std::string(kDigits - text.size(), '0') + text;
}

const WordList2 ActiveWords = {"YES", "NO"};
const std::array<const char*, 3> SignalTypeWords = {"CTCSS", "DCS", "CSQ"};
const std::array<const char*, 3> InvertWords = {"YES", "NO", "N/A"};
const std::array<const char*, 4> CourtesyWords = {"NONE", "500 Hz", "1000 Hz", "1500 Hz"};
const WordList2 ToneInTailWords = {"YES", "NO"};
const WordList2 UserDefinedWords = {"YES", "NO"};
const WordList2 SpacingWords = {"12.5 kHz", "25.0 kHz"};
const WordList2 CsqRepeatWords = {"NO", "YES"};
const WordList2 CosWords = {"VALID", "CSQ"};
const WordList2 FanWords = {"TX ONLY", "CONT"};
const WordList2 BroadcastWords = {"BC_ALWAYS", "BC_ACTIVE"};
const WordList2 DcsDecodeWords = {"NO", "YES"};
const WordList2 CtcssDecodeWords = {"NO", "YES"};
const WordList2 UserDcsWords = {"YES", "NO"};
const WordList2 OnOffWords = {"ON", "OFF"};

namespace {

// Inclusive bounds in hertz, shared by the model rows. The 220 band ends at 224,995,000, which
// MegahertzText shows as "224.995".
constexpr FrequencyRange kUhf{400'000'000, 470'000'000};
constexpr FrequencyRange kUhfHigh{450'000'000, 520'000'000};
constexpr FrequencyRange kVhf{136'000'000, 174'000'000};
constexpr FrequencyRange k220{222'000'000, 224'995'000};

constexpr const char* kUhfDefault = "450.000000";
constexpr const char* kVhfDefault = "148.000000";
constexpr const char* k220Default = "222.000000";

// Every row uses this for both its power bounds and its timeout bounds, so no model narrows the
// fields' own limits.
constexpr std::nullopt_t kFieldsOwn = std::nullopt;

}  // namespace

// clang-format off
const std::array<ModelRow, kModelCount> ModelNames = {{
    // stored  display   band text of the editor  image band high  rx range  tx range
    //   rx default   tx default   spacing           power bounds  timeout bounds
    {"KVR-A1", "KVR-A1", "(UHF 400-470 MHz)",    1, 1, true,  kUhf,     kUhf,
        kUhfDefault, kUhfDefault, SpacingPlan::Uhf,  kFieldsOwn,   kFieldsOwn},
    {"KVR-A2", "KVR-A2", "(UHF 450-520 MHz)",    2, 2, true,  kUhfHigh, kUhfHigh,
        kUhfDefault, kUhfDefault, SpacingPlan::Uhf,  kFieldsOwn,   kFieldsOwn},
    {"KVR-B0", "KVR-B1", "(VHF - 136-174 MHz)",  0, 0, false, kVhf,     kVhf,
        kVhfDefault, kVhfDefault, SpacingPlan::Vhf,  kFieldsOwn,   kFieldsOwn},
    {"KVR-M1", "KVR-M1", "(VHF - 222-225 MHz)",  3, 3, true,  k220,     k220,
        k220Default, k220Default, SpacingPlan::None, kFieldsOwn,   kFieldsOwn},
    {"KVR-AB", "KVR-AB", " (UHF RX -> VHF TX)",  4, 1, true,  kUhf,     kVhf,
        kUhfDefault, kVhfDefault, SpacingPlan::None, kFieldsOwn,   kFieldsOwn},
    {"KVR-BA", "KVR-BA", " (VHF RX -> UHF TX)",  5, 0, false, kVhf,     kUhf,
        kVhfDefault, kUhfDefault, SpacingPlan::None, kFieldsOwn,   kFieldsOwn},
    {"KVR-MA", "KVR-MA", " (220 RX -> UHF TX)",  6, 3, true,  k220,     kUhf,
        k220Default, kUhfDefault, SpacingPlan::None, kFieldsOwn,   kFieldsOwn},
    {"KVR-MB", "KVR-MB", " (220 RX -> VHF TX)",  7, 3, true,  k220,     kVhf,
        k220Default, kVhfDefault, SpacingPlan::None, kFieldsOwn,   kFieldsOwn},
    {"KVR-AM", "KVR-AM", " (UHF RX -> 220 TX)",  8, 1, true,  kUhf,     k220,
        kUhfDefault, k220Default, SpacingPlan::None, kFieldsOwn,   kFieldsOwn},
    {"KVR-BM", "KVR-BM", " (VHF RX -> 220 TX)",  9, 0, false, kVhf,     k220,
        kVhfDefault, k220Default, SpacingPlan::None, kFieldsOwn,   kFieldsOwn},
}};
// clang-format on

int ModelRowIndex(const std::string& model) {
    // This is an exact, case-sensitive comparison with the stored word, not the display name.
    // "KVR-B1" finds no row, because that row stores "KVR-B0".
    for (std::size_t i = 0; i < ModelNames.size(); ++i)
        if (model == ModelNames[i].storedWord) return static_cast<int>(i);
    return -1;
}

const ModelRow* FindModel(const std::string& model) {
    const int row = ModelRowIndex(model);
    return row < 0 ? nullptr : &ModelNames[static_cast<std::size_t>(row)];
}

const ModelRow* FindModelByImageIndex(int imageIndex) {
    // Each image index from 0 to 9 appears in exactly one row, so the first match is the only one.
    for (const ModelRow& row : ModelNames)
        if (row.imageIndex == imageIndex) return &row;
    return nullptr;
}

std::string RangeMessage(const ModelRow& row, bool receive) {
    // Both bounds must agree for the one shared sentence. KVR-A1 gives "The Rx and Tx frequencies
    // must be between 400 and 470 MHz." for either direction. KVR-AB with receive false gives "The
    // Tx frequencies must be between 136 and 174 MHz."
    const bool oneRange = row.receiveRange.lowest == row.transmitRange.lowest &&
                          row.receiveRange.highest == row.transmitRange.highest;
    const char* frequencies = oneRange  ? "The Rx and Tx frequencies"
                              : receive ? "The Rx frequencies"
                                        : "The Tx frequencies";
    const FrequencyRange& range = receive ? row.receiveRange : row.transmitRange;
    return std::string(frequencies) + " must be between " + MegahertzText(range.lowest) + " and " +
           MegahertzText(range.highest) + " MHz.";
}

std::string ModelDisplayNameOrProg(const std::string& model) {
    const ModelRow* row = FindModel(model);
    // Any word absent from the table, the empty text included, falls back to "KVR-PROG".
    return row ? row->displayName : "KVR-PROG";
}

}  // namespace kvr
