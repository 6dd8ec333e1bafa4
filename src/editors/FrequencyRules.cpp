#include "editors/FrequencyRules.h"

#include "image/FreqBand.h"

namespace kvr {
namespace {

constexpr FrequencyRange kUhf{400'000'000, 470'000'000};
constexpr FrequencyRange kUhfHigh{450'000'000, 520'000'000};
constexpr FrequencyRange kVhf{136'000'000, 174'000'000};
constexpr FrequencyRange k220{222'000'000, 224'995'000};

constexpr const char* kUhfDefault = "450.000000";
constexpr const char* kVhfDefault = "148.000000";
constexpr const char* k220Default = "222.000000";
constexpr const char* kNoModelDefault = "000.000000";

constexpr const char* kRxUhf = "The Rx frequencies must be between 400 and 470 MHz.";
constexpr const char* kRxVhf = "The Rx frequencies must be between 136 and 174 MHz.";
constexpr const char* kRx220 = "The Rx frequencies must be between 222 and 224.995 MHz.";
constexpr const char* kTxUhf = "The Tx frequencies must be between 400 and 470 MHz.";
constexpr const char* kTxVhf = "The Tx frequencies must be between 136 and 174 MHz.";
constexpr const char* kTx220 = "The Tx frequencies must be between 222 and 224.995 MHz.";
constexpr const char* kBothUhf = "The Rx and Tx frequencies must be between 400 and 470 MHz.";
constexpr const char* kBothUhfHigh = "The Rx and Tx frequencies must be between 450 and 520 MHz.";
constexpr const char* kBothVhf = "The Rx and Tx frequencies must be between 136 and 174 MHz.";
constexpr const char* kBoth220 = "The Rx and Tx frequencies must be between 222 and 224.995 MHz.";

constexpr int kNoStandardStep = 2;

// The frequency of the synthesizer setting the search finds for hz; the search
// removes the receiver offset itself and the setting's frequency adds it back.
std::int32_t NearestSetting(std::int32_t hz, bool isRx, bool highBand) {
    return SettingFrequency(FindSplinterSetting(hz, isRx, highBand), isRx, highBand);
}

// True when the check takes the text showing hz as it stands, without a
// message or a question. Outside the text's form hz shows as "000.000000".
bool TakenAsItStands(const ModelFrequencyRules* rules, std::int32_t hz, Direction direction,
                     bool highBand) {
    const std::int32_t shown = FreqTextToHz(HzToFreqText(hz));
    if (rules && !rules->Range(direction).Contains(shown)) return false;
    const bool isRx = direction == Direction::Receive;
    return StepClass(shown, isRx) != kNoStandardStep ||
           NearestSetting(shown, isRx, highBand) == shown;
}

// The search is not always faithful to its own results: for one or two
// off-step frequencies in a thousand, the frequency it finds is one for which
// a second search settles on another setting (up to three rounds: 462.179995
// MHz received on a high-band model gives 462.180096, then 462.180149, then
// 462.180170), and near a range's edge it can lie outside the range
// (469.999999 gives 470.000137). Offering such a frequency would ask again on
// the next OK or end in a range message, so walk from it toward the typed
// frequency, and on past it, to the first one taken as it stands. Multiples of
// 12.5 kHz are always taken, so the walk ends within 12.5 kHz beyond the typed
// frequency, inside every range whose edges are such multiples; 224.995 MHz is
// a standard receive step, and the tests try every transmit frequency between
// it and the standard transmit step below.
std::int32_t OfferedSplinter(const ModelFrequencyRules* rules, std::int32_t typed,
                             std::int32_t nearest, Direction direction, bool highBand) {
    const std::int32_t step = nearest > typed ? -1 : 1;
    std::int32_t offered = nearest;
    while (!TakenAsItStands(rules, offered, direction, highBand)) offered += step;
    return offered;
}

}  // namespace

// clang-format off
const std::array<ModelFrequencyRules, kModelCount> FrequencyRulesTable = {{
    // model    rx range   tx range   rx default   tx default   rx message    tx message    spacing
    {"KVR-A1", kUhf,     kUhf,     kUhfDefault, kUhfDefault, kBothUhf,     kBothUhf,     SpacingPlan::Uhf},
    {"KVR-A2", kUhfHigh, kUhfHigh, kUhfDefault, kUhfDefault, kBothUhfHigh, kBothUhfHigh, SpacingPlan::Uhf},
    {"KVR-B0", kVhf,     kVhf,     kVhfDefault, kVhfDefault, kBothVhf,     kBothVhf,     SpacingPlan::Vhf},
    {"KVR-M1", k220,     k220,     k220Default, k220Default, kBoth220,     kBoth220,     SpacingPlan::None},
    {"KVR-AB", kUhf,     kVhf,     kUhfDefault, kVhfDefault, kRxUhf,       kTxVhf,       SpacingPlan::None},
    {"KVR-BA", kVhf,     kUhf,     kVhfDefault, kUhfDefault, kRxVhf,       kTxUhf,       SpacingPlan::None},
    {"KVR-MA", k220,     kUhf,     k220Default, kUhfDefault, kRx220,       kTxUhf,       SpacingPlan::None},
    {"KVR-MB", k220,     kVhf,     k220Default, kVhfDefault, kRx220,       kTxVhf,       SpacingPlan::None},
    {"KVR-AM", kUhf,     k220,     kUhfDefault, k220Default, kRxUhf,       kTx220,       SpacingPlan::None},
    {"KVR-BM", kVhf,     k220,     kVhfDefault, k220Default, kRxVhf,       kTx220,       SpacingPlan::None},
}};
// clang-format on

const ModelFrequencyRules* FindFrequencyRules(const std::string& model) {
    for (const ModelFrequencyRules& row : FrequencyRulesTable)
        if (model == row.model) return &row;
    return nullptr;
}

std::string DefaultFrequencyText(const std::string& model, Direction direction) {
    const ModelFrequencyRules* rules = FindFrequencyRules(model);
    return rules ? rules->Default(direction) : kNoModelDefault;
}

bool SplinterHighBand(const std::string& model) {
    const ModelRow* row = FindModel(model);
    return row != nullptr && row->highBand;
}

FrequencyVerdict CheckFrequency(const std::string& model, const std::string& text,
                                Direction direction) {
    const std::int32_t hz = FreqTextToHz(text);
    const bool isRx = direction == Direction::Receive;
    FrequencyVerdict verdict;

    const ModelFrequencyRules* rules = FindFrequencyRules(model);
    if (rules && !rules->Range(direction).Contains(hz)) {
        verdict.kind = FrequencyVerdict::Kind::OutOfRange;
        verdict.message = rules->Message(direction);
        return verdict;
    }
    if (StepClass(hz, isRx) != kNoStandardStep) return verdict;

    const bool highBand = SplinterHighBand(model);
    const std::int32_t nearest = NearestSetting(hz, isRx, highBand);
    if (nearest == hz) return verdict;

    verdict.kind = FrequencyVerdict::Kind::Splinter;
    verdict.splinterText = HzToFreqText(OfferedSplinter(rules, hz, nearest, direction, highBand));
    verdict.message = SplinterQuestion(direction, text, verdict.splinterText);
    return verdict;
}

std::string SplinterQuestion(Direction direction, const std::string& typedText,
                             const std::string& splinterText) {
    std::string message =
        direction == Direction::Receive ? "The receiver frequency " : "The transmitter frequency ";
    message += "that you have selected, ";
    message += typedText;
    message += ", is not a standard frequency ";
    message += "(i.e. it is not evenly divisible 5 or 6.25 Hz).  The repeater can not ";
    message += "match this exact frequency.  The closest splinter frequency possible is ";
    message += splinterText;
    message += ".  Would you like to use that instead?";
    return message;
}

bool ValidateFrequency(const std::string& model, std::string& editText, Direction direction,
                       EditorOperator& op) {
    const FrequencyVerdict verdict = CheckFrequency(model, editText, direction);
    switch (verdict.kind) {
        case FrequencyVerdict::Kind::Accepted:
            return true;
        case FrequencyVerdict::Kind::OutOfRange:
            ShowWarning(op, verdict.message);
            return false;
        case FrequencyVerdict::Kind::Splinter:
            op.Beep();
            if (op.WarningOkCancel(verdict.message) == WarningAnswer::OK)
                editText = verdict.splinterText;
            // Not accepted either way: the operator presses OK again to check the new text.
            return false;
    }
    return false;
}

}  // namespace kvr
