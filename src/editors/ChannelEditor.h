#pragma once
// The channel editor's logic: one channel's values, the spacing rules of
// ChannelSpacing.h on their three triggers, and the OK sequence with its
// questions. The view owns its edits' texts and carets and hands each change
// of a value to SetField; it shows Field() again after every call.
//
// Calling order (the caller): create, SetCaption, LoadChannel, show modally,
// GetChannel after an OK result. The view calls Opened once the dialog is
// visible and LeaveTransmitFrequency whenever the focus leaves the transmit
// edit, saying whether Enter or Tab moved it on.

#include <string>

#include "editors/ChannelSpacing.h"
#include "editors/EditorOperator.h"
#include "editors/EditorOutcome.h"
#include "model/RepeaterChannel.h"

namespace kvr {

// How the focus left the transmit edit: moved on by Enter or Tab, or taken
// away otherwise (a click elsewhere, OK among them).
enum class TransmitLeave { ByEnterOrTab, Elsewhere };

// The channel as stored, or the refusal (a splinter question counts as one).
using ChannelOutcome = EditorOutcome<RepeaterChannel, ChannelField>;

class ChannelEditor {
  public:
    explicit ChannelEditor(EditorOperator& op);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    // Copies the whole channel (fields and users), keeps the model, sets the
    // caption to the model's display name when the model is one of the ten;
    // empty fields take the defaults the dialog shows.
    void LoadChannel(RepeaterChannel channel, const std::string& model);
    // The channel as loaded, and after an OK result as stored.
    RepeaterChannel GetChannel() const { return stored_; }
    const std::string& Model() const { return model_; }

    // A value as the dialog shows it: an edit's text, or a choice's word.
    const std::string& Field(ChannelField field) const { return channel_.Field(field); }
    // The operator changed a value. 25.0 kHz cannot be chosen while disabled.
    void SetField(ChannelField field, std::string text);
    // Whether the 25.0 kHz choice is offered; 12.5 kHz always is.
    bool Wide250Enabled() const { return khz250Enabled_; }

    // The dialog became visible: the spacing rule for its opening, once.
    void Opened();
    // The focus left the transmit edit: the spacing rule for leaving it, then,
    // when Enter or Tab moved the focus on, the rule for that key, which has
    // the last word.
    void LeaveTransmitFrequency(TransmitLeave how);

    // OK: the checks in their order, the first refusal told to the operator.
    // A splinter question answered OK puts the splinter text into the field,
    // to be checked by the next Finish.
    ChannelOutcome Finish();
    // Cancel, Escape or the close box: nothing is stored.
    void Cancel() { result_ = ModalResult::Cancel; }
    ModalResult Result() const { return result_; }

  private:
    // The spacing rule for the transmit text; a text that is not a number is
    // reported with ErrorBox instead.
    void RunSpacingRule(SpacingTrigger trigger);

    EditorOperator& op_;
    RepeaterChannel channel_;  // the values as the dialog shows them
    RepeaterChannel stored_;
    std::string model_;
    bool khz250Enabled_ = true;
    std::string caption_ = "New Channel";
    ModalResult result_ = ModalResult::None;
};

}  // namespace kvr
