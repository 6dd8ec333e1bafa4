/*
 * Keeps one channel's values as the dialog shows them (channel_) apart from the copy handed back
 * (stored_), and copies the first into the second only when Finish's check passes. SetField and
 * RunSpacingRule share khz250Enabled_. SetField can turn 25.0 kHz back on, and each spacing
 * trigger replaces the flag with what ApplySpacingRules decides for the model and the transmit
 * frequency. Finish tells the operator the first refusal and returns it. Only a passing check sets
 * the OK result.
 */
#include "editors/ChannelEditor.h"

#include <cstdint>

#include "editors/ChannelCheck.h"
#include "editors/FrequencyRules.h"
#include "image/FreqBand.h"
#include "model/ValueTables.h"

namespace kvr {

ChannelEditor::ChannelEditor(EditorOperator& op) : op_(op) {
    // With no model loaded yet, both frequency edits start from the field table's default texts.
    channel_.SetField(ChannelField::RxFreq, DefaultFrequencyText("", Direction::Receive));
    channel_.SetField(ChannelField::TxFreq, DefaultFrequencyText("", Direction::Transmit));
}

void ChannelEditor::LoadChannel(RepeaterChannel channel, const std::string& model) {
    model_ = model;
    // Empty fields take the defaults the dialog shows for this model, so the view never starts
    // with an empty frequency.
    channel_ = ChannelAsEdited(std::move(channel), model_);
    // GetChannel returns the loaded values until a Finish passes.
    stored_ = channel_;
    // An unknown model keeps the caption already set.
    if (const ModelRow* row = FindModel(model_)) caption_ = row->displayName;
}

void ChannelEditor::SetField(ChannelField field, std::string text) {
    // A 25.0 kHz choice made while it is disabled is dropped, so the view shows the current
    // spacing again.
    if (field == ChannelField::Spacing && text == Words::Spacing250 && !khz250Enabled_) return;
    if (field == ChannelField::TxFreq) {
        // Any change of a transmit text that is a number offers 25.0 kHz again
        // until the next rule decides.
        try {
            FreqTextToHz(channel_.Field(ChannelField::TxFreq));
            khz250Enabled_ = true;
        } catch (const FrequencyTextError&) {
        }
    }
    channel_.SetField(field, std::move(text));
}

void ChannelEditor::RunSpacingRule(SpacingTrigger trigger) {
    std::int32_t txHz = 0;
    // A transmit text that is not a number gets an error box, and the spacing and its enabled
    // state stay as they were.
    try {
        txHz = FreqTextToHz(channel_.Field(ChannelField::TxFreq));
    } catch (const FrequencyTextError& e) {
        op_.ErrorBox(e.what());
        return;
    }
    const bool wide = channel_.Field(ChannelField::Spacing) == Words::Spacing250;
    const SpacingChoice choice = ApplySpacingRules(model_, txHz, trigger, {khz250Enabled_, wide});
    khz250Enabled_ = choice.khz250Enabled;
    // 12.5 kHz is written whenever 25.0 kHz is not selected, so exactly one spacing word is ever
    // stored.
    channel_.SetField(ChannelField::Spacing,
                      choice.khz250Selected ? Words::Spacing250 : Words::Spacing125);
}

void ChannelEditor::Opened() {
    RunSpacingRule(SpacingTrigger::Opening);
}

void ChannelEditor::LeaveTransmitFrequency(TransmitLeave how) {
    RunSpacingRule(SpacingTrigger::Leaving);
    // The Enter-or-Tab rule runs after the leaving rule, so its rows override what leaving set.
    if (how == TransmitLeave::ByEnterOrTab) RunSpacingRule(SpacingTrigger::EnterOrTab);
}

ChannelOutcome ChannelEditor::Finish() {
    const ChannelCheck check = CheckChannel(channel_, model_);
    switch (check.kind) {
        // Only this case copies the values into stored_ and ends the dialog with OK.
        case ChannelCheck::Kind::Passed:
            stored_ = channel_;
            result_ = ModalResult::OK;
            return ChannelOutcome::Stored(stored_);
        case ChannelCheck::Kind::Warning:
            ShowWarning(op_, check.message);
            break;
        case ChannelCheck::Kind::NotANumber:
            op_.ErrorBox(check.message);
            break;
        case ChannelCheck::Kind::Splinter:
            // The text offered is written only on OK, and the outcome is still a refusal, so the
            // next Finish checks it.
            op_.Beep();
            // Not accepted either way: the operator presses OK again to check the new text.
            if (op_.WarningOkCancel(check.message) == WarningAnswer::OK)
                channel_.SetField(check.field, check.offered);
            break;
    }
    // Every kind except Passed ends here, and the dialog stays open.
    return ChannelOutcome::Refused(check.field, check.message);
}

}  // namespace kvr
