/*
 * Carries out Copy and Paste against the workspace's selection and clipboard. Copy writes both
 * clipboard forms of the selected user or channel. Paste reads our exact form when it is present,
 * and otherwise hands the clipboard text to TextRowPaste. It then checks that the copy fits the
 * selection, runs the paste rules on a copy of the system, asks before replacing anything in use,
 * and shows and records the result as one undo step. CanCopy and CanPaste test the same cases
 * without acting, and they drive the context menu's enablement.
 */
#include "app/ClipboardCommands.h"

#include "app/CommandErrors.h"
#include "app/PasteRules.h"
#include "app/WorkspaceContent.h"

namespace kvr {

namespace {

// The first slot of `channel` not in use, or -1.
int FirstFreeSlot(const RepeaterChannel& channel) {
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot) {
        if (channel.User(slot).IsEmpty()) return slot;
    }
    return -1;
}

bool SelectedUserInUse(const MainWindowState& state) {
    // HasUser alone is not enough: the selected slot must also hold a user.
    return state.HasUser() &&
           !state.CurrentSystem.User(state.SelectedChannel, state.SelectedUser).IsEmpty();
}

bool SelectedChannelInUse(const MainWindowState& state) {
    return state.HasChannel() && !state.CurrentSystem.Channel(state.SelectedChannel).IsEmpty();
}

}  // namespace

bool ClipboardCommands::CanCopy() const {
    const MainWindowState& state = workspace_.State();
    if (!workspace_.DocumentCommandsEnabled()) return false;
    // With a slot selected, an empty slot disables Copy even when its channel is in use.
    return state.HasUser() ? SelectedUserInUse(state) : SelectedChannelInUse(state);
}

std::optional<ClipboardContent> ClipboardCommands::ClipboardCopy() const {
    // Absent form and unreadable form both give nullopt here. Callers that must tell the two apart
    // read the form themselves.
    const std::optional<std::string> bytes = workspace_.Ui().clipboard.ClipboardExactForm();
    if (!bytes) return std::nullopt;
    ParsedClipboard parsed = ParseExactForm(*bytes);
    if (!parsed.ok) return std::nullopt;
    return parsed.content;
}

bool ClipboardCommands::Fits(const ClipboardContent& copy) const {
    const MainWindowState& state = workspace_.State();
    // A channel copy goes onto a channel selected without a slot, whether or not it is in use. A
    // user copy needs the selected channel in use, with or without a slot selected.
    if (copy.kind == CopiedKind::Channel) return state.HasChannel() && !state.HasUser();
    return SelectedChannelInUse(state);
}

bool ClipboardCommands::CanPaste() const {
    if (!workspace_.DocumentCommandsEnabled()) return false;
    // Our own form comes first, even one that cannot be read.
    if (!workspace_.Ui().clipboard.ClipboardExactForm())
        return textRows_.CanPaste(workspace_.Ui().clipboard.ClipboardText());
    const std::optional<ClipboardContent> copy = ClipboardCopy();
    // A present but unreadable form disables Paste here, while Paste itself still reports why.
    return copy && Fits(*copy);
}

void ClipboardCommands::UpdateMenuEnablement(MenuOrigin origin) {
    // The user list offers them for a slot, not for the channel it lists.
    const bool offered = origin != MenuOrigin::Other &&
                         (origin != MenuOrigin::UserList || workspace_.State().HasUser());
    workspace_.Ui().frame.SetPopupItemEnabled(PopupItem::Copy, offered && CanCopy());
    workspace_.Ui().frame.SetPopupItemEnabled(PopupItem::Paste, offered && CanPaste());
}

void ClipboardCommands::Copy() {
    MainWindowUi& ui = workspace_.Ui();
    // Beeps rather than acting when nothing in use is selected.
    if (!CanCopy()) {
        ui.messages.Beep();
        return;
    }
    const MainWindowState& state = workspace_.State();
    const RepeaterSystem& system = state.CurrentSystem;
    const int channel = state.SelectedChannel;
    // If encoding throws, RunReportingErrors reports it; PutOnClipboard is never reached, so the
    // clipboard is left unchanged.
    RunReportingErrors(ui, [&] {
        if (state.HasUser()) {
            ui.clipboard.PutOnClipboard(ExactFormOfUser(system, channel, state.SelectedUser),
                                        PlainTextOfUser(system, channel, state.SelectedUser));
        } else {
            ui.clipboard.PutOnClipboard(ExactFormOfChannel(system, channel),
                                        PlainTextOfChannel(system, channel));
        }
    });
}

void ClipboardCommands::Paste() {
    MainWindowState& state = workspace_.State();
    // Checked again here because Paste can run from a shortcut without CanPaste.
    if (!workspace_.DocumentCommandsEnabled()) {
        workspace_.Ui().messages.Beep();
        return;
    }
    const std::optional<std::string> bytes = workspace_.Ui().clipboard.ClipboardExactForm();
    if (!bytes) {
        // None of our own form: TextRowPaste decides whether the text holds listing rows.
        textRows_.Paste(workspace_.Ui().clipboard.ClipboardText());
        return;
    }
    // Something under our own type that is not a copy we can read: say why.
    const ParsedClipboard parsed = ParseExactForm(*bytes);
    if (!parsed.ok) {
        workspace_.Warn(PassedText(parsed.error));
        return;
    }
    const ClipboardContent& copy = parsed.content;
    if (!Fits(copy)) {
        workspace_.Ui().messages.Beep();
        return;
    }
    // The paste rules work from this copy, and RecordChange receives it as the state before the
    // step.
    const RepeaterSystem before = state.CurrentSystem;
    const int channel = state.SelectedChannel;
    // The paste is checked before the question, so nothing is asked for one
    // that will be refused.
    PasteResult result;
    bool replaces = false;
    // The channel question is the default; a user paste switches it.
    MessageId question = MessageId::ReplaceChannelQuestion;
    // A slot of -1 stands for the channel itself; a user paste fills in its slot.
    UndoSelection at{channel, -1};
    std::string step;
    if (copy.kind == CopiedKind::Channel) {
        replaces = ChannelPasteTargetInUse(before, channel);
        result = PasteChannel(before, channel, copy);
        step = "Paste Channel " + WorkspaceContent::ChannelName(copy.channel);
    } else {
        // With only the channel selected, the user goes to its first free slot. Example: slots 0
        // and 1 in use gives slot 2.
        const int slot =
            state.HasUser() ? state.SelectedUser : FirstFreeSlot(before.Channel(channel));
        // Every slot is in use, so the paste stops with a warning.
        if (slot < 0) {
            workspace_.AskWarning(Message{MessageId::NoFreeSlot}, MessageButtons::Ok);
            return;
        }
        replaces = UserPasteTargetInUse(before, channel, slot);
        question = MessageId::ReplaceUserQuestion;
        result = PasteUser(before, channel, slot, copy);
        at.slot = slot;
        step = "Paste User " + WorkspaceContent::UserId(copy.User());
    }
    // A refused paste shows the rules' message, and the replace question is never asked.
    if (!result.Applied()) {
        workspace_.AskWarning(PassedText(result.refusal), MessageButtons::Ok);
        return;
    }
    // Any answer other than Yes cancels before anything is shown or recorded.
    if (replaces && workspace_.AskWarning(Message{question}, MessageButtons::YesNo) != Answer::Yes)
        return;
    // Shown first, then recorded with the pre-paste system and the same place.
    workspace_.ShowConfiguration(result.system, at);
    workspace_.RecordChange(step, before, at);
}

}  // namespace kvr
