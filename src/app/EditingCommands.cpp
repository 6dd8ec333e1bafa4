/*
 * Decides which context menu items fit the current selection and runs the channel and user
 * commands behind them. OfferedItems is the one source that UpdateMenuEnablement enables from and
 * DeleteOffered dispatches from, so the menu and the Delete key agree. Each command takes a copy
 * of the selected channel or user, changes or edits it, and stores it through the presenter. It
 * then records one undo step with a snapshot of the system taken before the store. A cancelled
 * editor or a refused question returns before anything is stored.
 */
#include "app/EditingCommands.h"

#include <algorithm>

#include "app/ChannelUsers.h"
#include "app/DialogResults.h"
#include "app/UserSlotStore.h"
#include "app/WorkspaceContent.h"
#include "editors/ChannelEditor.h"
#include "editors/UserEditor.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

// Every item these commands govern; UpdateMenuEnablement disables all of them first, so an item
// offered for an earlier selection does not stay enabled.
constexpr PopupItem kAllItems[] = {
    PopupItem::NewSystem,   PopupItem::EditSystem,    PopupItem::NewChannel,
    PopupItem::EditChannel, PopupItem::DeleteChannel, PopupItem::ResetChannelAirtime,
    PopupItem::NewUser,     PopupItem::EditUser,      PopupItem::DeleteUser,
};

// Whether the editor's user is the copy it was handed in every field the
// editor carries: then its OK changes nothing.
bool LeftAsHanded(const RepeaterUser& edited, const RepeaterUser& handed) {
    // Compares field by field rather than whole users, so values the editor does not carry cannot
    // make an untouched user look edited.
    for (const UserField field :
         {UserField::UserId, UserField::Active, UserField::RxType, UserField::RxCode,
          UserField::RxInvert, UserField::TxType, UserField::TxCode, UserField::TxInvert,
          UserField::Courtesy, UserField::TxHoldTime, UserField::ToneInTail,
          UserField::RxUserDefined})
        if (edited.Field(field) != handed.Field(field)) return false;
    // Carrier only writes no transmit flag.
    return edited.Field(UserField::TxType) == Words::Csq ||
           edited.Field(UserField::TxUserDefined) == handed.Field(UserField::TxUserDefined);
}

// Undo step label, the action followed by the channel's display name, such as "Edit Channel" and
// the name.
std::string ChannelStep(const std::string& action, const RepeaterChannel& channel) {
    return action + " " + WorkspaceContent::ChannelName(channel);
}

// Undo step label, the action followed by the user's ID.
std::string UserStep(const std::string& action, const RepeaterUser& user) {
    return action + " " + WorkspaceContent::UserId(user);
}

}  // namespace

std::vector<PopupItem> EditingCommands::OfferedItems(MenuOrigin origin) {
    const MainWindowState& state = workspace_.State();
    const RepeaterSystem& system = state.CurrentSystem;

    // For the tree, the node level picks the items: 0 is the system, 1 a channel, 2 a user slot.
    // Any other level, or a level without a current channel or slot, offers nothing.
    switch (origin) {
        case MenuOrigin::Tree: {
            const std::optional<NodeAddress> node = workspace_.Presenter().View().SelectedNode();
            // Nothing is selected in the tree, so only a new system fits.
            if (!node) return {PopupItem::NewSystem};
            // Makes the right-clicked node current, so the SelectedChannel and SelectedUser read
            // below, and the command chosen next, act on it.
            workspace_.Presenter().SelectNode(*node);
            const int level = node->Level();
            if (level == 0) return {PopupItem::EditSystem};
            if (level == 1 && state.HasChannel()) {
                if (system.Channel(state.SelectedChannel).IsEmpty()) return {PopupItem::NewChannel};
                // Reset Airtime is offered only from the tree; the channel list offers edit and
                // delete alone.
                return {PopupItem::EditChannel, PopupItem::DeleteChannel,
                        PopupItem::ResetChannelAirtime};
            }
            if (level == 2 && state.HasUser()) {
                if (system.User(state.SelectedChannel, state.SelectedUser).IsEmpty())
                    return {PopupItem::NewUser};
                return {PopupItem::EditUser, PopupItem::DeleteUser};
            }
            return {};
        }
        case MenuOrigin::ChannelList:
            if (!state.HasChannel()) return {};
            if (system.Channel(state.SelectedChannel).IsEmpty()) return {PopupItem::NewChannel};
            return {PopupItem::EditChannel, PopupItem::DeleteChannel};
        case MenuOrigin::UserList:
            if (!state.HasUser()) return {};
            if (system.User(state.SelectedChannel, state.SelectedUser).IsEmpty())
                return {PopupItem::NewUser};
            return {PopupItem::EditUser, PopupItem::DeleteUser};
        case MenuOrigin::Other:
            return {};
    }
    // Reached only for a value outside the enum's cases.
    return {};
}

void EditingCommands::UpdateMenuEnablement(MenuOrigin origin) {
    MainWindowUi& ui = workspace_.Ui();
    for (const PopupItem item : kAllItems) ui.frame.SetPopupItemEnabled(item, false);
    for (const PopupItem item : OfferedItems(origin)) ui.frame.SetPopupItemEnabled(item, true);
}

bool EditingCommands::DeleteOffered(MenuOrigin origin) {
    // Goes through OfferedItems so the key does what the menu would. On an empty channel only New
    // Channel is offered, so nothing runs and false is returned.
    const std::vector<PopupItem> offered = OfferedItems(origin);
    const auto offers = [&offered](PopupItem item) {
        return std::find(offered.begin(), offered.end(), item) != offered.end();
    };
    // No branch of OfferedItems offers both deletes, so at most one of these can run.
    if (offers(PopupItem::DeleteChannel)) {
        DeleteChannel();
        return true;
    }
    if (offers(PopupItem::DeleteUser)) {
        DeleteUser();
        return true;
    }
    return false;
}

void EditingCommands::EditChannel() {
    MainWindowState& state = workspace_.State();
    if (!state.HasChannel()) return;
    const int index = state.SelectedChannel;
    // The editor gets a copy, so Cancel leaves the document as it was without any rollback.
    const RepeaterChannel copy = state.CurrentSystem.Channel(index);

    ChannelEditor editor(operator_);
    editor.SetCaption(copy.IsEmpty() ? "Create New Channel" : "Edit Channel");
    editor.LoadChannel(copy, state.CurrentSystem.Model());
    MainWindowUi& ui = workspace_.Ui();
    if (!ShowAndAccept(editor, [&ui](ChannelEditor& e) { return ui.dialogs.ShowChannelEditor(e); }))
        return;

    // Snapshot taken after OK and before the store; the undo step returns to it.
    const RepeaterSystem before = state.CurrentSystem;
    workspace_.Presenter().StoreChannel(index, editor.GetChannel());
    // The user list is shown again for this index, so it reflects the channel just stored.
    workspace_.Presenter().ShowUserList(index);
    // The label names the channel as edited; the selection passes -1 in place of a slot, as every
    // channel command here does.
    workspace_.RecordChange(
        ChannelStep(copy.IsEmpty() ? "New Channel" : "Edit Channel", editor.GetChannel()), before,
        {index, -1});
}

void EditingCommands::DeleteChannel() {
    MainWindowState& state = workspace_.State();
    if (!state.HasChannel()) return;
    if (workspace_.AskWarning(Message{MessageId::DeleteChannelQuestion}, MessageButtons::YesNo) !=
        Answer::Yes)
        return;
    const int index = state.SelectedChannel;
    const RepeaterSystem before = state.CurrentSystem;
    // Delete does not remove the entry: a copy is reset to empty for the same index and stored in
    // its place.
    RepeaterChannel copy = state.CurrentSystem.Channel(index);
    copy.Reset(index);
    workspace_.Presenter().StoreChannel(index, copy);
    workspace_.Presenter().ShowUserList(index);
    // Named from `before`, because the stored copy has been reset.
    workspace_.RecordChange(ChannelStep("Delete Channel", before.Channel(index)), before,
                            {index, -1});
}

void EditingCommands::ResetChannelAirtime() {
    MainWindowState& state = workspace_.State();
    if (!state.HasChannel()) return;
    if (workspace_.AskWarning(Message{MessageId::ResetAirtimeQuestion}, MessageButtons::YesNo) !=
        Answer::Yes)
        return;
    const int index = state.SelectedChannel;
    const RepeaterSystem before = state.CurrentSystem;
    RepeaterChannel copy = state.CurrentSystem.Channel(index);
    // Only the airtime is cleared; the rest of the channel stays.
    copy.ResetAirtime();
    workspace_.Presenter().StoreChannel(index, copy);
    workspace_.Presenter().ShowUserList(index);
    // The copy keeps its other fields, so it can label the step, unlike in DeleteChannel.
    workspace_.RecordChange(ChannelStep("Reset Airtime", copy), before, {index, -1});
}

// Works on a copy of the whole channel, because StoreUserInSlot stores the user into that copy.
// The channel is stored back too, so any other changes made there are kept.
void EditingCommands::EditUser() {
    MainWindowState& state = workspace_.State();
    if (!state.HasUser()) return;
    const int channelIndex = state.SelectedChannel;
    const int slot = state.SelectedUser;
    RepeaterChannel channel = state.CurrentSystem.Channel(channelIndex);
    // An empty channel has no user slots to edit.
    if (channel.IsEmpty()) return;
    // The caption shows the slot's own Slot field, not the index.
    const std::string slotText = channel.User(slot).Field(UserField::Slot);
    MainWindowUi& ui = workspace_.Ui();

    // Runs the user editor for StoreUserInSlot. It returns no user for Cancel or for an existing
    // user left unchanged, and the edited user otherwise.
    const UserSlotEdit edit = [this, &ui, &slotText](const UserSlotStart& start) {
        UserEditor editor(operator_);
        editor.SetCaption((start.isNew ? "Create New User -- Slot " : "Edit User -- Slot ") +
                          slotText);
        // The receive DCS choice is shown only when StoreUserInSlot offers it for this slot.
        if (start.receiveDcsOffered) {
            editor.ShowReceiveDcs();
        } else {
            editor.HideReceiveDcs();
        }
        // Loading sets the choices from the user, so this holds for a new one only.
        editor.ChooseReceiveCtcss();
        editor.LoadUser(start.handed);
        editor.SetChannelCheck(start.check);
        std::optional<RepeaterUser> edited;
        if (!ShowAndAccept(editor, [&ui](UserEditor& e) { return ui.dialogs.ShowUserEditor(e); }))
            return edited;
        // OK on a user left as it was is no change, and keeps the airtime the
        // editor does not carry.
        if (!start.isNew && LeftAsHanded(editor.GetUser(), start.handed)) return edited;
        edited = editor.GetUser();
        return edited;
    };
    // Read before the store, because after it the slot is no longer empty.
    const bool isNew = channel.User(slot).IsEmpty();
    const UserStoreResult result = StoreUserInSlot(channel, slot, edit);
    // A refused new user gets an explanation; every other outcome except Stored, such as a cancel
    // or no change, ends without a message.
    if (result.outcome == UserStoreOutcome::NewUserRefused) {
        workspace_.Inform(Message{MessageId::DcsOneUser});
        return;
    }
    if (result.outcome != UserStoreOutcome::Stored) return;

    const RepeaterSystem before = state.CurrentSystem;
    TreeAndListPresenter& presenter = workspace_.Presenter();
    // The user is stored first, then the whole channel as StoreUserInSlot left it.
    presenter.StoreUser(channelIndex, slot, channel.User(slot));
    presenter.StoreChannel(channelIndex, channel);
    // Labelled with the user as stored, selecting its channel and slot.
    workspace_.RecordChange(UserStep(isNew ? "New User" : "Edit User", channel.User(slot)), before,
                            {channelIndex, slot});
}

void EditingCommands::DeleteUser() {
    MainWindowState& state = workspace_.State();
    if (!state.HasUser()) return;
    if (workspace_.AskWarning(Message{MessageId::DeleteUserQuestion}, MessageButtons::YesNo) !=
        Answer::Yes)
        return;
    const RepeaterSystem before = state.CurrentSystem;
    // A user reset for the selected slot number replaces the deleted one in the same slot.
    RepeaterUser reset;
    reset.Reset(state.SelectedUser);
    TreeAndListPresenter& presenter = workspace_.Presenter();
    presenter.StoreUser(state.SelectedChannel, state.SelectedUser, reset);
    // The decode fields follow the users left; without any they stay.
    RepeaterChannel updated = state.CurrentSystem.Channel(state.SelectedChannel);
    // The channel is read from CurrentSystem after StoreUser, then adjusted by FollowUsers and
    // stored.
    ChannelUsers::FollowUsers(updated);
    presenter.StoreChannel(state.SelectedChannel, updated);
    // Named from `before`, which still holds the deleted user.
    workspace_.RecordChange(
        UserStep("Delete User", before.User(state.SelectedChannel, state.SelectedUser)), before,
        {state.SelectedChannel, state.SelectedUser});
}

}  // namespace kvr
