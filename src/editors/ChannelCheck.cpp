#include "editors/ChannelCheck.h"

#include "editors/EditNumber.h"
#include "editors/FieldRules.h"
#include "editors/FrequencyRules.h"
#include "image/FreqBand.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

constexpr const char* kReservedCode = "7319";  // the repeater's remote reboot code
constexpr const char* kReservedMessage =
    "The remote code '7319' is reserved for remote rebooting.  Please choose another remote "
    "access code.";

// A numeric field and its accepted values.
struct NumberRule {
    ChannelField field;
    NumberLimit limit;
};

// The repeater keeps the interval in one byte: a larger number would be stored
// as another interval, so it is refused rather than changed on saving.
constexpr NumberRule kInterval = {
    ChannelField::BroadcastInterval,
    {0, 255, "The broadcast interval must be between 0 and 255 minutes."}};
constexpr NumberRule kMorse = {ChannelField::MorseRate,
                               {10, 25, "The morse code rate must be between 10 and 25 WPM."}};
constexpr NumberRule kCourtesy = {
    ChannelField::CourtesyDelay,
    {0, 65535, "The Courtesy Tone Delay must be between 0 and 65535 ms."}};

struct DefaultText {
    ChannelField field;
    const char* text;
};
constexpr DefaultText kDefaults[] = {
    {ChannelField::TxPower, "100"},     {ChannelField::TxTimeout, "240"},
    {ChannelField::CourtesyDelay, "0"}, {ChannelField::BroadcastInterval, "15"},
    {ChannelField::MorseRate, "20"},    {ChannelField::RemoteCode, "4826"},
};

ChannelCheck Refusal(ChannelCheck::Kind kind, ChannelField field, std::string message) {
    ChannelCheck check;
    check.kind = kind;
    check.field = field;
    check.message = std::move(message);
    return check;
}

ChannelCheck CheckNumber(const RepeaterChannel& channel, const NumberRule& rule) {
    if (rule.limit.Contains(EditNumber(channel.Field(rule.field)))) return {};
    return Refusal(ChannelCheck::Kind::Warning, rule.field, rule.limit.message);
}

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
    return {};
}

}  // namespace

ChannelCheck CheckChannel(const RepeaterChannel& channel, const std::string& model) {
    // A longer name can only come from elsewhere than the edit; it would be
    // cut on saving, so it is refused rather than kept until then.
    const FieldRule nameRule = *ChannelFieldRule(ChannelField::Name);
    if (channel.Field(ChannelField::Name).size() > static_cast<std::size_t>(nameRule.maxLength))
        return Refusal(ChannelCheck::Kind::Warning, ChannelField::Name,
                       "The channel name takes at most " + std::to_string(nameRule.maxLength) +
                           " characters.");
    for (const NumberRule* rule : {&kInterval, &kMorse}) {
        if (ChannelCheck check = CheckNumber(channel, *rule); !check.Passed()) return check;
    }
    for (const Direction direction : {Direction::Receive, Direction::Transmit}) {
        if (ChannelCheck check = CheckFrequencyField(channel, model, direction); !check.Passed())
            return check;
    }
    // The power and timeout limits are the model's.
    const ModelRow* row = FindModel(model);
    const NumberRule power = {ChannelField::TxPower, row ? row->powerLimit : kPowerLimit};
    const NumberRule timeout = {ChannelField::TxTimeout, row ? row->timeoutLimit : kTimeoutLimit};
    for (const NumberRule* rule : {&power, &timeout, &kCourtesy}) {
        if (ChannelCheck check = CheckNumber(channel, *rule); !check.Passed()) return check;
    }
    if (channel.Field(ChannelField::RemoteCode) == kReservedCode)
        return Refusal(ChannelCheck::Kind::Warning, ChannelField::RemoteCode, kReservedMessage);
    return {};
}

RepeaterChannel ChannelAsEdited(RepeaterChannel channel, const std::string& model) {
    auto word = [&channel](ChannelField field, const char* when, const char* chosen,
                           const char* otherwise) {
        channel.SetField(field, channel.Field(field) == when ? chosen : otherwise);
    };
    for (const ChannelField field : {ChannelField::Name, ChannelField::BroadcastId})
        channel.SetField(field, AsShown(*ChannelFieldRule(field), channel.Field(field)));
    for (const DefaultText& fallback : kDefaults)
        if (channel.Field(fallback.field).empty()) channel.SetField(fallback.field, fallback.text);
    if (channel.Field(ChannelField::RxFreq).empty())
        channel.SetField(ChannelField::RxFreq, DefaultFrequencyText(model, Direction::Receive));
    if (channel.Field(ChannelField::TxFreq).empty())
        channel.SetField(ChannelField::TxFreq, DefaultFrequencyText(model, Direction::Transmit));
    word(ChannelField::Spacing, Words::Spacing250, Words::Spacing250, Words::Spacing125);
    word(ChannelField::CsqRepeat, Words::Yes, Words::Yes, Words::No);
    word(ChannelField::FanMode, Words::FanCont, Words::FanCont, Words::FanTxOnly);
    word(ChannelField::PreEmphasis, Words::On, Words::On, Words::Off);
    word(ChannelField::BroadcastMode, Words::BcAlways, Words::BcAlways, Words::BcActive);
    word(ChannelField::CosMode, Words::CosValid, Words::CosValid, Words::CosCsq);
    return channel;
}

}  // namespace kvr
