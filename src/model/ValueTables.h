#pragma once
// The fixed vocabulary of a configuration: tone and code tables, the option
// words the fields hold, and the table of repeater models.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/BandPlan.h"

namespace kvr {

constexpr int kCtcssToneCount = 38;
constexpr int kDcsCodeCount = 83;

extern const std::array<const char*, kCtcssToneCount> CtcssTones;
extern const std::array<const char*, kDcsCodeCount> DcsCodes;

// The text of entry `index` of DcsCodes (isDcs) or CtcssTones; the caller keeps
// the index inside the table.
std::string CodeText(int index, bool isDcs);

// Index of the first entry that equals `text` exactly, or -1.
int CodeIndex(const std::string& text, bool isDcs);

// A DCS code written without its leading zeros ("23", as a spreadsheet shows
// 023) in the three digits of the list and the channel record ("023"); any
// other text as it is. A code is always three digits on the repeater: "23"
// stored as typed would be the code 230.
std::string FullDcsCode(const std::string& text);

// Option words, compared exactly and case-sensitively.
namespace Words {
constexpr const char* Yes = "YES";
constexpr const char* No = "NO";
constexpr const char* NotApplicable = "N/A";
constexpr const char* Ctcss = "CTCSS";
constexpr const char* Dcs = "DCS";
constexpr const char* Csq = "CSQ";
constexpr const char* CourtesyNone = "NONE";
constexpr const char* Courtesy500 = "500 Hz";
constexpr const char* Courtesy1000 = "1000 Hz";
constexpr const char* Courtesy1500 = "1500 Hz";
constexpr const char* Spacing125 = "12.5 kHz";
constexpr const char* Spacing250 = "25.0 kHz";
constexpr const char* CosValid = "VALID";
constexpr const char* CosCsq = "CSQ";
constexpr const char* FanTxOnly = "TX ONLY";
constexpr const char* FanCont = "CONT";
constexpr const char* BcAlways = "BC_ALWAYS";
constexpr const char* BcActive = "BC_ACTIVE";
constexpr const char* On = "ON";
constexpr const char* Off = "OFF";
}  // namespace Words

using WordList2 = std::array<const char*, 2>;
extern const WordList2 ActiveWords;
extern const std::array<const char*, 3> SignalTypeWords;
extern const std::array<const char*, 3> InvertWords;
extern const std::array<const char*, 4> CourtesyWords;
extern const WordList2 ToneInTailWords;
extern const WordList2 UserDefinedWords;
extern const WordList2 SpacingWords;
extern const WordList2 CsqRepeatWords;
extern const WordList2 CosWords;
extern const WordList2 FanWords;
extern const WordList2 BroadcastWords;
extern const WordList2 DcsDecodeWords;
extern const WordList2 CtcssDecodeWords;
extern const WordList2 UserDcsWords;
extern const WordList2 OnOffWords;

// Inclusive bounds in Hz.
struct FrequencyRange {
    std::int32_t lowest;
    std::int32_t highest;
    bool Contains(std::int32_t hz) const { return hz >= lowest && hz <= highest; }
};

// A numeric field's inclusive bounds (see FieldTable).
struct NumberBounds {
    std::uint32_t lowest;
    std::uint32_t highest;
    bool Contains(std::uint64_t number) const { return number >= lowest && number <= highest; }
};

// How the channel-spacing choice follows the transmit frequency.
enum class SpacingPlan { None, Uhf, Vhf };

// What one repeater model is and can do: its names, its place in the image,
// its receiver's band plan (named by its band class, see BandPlans), its
// receive and transmit bands with the channel editor's defaults, how its
// channel spacing follows the transmit frequency, and the RF power and Tx
// timeout bounds where the model differs from the fields' own (FieldTable).
struct ModelRow {
    const char* storedWord;
    const char* displayName;
    const char* bandText;  // the system editor's button text after the name and a space
    int imageIndex;
    int bandClass;
    bool highBand;
    FrequencyRange receiveRange;
    FrequencyRange transmitRange;
    const char* receiveDefault;  // the channel editor's text for an empty frequency
    const char* transmitDefault;
    SpacingPlan spacing;
    std::optional<NumberBounds> powerBounds;  // none: the field's own
    std::optional<NumberBounds> timeoutBounds;
};

constexpr int kModelCount = 10;
extern const std::array<ModelRow, kModelCount> ModelNames;

// The row whose stored word equals `model`, or nullptr.
const ModelRow* FindModel(const std::string& model);
// Row number (0..9) of a stored word, or -1.
int ModelRowIndex(const std::string& model);
// The row whose image index is `imageIndex`, or nullptr.
const ModelRow* FindModelByImageIndex(int imageIndex);

// Why the channel editor refuses a frequency outside the model's receive
// (`receive`) or transmit range. A model that receives and transmits on one
// range states both in one sentence.
std::string RangeMessage(const ModelRow& row, bool receive);

// Tree root text: the display name, or "KVR-PROG" for a word that names no model.
std::string ModelDisplayNameOrProg(const std::string& model);

}  // namespace kvr
