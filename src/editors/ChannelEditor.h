#pragma once
// The channel editor's logic: one channel's values, the spacing rules of
// ChannelSpacing.h on their three triggers, and the OK sequence with its
// questions. The view owns its edits' texts and carets and hands each change
// of a value to SetField; it shows Field() again after every call.
//
// Calling order (the caller): create, SetCaption, LoadChannel, show modally,
// GetChannel after an OK result. The view calls FormShow once the dialog is
// visible, TxFreqEditExit whenever the focus leaves the transmit edit, and
// TransmitEnterOrTab after an Enter or Tab in it has moved the focus on.

#include <string>

#include "editors/ChannelSpacing.h"
#include "editors/EditorOperator.h"
#include "model/RepeaterChannel.h"

namespace kvr {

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

    // The dialog became visible: the spacing rule for that trigger.
    void FormShow();
    // The focus left the transmit edit, by any means.
    void TxFreqEditExit();
    // Enter or Tab in the transmit edit, after the focus moved on.
    void TransmitEnterOrTab();

    void OKButtonClick();
    void cancelButtonClick() { result_ = ModalResult::Cancel; }
    void CloseBox() { cancelButtonClick(); }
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
