/*
 * Answers the tree and list views' questions about a RepeaterSystem, addressed by NodeAddress.
 * Level 0 is the repeater, level 1 one of kChannels channels and level 2 one of kSlots slots. Each
 * query first checks Exists and gives an empty or zero answer outside the tree. The column lists
 * hold only fields with a title, and RowTexts skips the same untitled fields, so cells line up
 * with columns.
 */
#include "app/WorkspaceContent.h"

#include "app/ChannelUsers.h"
#include "model/ShownName.h"
#include "model/ValueTables.h"

namespace kvr::WorkspaceContent {

namespace {

bool IsChannel(int channel) {
    return channel >= 0 && channel < kChannels;
}

bool IsSlot(int slot) {
    return slot >= 0 && slot < kSlots;
}

template <typename Record>
std::vector<ListColumn> TitledColumns() {
    std::vector<ListColumn> columns;
    for (int f = 0; f < Record::kFieldCount; ++f) {
        const std::string title = Record::ColumnTitle(f);
        if (!title.empty()) columns.push_back({title, Record::ColumnListWidth(f)});
    }
    return columns;
}

}  // namespace

// Names decoded from a file keep the record's padding, which the export
// needs; on screen it only looks like a cut-off value.
std::string ChannelName(const RepeaterChannel& channel) {
    return WithoutPadding(channel.Field(ChannelField::Name));
}

std::string UserId(const RepeaterUser& user) {
    return WithoutPadding(user.Field(UserField::UserId));
}

// A channel has slots exactly when it is not empty, so an empty channel shows no children.
bool HasSlots(const RepeaterChannel& channel) {
    return !channel.IsEmpty();
}

bool Exists(const RepeaterSystem& system, NodeAddress node) {
    switch (node.Level()) {
        case 0:
            return true;
        case 1:
            return IsChannel(node.channel);
        default:
            // A slot exists only under a channel in use, so the later queries never read a slot of
            // an empty channel.
            return IsChannel(node.channel) && IsSlot(node.slot) &&
                   HasSlots(system.Channel(node.channel));
    }
}

int ChildCount(const RepeaterSystem& system, NodeAddress node) {
    if (!Exists(system, node)) return 0;
    switch (node.Level()) {
        case 0:
            return kChannels;
        case 1:
            // A channel in use always shows all kSlots slots, used or not; NodeImage tells them
            // apart.
            return HasSlots(system.Channel(node.channel)) ? kSlots : 0;
        default:
            return 0;
    }
}

std::string NodeText(const RepeaterSystem& system, NodeAddress node) {
    if (!Exists(system, node)) return {};
    switch (node.Level()) {
        case 0:
            return ModelDisplayNameOrProg(system.Model());
        case 1:
            return ChannelName(system.Channel(node.channel));
        default:
            return UserId(system.User(node.channel, node.slot));
    }
}

int NodeImage(const RepeaterSystem& system, NodeAddress node) {
    if (!Exists(system, node)) return TreeImages::None;
    switch (node.Level()) {
        case 0:
            return TreeImages::None;
        case 1:
            return system.Channel(node.channel).IsEmpty() ? TreeImages::EmptyChannel
                                                          : TreeImages::ChannelInUse;
        default:
            return system.User(node.channel, node.slot).IsEmpty() ? TreeImages::EmptySlot
                                                                  : TreeImages::SlotInUse;
    }
}

const std::vector<ListColumn>& ChannelColumns() {
    // Built once on the first call and shared afterwards; the titles do not depend on the system
    // shown.
    static const std::vector<ListColumn> columns = TitledColumns<RepeaterChannel>();
    return columns;
}

const std::vector<ListColumn>& UserColumns() {
    static const std::vector<ListColumn> columns = TitledColumns<RepeaterUser>();
    return columns;
}

std::vector<std::string> RowTexts(const RepeaterSystem& system, NodeAddress node) {
    std::vector<std::string> texts;
    if (!Exists(system, node)) return texts;
    if (node.Level() == 1) {
        const RepeaterChannel& channel = system.Channel(node.channel);
        // The name's cell comes first, without padding, and the loop begins at field 1, so the
        // title of field 0 is not checked here.
        texts.push_back(ChannelName(channel));
        for (int f = 1; f < RepeaterChannel::kFieldCount; ++f) {
            if (!RepeaterChannel::ColumnTitle(f).empty()) texts.push_back(channel.Field(f));
        }
    } else if (node.Level() == 2) {
        // Only shows: the decode fields follow the users when one changes.
        const RepeaterUser user = ChannelUsers::ShownUser(system.Channel(node.channel), node.slot);
        texts.push_back(user.Field(UserField::Slot));
        for (int f = 1; f < RepeaterUser::kFieldCount; ++f) {
            if (RepeaterUser::ColumnTitle(f).empty()) continue;
            // The user id is shown without padding, as in the tree; the other fields go as stored.
            texts.push_back(f == static_cast<int>(UserField::UserId) ? UserId(user)
                                                                     : user.Field(f));
        }
    }
    return texts;
}

}  // namespace kvr::WorkspaceContent
