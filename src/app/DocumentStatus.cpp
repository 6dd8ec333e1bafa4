/*
 * Builds the status bar's texts from the configuration: the model name, a count of channels and
 * users in use, a Modified mark and the site, or all four empty when no document is open.
 */
#include "app/DocumentStatus.h"

#include "model/ValueTables.h"

namespace kvr {

namespace {

// Chooses the noun by count: Counted(1, "user", "users") gives "1 user", while 0 and 2 give "0
// users" and "2 users".
std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

DocumentStatus StatusOf(const RepeaterSystem& system, bool documentOpen, bool changed,
                        const std::string& site) {
    if (!documentOpen) return {};
    int channels = 0;
    int users = 0;
    for (int c = 0; c < RepeaterChannel::kChannelCount; ++c) {
        const RepeaterChannel& channel = system.Channel(c);
        // The slots of an empty channel are skipped, so only users in channels in use are counted.
        if (channel.IsEmpty()) continue;
        ++channels;
        for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot)
            if (!channel.User(slot).IsEmpty()) ++users;
    }
    return {ModelDisplayNameOrProg(system.Model()),
            Counted(channels, "channel", "channels") + ", " + Counted(users, "user", "users"),
            changed ? "Modified" : "", site.empty() ? "" : "Site: " + site};
}

}  // namespace kvr
