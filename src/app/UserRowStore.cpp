#include "app/UserRowStore.h"

#include "app/EditingCommands.h"
#include "editors/ImportRowChecks.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

int OccupiedCount(const RepeaterChannel& channel) {
    int count = 0;
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot)
        if (!channel.User(slot).IsEmpty()) ++count;
    return count;
}

}  // namespace

std::vector<ImportProblem> StoreUserRow(RepeaterChannel& channel, int slot, const ListedRow& row) {
    const bool isNew = channel.User(slot).IsEmpty();
    const bool dcsDecode = channel.Field(ChannelField::DcsDecode) == Words::Yes;
    const bool ctcssDecode = channel.Field(ChannelField::CtcssDecode) == Words::Yes;
    if (isNew && dcsDecode) {
        // The editor's message ends with a space for its message box.
        std::string message = EditingCommands::kDcsOneUserText;
        message.erase(message.find_last_not_of(' ') + 1);
        return {{row.line, 0, "", message}};
    }
    const bool receiveDcsOffered = !(ctcssDecode && (isNew || OccupiedCount(channel) > 1));
    RepeaterUser prepared = channel.User(slot);
    if (!isNew) prepared = EditingCommands::PrepareUserCopy(channel, prepared, slot);
    UserRowCheck check = CheckUserRow(prepared, row, receiveDcsOffered);
    if (!check.problems.empty()) return check.problems;
    channel.SetUser(slot, check.user);
    EditingCommands::FollowStoredUser(channel, check.user, slot);
    return {};
}

}  // namespace kvr
