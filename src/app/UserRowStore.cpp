/*
 * Stores one listed user line into a slot through StoreUserInSlot, with CheckUserRow in the user
 * editor's place, and turns the outcome into problems carrying the line's number.
 */
#include "app/UserRowStore.h"

#include "app/MessageCatalogue.h"
#include "app/UserSlotStore.h"
#include "editors/ImportRowChecks.h"
#include "model/ValueTables.h"

namespace kvr {

std::vector<ImportProblem> StoreUserRow(RepeaterChannel& channel, int slot, const ListedRow& row) {
    std::vector<ImportProblem> problems;
    const UserStoreResult result = StoreUserInSlot(
        channel, slot, [&](const UserSlotStart& start) -> std::optional<RepeaterUser> {
            UserRowCheck check = CheckUserRow(start.handed, row, start.receiveDcsOffered);
            problems = std::move(check.problems);
            // Row problems end the edit with no user, so the outcome is NotEdited and these
            // problems are returned unchanged.
            if (!problems.empty()) return std::nullopt;
            return check.user;
        });
    switch (result.outcome) {
        case UserStoreOutcome::Stored:
        case UserStoreOutcome::NotEdited:
            break;
        case UserStoreOutcome::NewUserRefused: {
            // The editor's message ends with a space for its message box.
            std::string message = MessageText(Message{MessageId::DcsOneUser});
            // Strips trailing spaces; for an all-space text find_last_not_of gives npos, and npos
            // + 1 wraps to 0, leaving the string empty.
            message.erase(message.find_last_not_of(' ') + 1);
            problems = {{row.line, 0, "", message}};
            break;
        }
        case UserStoreOutcome::Refused: {
            // The refused field's index is its column: the problem counts columns from 1 and takes
            // the title at the same index.
            const auto column = static_cast<std::size_t>(result.refusal.field);
            problems = {{row.line, static_cast<int>(column) + 1, UserColumnTitles().at(column),
                         result.refusal.message}};
            break;
        }
    }
    return problems;
}

}  // namespace kvr
