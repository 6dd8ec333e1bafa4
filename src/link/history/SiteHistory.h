#pragma once
// The history of one named site as a transfer uses it: what the site last
// held, whether the repeater found there now holds something else, and the
// entry a finished transfer leaves.

#include <optional>
#include <string>
#include <vector>

#include "image/RepeaterImage.h"
#include "link/history/HistoryStore.h"
#include "link/transfer/LinkObserver.h"
#include "link/transfer/TransferJob.h"

namespace kvr {

// How many channels differ between two configurations, and whether the
// system settings (the header block) do: byte for byte, so that a byte no
// field shows still counts. Airtime counters are left out: they change with
// use.
struct ConfigurationChange {
    int channels = 0;
    bool system = false;

    bool Any() const { return channels > 0 || system; }
};
ConfigurationChange CountChanges(const RepeaterImage& was, const RepeaterImage& is);
// The same configuration, airtime aside.
bool SameConfiguration(const RepeaterImage& a, const RepeaterImage& b);

// What a finished transfer with a site did, for its history entry.
struct FinishedTransfer {
    HistoryAction action = HistoryAction::Read;
    LinkOutcome outcome = LinkOutcome::Failure;
    bool wrote = false;                   // a write's first block went out
    std::optional<RepeaterImage> before;  // the backup read before writing
    std::optional<RepeaterImage> after;   // what was written, or read
    std::string file;                     // the document's file, "" none
    std::string reason;                   // why it failed or was cancelled
    std::string completes;                // the started entry it completes, "" none
};

// What `job` did, ended with `outcome` for `reason`: its entry's content.
// `action` is what a program transfer is for the history (a restore is one);
// `before` the backup read of a program transfer.
FinishedTransfer FinishedJob(const TransferJob& job, HistoryAction action, LinkOutcome outcome,
                             const std::optional<RepeaterImage>& before, const std::string& file,
                             const std::string& reason);

// The entries as they are listed: a started write that was completed is left
// out, its completion stands for it.
std::vector<HistoryEntry> ListedEntries(const std::vector<HistoryEntry>& entries);
// An entry's outcome as listed: "unfinished" for a started write that nobody
// completed.
const char* ListedOutcomeWord(const HistoryEntry& entry);

// The site whose last known configuration is `held` (airtime aside), when
// exactly one site's is: its newest entry that says so.
std::optional<HistoryEntry> SiteLastHolding(const HistoryStore& store, const RepeaterImage& held);
// "This repeater holds what Hilltop held on 2026-12-01."
std::string HeldBySiteText(const HistoryEntry& entry);
// The site that `image` was last programmed to or read from (airtime aside),
// when the history knows exactly one; "" otherwise.
std::string SiteOfConfiguration(const HistoryStore& store, const RepeaterImage& image);

class SiteHistory {
  public:
    SiteHistory(const HistoryStore& store, std::string site)
        : store_(store), site_(std::move(site)) {}

    const std::string& Site() const { return site_; }

    // When the repeater now holds something else than the site last held: the
    // question's text, "The repeater at Harbour 2 was changed since it was
    // last programmed on 2026-12-01 14:03 by alice: 3 channels differ.", or
    // after a write that did not finish "The last program to Harbour 2 did not
    // finish on 2026-12-17 14:03; what the repeater holds is unknown."; nothing
    // when it holds the same, or the history knows nothing of the site.
    // Entry files recorded after the site's last known state that cannot be
    // read are named first, a sentence each, and make the question asked even
    // when the repeater holds the same: one of them may be the site's. What
    // the site last held is given in `last` for a comparison. Throws
    // FileError when the history cannot be read.
    std::optional<std::string> ChangedText(const RepeaterImage& heldNow,
                                           RepeaterImage* last = nullptr) const;

    // The site's newest entry that says what the repeater held when it ended,
    // known or unknown (a write that did not finish); nothing when none does.
    std::optional<HistoryEntry> LastState() const;

    // A write is about to send its first block: records it as started, with
    // what it is about to write, before anything is written. Returns the
    // entry's file name, for the completion. Throws FileError (the history
    // cannot be written).
    std::string RecordStart(const FinishedTransfer& transfer, std::int64_t time,
                            const std::string& user) const;

    // Keeps the transfer's images and writes its entry, at `time`, as `user`.
    // Throws FileError.
    HistoryEntry Record(const FinishedTransfer& transfer, std::int64_t time,
                        const std::string& user) const;

  private:
    const HistoryStore& store_;
    std::string site_;
};

}  // namespace kvr
