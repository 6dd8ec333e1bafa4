#include "link/SiteHistory.h"

#include <ctime>
#include <set>
#include <vector>

#include "image/ImageCodec.h"
#include "model/ConfigurationDiff.h"
#include "model/RepeaterSystem.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

RepeaterSystem WithoutAirtime(const RepeaterImage& image) {
    RepeaterSystem system;
    system.Reset();
    DecodeImage(system, image);
    system.ResetAllAirtime();
    return system;
}

// The model a configuration image is for, as its header says; "" when it
// cannot be decoded.
std::string ModelOf(const RepeaterImage& image) {
    try {
        return ModelDisplayNameOrProg(WithoutAirtime(image).Model());
    } catch (const std::exception&) {
        return "";
    }
}

const char* PastTense(HistoryAction action) {
    switch (action) {
        case HistoryAction::Read:
            return "read";
        case HistoryAction::Restore:
            return "restored";
        case HistoryAction::Program:
        case HistoryAction::Verify:
            break;
    }
    return "programmed";
}

std::string ChangeText(const ConfigurationChange& change) {
    std::string channels;
    if (change.channels == 1)
        channels = "1 channel differs";
    else if (change.channels > 1)
        channels = std::to_string(change.channels) + " channels differ";
    if (!change.system) return channels;
    return channels.empty() ? "the system settings differ" : "the system settings and " + channels;
}

HistoryOutcome OutcomeOf(LinkOutcome outcome) {
    switch (outcome) {
        case LinkOutcome::Success:
            return HistoryOutcome::Done;
        case LinkOutcome::Cancelled:
            return HistoryOutcome::Cancelled;
        default:
            return HistoryOutcome::Failed;
    }
}

}  // namespace

ConfigurationChange CountChanges(const RepeaterImage& was, const RepeaterImage& is) {
    ConfigurationChange change;
    std::vector<ConfigurationDifference> differences;
    try {
        differences = CompareConfigurations(WithoutAirtime(was), WithoutAirtime(is));
    } catch (const std::exception&) {
        // An image no configuration decodes from: only its bytes can tell.
        change.system = was != is;
        return change;
    }
    std::set<int> channels;
    for (const ConfigurationDifference& difference : differences) {
        if (difference.channel == ConfigurationDifference::kNone)
            change.system = true;
        else
            channels.insert(difference.channel);
    }
    change.channels = static_cast<int>(channels.size());
    return change;
}

std::optional<std::string> SiteHistory::ChangedText(const RepeaterImage& heldNow,
                                                    RepeaterImage* last) const {
    std::vector<std::string> unreadable;
    const std::optional<HistoryEntry> entry = store_.LastHeld(site_, &unreadable);
    if (!entry) return std::nullopt;
    const RepeaterImage lastHeld = store_.Image(entry->held);
    const ConfigurationChange change = CountChanges(lastHeld, heldNow);
    if (!change.Any() && unreadable.empty()) return std::nullopt;
    if (last) *last = lastHeld;
    const std::string when = EntryTimeText(entry->time, std::time(nullptr));
    // An entry recorded later that cannot be read may be this site's: then
    // the repeater may well have been changed since, and nobody can say.
    std::string text;
    // One paragraph: kvrtool shows a message on one line.
    for (const std::string& warning : unreadable) text += warning + " ";
    if (!change.Any())
        return text + "Whether the repeater at " + site_ + " was changed since it was last " +
               PastTense(entry->action) + " on " + when +
               " is not known: an entry recorded later cannot be read.";
    text += "The repeater at " + site_ + " was changed since it was last " +
            PastTense(entry->action) + " on " + when;
    if (!entry->user.empty()) text += " by " + entry->user;
    return text + ": " + ChangeText(change) + ".";
}

HistoryEntry SiteHistory::Record(const FinishedTransfer& transfer, std::int64_t time,
                                 const std::string& user) const {
    HistoryEntry entry;
    entry.time = time;
    entry.site = site_;
    entry.action = transfer.action;
    entry.outcome = OutcomeOf(transfer.outcome);
    entry.user = user;
    entry.file = transfer.file;
    if (transfer.before) entry.before = store_.KeepImage(*transfer.before);
    if (transfer.after) {
        entry.after = store_.KeepImage(*transfer.after);
        entry.model = ModelOf(*transfer.after);
    } else if (transfer.before) {
        entry.model = ModelOf(*transfer.before);
    }
    // What the site holds is known from a read, or from a write that ended
    // well; a write that stopped after its first block leaves it unknown. A
    // write refused or stopped before writing changes nothing, and its backup
    // read does not count as the site's last read: the next write must still
    // find the change.
    const bool writes =
        transfer.action == HistoryAction::Program || transfer.action == HistoryAction::Restore;
    if (entry.outcome == HistoryOutcome::Done)
        entry.held = entry.after;
    else if (writes && transfer.started &&
             (transfer.phase == TransferPhase::Program || transfer.phase == TransferPhase::Verify))
        entry.held = kHeldUnknown;
    store_.Record(entry);
    return entry;
}

}  // namespace kvr
