#pragma once
// The channel editor's checks on OK, on a channel record: the dialog, import,
// paste and kvrtool all refuse a channel with the same words, in the same order.

#include <string>

#include "model/RepeaterChannel.h"

namespace kvr {

struct ChannelCheck {
    enum class Kind {
        Passed,
        Warning,     // a value out of its range: beep and a warning box
        Splinter,    // a frequency the repeater cannot make: the question, `offered` instead
        NotANumber,  // a frequency text that does not convert: an error box
    };
    Kind kind = Kind::Passed;
    ChannelField field = ChannelField::Name;  // the field refused
    std::string message;
    std::string offered;  // the splinter frequency (Splinter only)

    bool Passed() const { return kind == Kind::Passed; }
};

// The first refusal of `channel` for `model`, in the order OK checks: a name
// longer than the image keeps, the broadcast interval, the Morse rate, the
// receive and transmit frequencies, the power, the timeout, the courtesy tone
// delay and the reserved remote code.
ChannelCheck CheckChannel(const RepeaterChannel& channel, const std::string& model);

// The channel as the channel editor stores it after loading `channel` and OK:
// names in upper case, the defaults it shows for empty fields, and each choice
// as one of its words.
RepeaterChannel ChannelAsEdited(RepeaterChannel channel, const std::string& model);

}  // namespace kvr
