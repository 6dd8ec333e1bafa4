#pragma once
// What each model allows for a channel's receive and transmit frequencies, and
// the check the channel editor runs on OK: range, standard step, and the
// splinter frequency offered when the synthesizer cannot make the exact one.

#include <array>
#include <cstdint>
#include <string>

#include "editors/EditorOperator.h"
#include "model/ValueTables.h"

namespace kvr {

enum class Direction { Receive, Transmit };

// Inclusive bounds in Hz.
struct FrequencyRange {
    std::int32_t lowest;
    std::int32_t highest;
    bool Contains(std::int32_t hz) const { return hz >= lowest && hz <= highest; }
};

// How the channel-spacing choice follows the transmit frequency (ChannelSpacing.h).
enum class SpacingPlan { None, Uhf, Vhf };

// One model's frequency rules. Single-band models carry the same range and
// message in both directions.
struct ModelFrequencyRules {
    const char* model;  // the stored word of ModelNames
    FrequencyRange receiveRange;
    FrequencyRange transmitRange;
    const char* receiveDefault;
    const char* transmitDefault;
    const char* receiveMessage;
    const char* transmitMessage;
    SpacingPlan spacing;

    const FrequencyRange& Range(Direction d) const {
        return d == Direction::Receive ? receiveRange : transmitRange;
    }
    const char* Default(Direction d) const {
        return d == Direction::Receive ? receiveDefault : transmitDefault;
    }
    const char* Message(Direction d) const {
        return d == Direction::Receive ? receiveMessage : transmitMessage;
    }
};

extern const std::array<ModelFrequencyRules, kModelCount> FrequencyRulesTable;

// The row of a model text, or nullptr for a text that names no model (no range
// check, "000.000000" defaults, no spacing rules).
const ModelFrequencyRules* FindFrequencyRules(const std::string& model);

// What the channel editor shows for an empty frequency field.
std::string DefaultFrequencyText(const std::string& model, Direction direction);

// The high-band flag used by the splinter search: the model's, false for any other text.
bool SplinterHighBand(const std::string& model);

// The outcome of checking one frequency text.
struct FrequencyVerdict {
    enum class Kind { Accepted, OutOfRange, Splinter };
    Kind kind = Kind::Accepted;
    std::string message;       // the range message or the splinter question
    std::string splinterText;  // the offered frequency (Splinter only), in range and taken
                               // by this check as it stands
};

// The check without the operator. Throws FrequencyTextError when the text is
// not a number.
FrequencyVerdict CheckFrequency(const std::string& model, const std::string& text,
                                Direction direction);

// The splinter question, joined from its fixed pieces.
std::string SplinterQuestion(Direction direction, const std::string& typedText,
                             const std::string& splinterText);

// The check with the operator: a range message (beep and warning), or the
// splinter question (beep and OK/Cancel; OK puts the splinter text into
// `editText`). True only when the text is accepted as it stands. Throws
// FrequencyTextError when the text is not a number.
bool ValidateFrequency(const std::string& model, std::string& editText, Direction direction,
                       EditorOperator& op);

}  // namespace kvr
