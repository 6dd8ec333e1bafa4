#pragma once
// The history of one named site as a transfer uses it: what the site last
// held, whether the repeater found there now holds something else, and the
// entry a finished transfer leaves.

#include <optional>
#include <string>

#include "image/RepeaterImage.h"
#include "link/HistoryStore.h"
#include "link/LinkObserver.h"
#include "link/TransferJob.h"

namespace kvr {

// How many channels differ between two configurations, and whether the
// system's own fields do. Airtime counters are left out: they change with use.
struct ConfigurationChange {
    int channels = 0;
    bool system = false;

    bool Any() const { return channels > 0 || system; }
};
ConfigurationChange CountChanges(const RepeaterImage& was, const RepeaterImage& is);

// What a finished transfer with a site did, for its history entry.
struct FinishedTransfer {
    HistoryAction action = HistoryAction::Read;
    LinkOutcome outcome = LinkOutcome::Failure;
    TransferPhase phase = TransferPhase::Read;  // where a program transfer ended
    bool started = false;                       // frames went out
    std::optional<RepeaterImage> before;        // the backup read before writing
    std::optional<RepeaterImage> after;         // what was written, or read
    std::string file;                           // the document's file, "" none
};

class SiteHistory {
  public:
    SiteHistory(const HistoryStore& store, std::string site)
        : store_(store), site_(std::move(site)) {}

    const std::string& Site() const { return site_; }

    // When the repeater now holds something else than the site last held: the
    // question's text, "The repeater at Harbour 2 was changed since it was
    // last programmed on 2026-12-01 14:03 by alice: 3 channels differ.";
    // nothing when it holds the same, or the history knows nothing sure.
    // Entry files recorded after the site's last known state that cannot be
    // read are named first, a sentence each, and make the question asked even
    // when the repeater holds the same: one of them may be the site's. What
    // the site last held is given in `last` for a comparison. Throws
    // FileError when the history cannot be read.
    std::optional<std::string> ChangedText(const RepeaterImage& heldNow,
                                           RepeaterImage* last = nullptr) const;

    // Keeps the transfer's images and writes its entry, at `time`, as `user`.
    // Throws FileError.
    HistoryEntry Record(const FinishedTransfer& transfer, std::int64_t time,
                        const std::string& user) const;

  private:
    const HistoryStore& store_;
    std::string site_;
};

}  // namespace kvr
