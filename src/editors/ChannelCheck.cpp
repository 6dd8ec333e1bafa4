/*
 * Checks an edited channel and normalises it, using rules from the editor tables. CheckChannel
 * goes through the fields in a fixed order and returns the first refusal, built by Refusal.
 * CheckNumber and CheckFrequencyField turn the range and frequency rules into refusals.
 * ChannelAsEdited is separate from CheckChannel: it fills empty fields and snaps choice fields the
 * way the channel editor stores them.
 */
#include "editors/ChannelCheck.h"

#include "editors/EditNumber.h"
#include "editors/FieldRules.h"
#include "editors/FrequencyRules.h"
#include "image/FreqBand.h"
#include "model/FieldTable.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

// Compared as exact text, so "7319" is refused but " 7319" is not.
constexpr const char* kReservedCode = "7319";  // the repeater's remote reboot code
constexpr const char* kReservedMessage =
    "The remote code '7319' is reserved for remote rebooting.  Please choose another remote "
    "access code.";

ChannelCheck Refusal(ChannelCheck::Kind kind, ChannelField field, std::string message) {
    ChannelCheck check;
    check.kind = kind;
    check.field = field;
    check.message = std::move(message);
    return check;
}

// The field's number within its bounds for `model`, as its row states them.
ChannelCheck CheckNumber(const RepeaterChannel& channel, ChannelField field,
                         const std::string& model) {
    // The bounds may differ by model. EditNumber turns the field's text into the value that the
    // bounds test.
    const FieldRow& row = ChannelFieldRow(field);
    if (BoundsFor(row, model).Contains(EditNumber(channel.Field(field)))) return {};
    return Refusal(ChannelCheck::Kind::Warning, field, BoundsMessage(row, model));
}

// Checks the receive or the transmit frequency. Text that cannot be converted becomes NotANumber.
// A splinter refusal also carries the frequency the repeater can make, in offered.
ChannelCheck CheckFrequencyField(const RepeaterChannel& channel, const std::string& model,
                                 Direction direction) {
    const ChannelField field =
        direction == Direction::Receive ? ChannelField::RxFreq : ChannelField::TxFreq;
    FrequencyVerdict verdict;
    try {
        verdict = CheckFrequency(model, channel.Field(field), direction);
    } catch (const FrequencyTextError& e) {
        return Refusal(ChannelCheck::Kind::NotANumber, field, e.what());
    }
    switch (verdict.kind) {
        case FrequencyVerdict::Kind::Accepted:
            return {};
        case FrequencyVerdict::Kind::OutOfRange:
            return Refusal(ChannelCheck::Kind::Warning, field, verdict.message);
        case FrequencyVerdict::Kind::Splinter: {
            ChannelCheck check =
                Refusal(ChannelCheck::Kind::Splinter, field, std::move(verdict.message));
            check.offered = verdict.splinterText;
            return check;
        }
    }
    // Reached only for a verdict kind that the switch does not list, and that channel passes.
    return {};
}

}  // namespace

// The name check comes first, then the interval and Morse rate, then both frequencies, then power,
// timeout and courtesy delay, and finally the remote code. Changing this order changes which
// refusal the user sees first.
ChannelCheck CheckChannel(const RepeaterChannel& channel, const std::string& model) {
    // A longer name can only come from elsewhere than the edit; it would be
    // cut on saving, so it is refused rather than kept until then.
    const FieldRule nameRule = *ChannelFieldRule(ChannelField::Name);
    // The length is counted in bytes of the stored text.
    if (channel.Field(ChannelField::Name).size() > static_cast<std::size_t>(nameRule.maxLength))
        return Refusal(ChannelCheck::Kind::Warning, ChannelField::Name,
                       "The channel name takes at most " + std::to_string(nameRule.maxLength) +
                           " characters.");
    for (const ChannelField field : {ChannelField::BroadcastInterval, ChannelField::MorseRate}) {
        if (ChannelCheck check = CheckNumber(channel, field, model); !check.Passed()) return check;
    }
    for (const Direction direction : {Direction::Receive, Direction::Transmit}) {
        if (ChannelCheck check = CheckFrequencyField(channel, model, direction); !check.Passed())
            return check;
    }
    for (const ChannelField field :
         {ChannelField::TxPower, ChannelField::TxTimeout, ChannelField::CourtesyDelay}) {
        if (ChannelCheck check = CheckNumber(channel, field, model); !check.Passed()) return check;
    }
    if (channel.Field(ChannelField::RemoteCode) == kReservedCode)
        return Refusal(ChannelCheck::Kind::Warning, ChannelField::RemoteCode, kReservedMessage);
    return {};
}

RepeaterChannel ChannelAsEdited(RepeaterChannel channel, const std::string& model) {
    // A choice keeps the one word that picks its other control; anything else
    // shows as the field's default.
    auto word = [&channel](ChannelField field, const char* kept) {
        if (channel.Field(field) != kept)
            channel.SetField(field, DefaultText(ChannelFieldRow(field)));
    };
    // Name and broadcast ID are rewritten into the form the editor shows.
    for (const ChannelField field : {ChannelField::Name, ChannelField::BroadcastId})
        channel.SetField(field, AsShown(*ChannelFieldRule(field), channel.Field(field)));
    // An empty edit shows its default; the frequencies' are the model's.
    for (const FieldRow& row : FieldTable) {
        if (row.record != FieldRecord::Channel || !row.entry || row.defaultText == nullptr ||
            !channel.Field(row.field).empty())
            continue;
        const auto field = static_cast<ChannelField>(row.field);
        // The frequency defaults depend on the model, so the table's defaultText is not used for
        // them.
        if (field == ChannelField::RxFreq || field == ChannelField::TxFreq) {
            channel.SetField(field, DefaultFrequencyText(model, field == ChannelField::RxFreq
                                                                    ? Direction::Receive
                                                                    : Direction::Transmit));
        } else {
            channel.SetField(field, row.defaultText);
        }
    }
    // These calls run after the filling above. Any choice whose text is not exactly the word shown
    // is set to its row's default, whether the field was empty or held some other text.
    word(ChannelField::Spacing, Words::Spacing250);
    word(ChannelField::CsqRepeat, Words::Yes);
    word(ChannelField::FanMode, Words::FanCont);
    word(ChannelField::PreEmphasis, Words::On);
    word(ChannelField::BroadcastMode, Words::BcAlways);
    word(ChannelField::CosMode, Words::CosValid);
    return channel;
}

}  // namespace kvr
