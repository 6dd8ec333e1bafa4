#pragma once
// The check the channel editor runs on a frequency on OK: the model's range,
// standard step, and the splinter frequency offered when the synthesizer
// cannot make the exact one.

#include <cstdint>
#include <string>

#include "model/ValueTables.h"

namespace kvr {

enum class Direction { Receive, Transmit };

// The range a model allows in one direction; the ranges, defaults, messages
// and spacing plan are the model's row of ModelNames. A text that names no
// model has no range check, "000.000000" defaults and no spacing rules.
const FrequencyRange* RangeOf(const std::string& model, Direction direction);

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

// Why a frequency the repeater cannot make is refused where no one is asked
// (import): the question's statement without the question.
std::string SplinterRefusal(const std::string& typedText, const std::string& splinterText);

}  // namespace kvr
