#include "app/UserRowStore.h"

#include "app/ChannelUsers.h"
#include "app/EditingCommands.h"
#include "app/MessageCatalogue.h"
#include "editors/ImportRowChecks.h"
#include "model/ValueTables.h"

namespace kvr {

std::vector<ImportProblem> StoreUserRow(RepeaterChannel& channel, int slot, const ListedRow& row) {
    const bool isNew = channel.User(slot).IsEmpty();
    if (ChannelUsers::RefusesNewUser(channel, slot)) {
        // The editor's message ends with a space for its message box.
        std::string message = MessageText(Message{MessageId::DcsOneUser});
        message.erase(message.find_last_not_of(' ') + 1);
        return {{row.line, 0, "", message}};
    }
    const bool receiveDcsOffered = ChannelUsers::ReceiveDcsOffered(channel, slot);
    RepeaterUser prepared = channel.User(slot);
    if (!isNew) prepared = EditingCommands::PrepareUserCopy(channel, prepared, slot);
    UserRowCheck check = CheckUserRow(prepared, row, receiveDcsOffered);
    if (!check.problems.empty()) return check.problems;
    if (const UserCheck kept = ChannelUsers::OwnCodesKept(channel, check.user, slot);
        !kept.Passed()) {
        const auto column = static_cast<std::size_t>(kept.field);
        return {
            {row.line, static_cast<int>(column) + 1, UserColumnTitles().at(column), kept.message}};
    }
    channel.SetUser(slot, check.user);
    ChannelUsers::FollowStoredUser(channel, check.user, slot);
    return {};
}

}  // namespace kvr
