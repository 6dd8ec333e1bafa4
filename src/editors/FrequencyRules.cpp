#include "editors/FrequencyRules.h"

#include "image/FreqBand.h"
#include "model/FieldTable.h"

namespace kvr {
namespace {

constexpr int kNoStandardStep = 2;

// The words both the editor's question and import's refusal use.
constexpr const char* kCannotMatch = "The repeater can not match ";
std::string ClosestSplinter(const std::string& splinterText) {
    return "The closest splinter frequency possible is " + splinterText;
}

// The frequency of the synthesizer setting the search finds for hz; the search
// removes the receiver offset itself and the setting's frequency adds it back.
std::int32_t NearestSetting(std::int32_t hz, bool isRx, bool highBand) {
    return SettingFrequency(FindSplinterSetting(hz, isRx, highBand), isRx, highBand);
}

// True when the check takes the text showing hz as it stands, without a
// message or a question. Outside the text's form hz shows as "000.000000".
bool TakenAsItStands(const FrequencyRange* range, std::int32_t hz, Direction direction,
                     bool highBand) {
    const std::int32_t shown = FreqTextToHz(HzToFreqText(hz));
    if (range && !range->Contains(shown)) return false;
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
std::int32_t OfferedSplinter(const FrequencyRange* range, std::int32_t typed, std::int32_t nearest,
                             Direction direction, bool highBand) {
    const std::int32_t step = nearest > typed ? -1 : 1;
    std::int32_t offered = nearest;
    while (!TakenAsItStands(range, offered, direction, highBand)) offered += step;
    return offered;
}

}  // namespace

const FrequencyRange* RangeOf(const std::string& model, Direction direction) {
    const ModelRow* row = FindModel(model);
    if (!row) return nullptr;
    return direction == Direction::Receive ? &row->receiveRange : &row->transmitRange;
}

std::string DefaultFrequencyText(const std::string& model, Direction direction) {
    const ModelRow* row = FindModel(model);
    if (!row)
        return DefaultText(ChannelFieldRow(direction == Direction::Receive ? ChannelField::RxFreq
                                                                           : ChannelField::TxFreq));
    return direction == Direction::Receive ? row->receiveDefault : row->transmitDefault;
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

    const FrequencyRange* range = RangeOf(model, direction);
    if (range && !range->Contains(hz)) {
        verdict.kind = FrequencyVerdict::Kind::OutOfRange;
        verdict.message = RangeMessage(*FindModel(model), isRx);
        return verdict;
    }
    if (StepClass(hz, isRx) != kNoStandardStep) return verdict;

    const bool highBand = SplinterHighBand(model);
    const std::int32_t nearest = NearestSetting(hz, isRx, highBand);
    if (nearest == hz) return verdict;

    verdict.kind = FrequencyVerdict::Kind::Splinter;
    verdict.splinterText = HzToFreqText(OfferedSplinter(range, hz, nearest, direction, highBand));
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
    message += "(i.e. it is not evenly divisible 5 or 6.25 Hz).  ";
    message += kCannotMatch;
    message += "this exact frequency.  ";
    message += ClosestSplinter(splinterText);
    message += ".  Would you like to use that instead?";
    return message;
}

std::string SplinterRefusal(const std::string& typedText, const std::string& splinterText) {
    return kCannotMatch + typedText + " exactly.  " + ClosestSplinter(splinterText) + ".";
}

}  // namespace kvr
