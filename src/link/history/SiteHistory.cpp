#include "link/history/SiteHistory.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <set>
#include <vector>

#include "files/FileError.h"
#include "image/ImageCodec.h"
#include "image/UserRecord.h"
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

// A byte of a user record's airtime counters, in any channel's area.
bool IsAirtimeByte(std::size_t offset) {
    if (offset < kHeaderAreaSize) return false;
    const std::size_t inArea = (offset - kHeaderAreaSize) % kChannelAreaSize;
    if (inArea < kUserAreaOffset) return false;
    const std::size_t inUsers = inArea - kUserAreaOffset;
    if (inUsers >= kUserRecordSize * RepeaterUser::kSlotCount) return false;
    return inUsers % kUserRecordSize >= kUserAirtimeOffset;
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
    change.system = !std::equal(was.begin(), was.begin() + kHeaderAreaSize, is.begin());
    for (int channel = 0; channel < RepeaterChannel::kChannelCount; ++channel) {
        const std::size_t area = ChannelAreaOffset(channel);
        for (std::size_t i = area; i < area + kChannelAreaSize; ++i) {
            if (was[i] != is[i] && !IsAirtimeByte(i)) {
                ++change.channels;
                break;
            }
        }
    }
    return change;
}

bool SameConfiguration(const RepeaterImage& a, const RepeaterImage& b) {
    return !CountChanges(a, b).Any();
}

FinishedTransfer FinishedJob(const TransferJob& job, HistoryAction action, LinkOutcome outcome,
                             const std::optional<RepeaterImage>& before, const std::string& file,
                             const std::string& reason) {
    FinishedTransfer transfer;
    const bool program = job.Mode() == LinkMode::Program;
    transfer.action = program ? action : HistoryAction::Read;
    transfer.outcome = outcome;
    transfer.wrote = program && job.WriteBegan();
    transfer.before = before;
    transfer.file = file;
    if (outcome != LinkOutcome::Success) transfer.reason = reason;
    // A read keeps what it read only when it read it all; a write what it
    // began to write.
    if (program ? transfer.wrote : outcome == LinkOutcome::Success) transfer.after = job.Image();
    return transfer;
}

std::vector<HistoryEntry> ListedEntries(const std::vector<HistoryEntry>& entries) {
    std::set<std::string> completed;
    for (const HistoryEntry& entry : entries)
        if (!entry.completes.empty()) completed.insert(entry.completes);
    std::vector<HistoryEntry> listed;
    for (const HistoryEntry& entry : entries)
        if (entry.outcome != HistoryOutcome::Started || completed.count(entry.fileName) == 0)
            listed.push_back(entry);
    return listed;
}

const char* ListedOutcomeWord(const HistoryEntry& entry) {
    return entry.outcome == HistoryOutcome::Started ? "unfinished" : OutcomeWord(entry.outcome);
}

std::optional<HistoryEntry> SiteLastHolding(const HistoryStore& store, const RepeaterImage& held) {
    std::optional<HistoryEntry> found;
    for (const std::string& site : store.Sites()) {
        std::optional<HistoryEntry> last;
        try {
            last = SiteHistory(store, site).LastState();
            if (!last || last->held == kHeldUnknown ||
                !SameConfiguration(store.Image(last->held), held))
                continue;
        } catch (const FileError&) {
            continue;  // a site whose history cannot be read is no match
        }
        if (found) return std::nullopt;  // two sites held it: neither is sure
        found = std::move(last);
    }
    return found;
}

std::string HeldBySiteText(const HistoryEntry& entry) {
    return "This repeater holds what " + entry.site + " held on " +
           LocalMinute(entry.time).substr(0, 10) + ".";
}

std::string SiteOfConfiguration(const HistoryStore& store, const RepeaterImage& image) {
    std::set<std::string> sites;
    std::map<std::string, bool> same;  // by content name: images are read once
    for (const HistoryEntry& entry : ListedEntries(store.Entries().entries)) {
        if (entry.outcome != HistoryOutcome::Done || entry.after.empty() ||
            entry.action == HistoryAction::Verify)
            continue;
        auto known = same.find(entry.after);
        if (known == same.end()) {
            bool equal = false;
            try {
                equal = SameConfiguration(store.Image(entry.after), image);
            } catch (const FileError&) {
                // A missing or damaged image matches nothing.
            }
            known = same.emplace(entry.after, equal).first;
        }
        if (known->second) sites.insert(entry.site);
    }
    return sites.size() == 1 ? *sites.begin() : "";
}

std::optional<HistoryEntry> SiteHistory::LastState() const {
    return store_.LastHeld(site_);
}

std::optional<std::string> SiteHistory::ChangedText(const RepeaterImage& heldNow,
                                                    RepeaterImage* last) const {
    std::vector<std::string> unreadable;
    const std::optional<HistoryEntry> entry = store_.LastHeld(site_, &unreadable);
    if (!entry) return std::nullopt;
    const std::string when = EntryTimeText(entry->time, std::time(nullptr));
    // An entry recorded later that cannot be read may be this site's: then
    // the repeater may well have been changed since, and nobody can say.
    std::string text;
    // One paragraph: kvrtool shows a message on one line.
    for (const std::string& warning : unreadable) text += warning + " ";
    if (entry->held == kHeldUnknown) {
        // Nothing to compare with but what that write was writing.
        if (last) *last = entry->after.empty() ? heldNow : store_.Image(entry->after);
        return text + "The last program to " + site_ + " did not finish on " + when +
               "; what the repeater holds is unknown.";
    }
    const RepeaterImage lastHeld = store_.Image(entry->held);
    const ConfigurationChange change = CountChanges(lastHeld, heldNow);
    if (!change.Any() && unreadable.empty()) return std::nullopt;
    if (last) *last = lastHeld;
    if (!change.Any())
        return text + "Whether the repeater at " + site_ + " was changed since it was last " +
               PastTense(entry->action) + " on " + when +
               " is not known: an entry recorded later cannot be read.";
    text += "The repeater at " + site_ + " was changed since it was last " +
            PastTense(entry->action) + " on " + when;
    if (!entry->user.empty()) text += " by " + entry->user;
    return text + ": " + ChangeText(change) + ".";
}

std::string SiteHistory::RecordStart(const FinishedTransfer& transfer, std::int64_t time,
                                     const std::string& user) const {
    HistoryEntry entry;
    entry.time = time;
    entry.site = site_;
    entry.action = transfer.action;
    entry.outcome = HistoryOutcome::Started;
    entry.user = user;
    entry.file = transfer.file;
    if (transfer.before) entry.before = store_.KeepImage(*transfer.before);
    if (transfer.after) {
        entry.after = store_.KeepImage(*transfer.after);
        entry.model = ModelOf(*transfer.after);
    }
    // Until it is completed, nobody knows what the repeater holds.
    entry.held = kHeldUnknown;
    return store_.Record(entry);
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
    entry.reason = transfer.reason;
    entry.completes = transfer.completes;
    if (transfer.before) entry.before = store_.KeepImage(*transfer.before);
    if (transfer.after) {
        entry.after = store_.KeepImage(*transfer.after);
        entry.model = ModelOf(*transfer.after);
    } else if (transfer.before) {
        entry.model = ModelOf(*transfer.before);
    }
    // What the site holds is known from a read, or from a write that ended
    // well; a write that stopped after its first block went out leaves it
    // unknown. A write refused or stopped before writing changes nothing, and
    // its backup read does not count as the site's last read: the next write
    // must still find the change.
    const bool writes =
        transfer.action == HistoryAction::Program || transfer.action == HistoryAction::Restore;
    if (entry.outcome == HistoryOutcome::Done)
        entry.held = entry.after;
    else if (writes && transfer.wrote)
        entry.held = kHeldUnknown;
    store_.Record(entry);
    return entry;
}

}  // namespace kvr
