#pragma once
// One read or program transfer from the command line: a TransferSession on
// Qt Core's event loop, talking through the Qt serial port to one device, with
// progress and an optional frame trace on stderr. The options answer the
// session's questions. Ctrl-C cancels.

#include <optional>
#include <string>

#include "image/RepeaterImage.h"
#include "link/transfer/LinkObserver.h"
#include "link/transfer/TransferJob.h"
#include "link/transfer/TransferSession.h"

namespace kvr::cli {

struct LinkSessionOptions {
    std::string device;  // as given: a path, a bare device name or "COMn"
    bool trace = false;
    bool traceRaw = false;     // trace the password bytes too
    int timeoutSeconds = 300;  // the whole job; then it is cancelled
    ProgramSafety safety;      // a program transfer's backup and verify
    std::string backupFile;    // the backup's new file; empty: the backup folder
    bool forceModel = false;   // write into a repeater of another model
    // The named site the repeater stands at: the transfer goes into its
    // history, and a program transfer is refused when the repeater was
    // changed since the site was last programmed, unless forceChanged.
    std::string site;
    bool forceChanged = false;
    std::string file;  // the configuration's file, for the history
};

// Why a --site name is refused (see SiteName).
constexpr const char* kSiteNameRule =
    "--site takes a name of 1 to 64 characters of UTF-8 text, without control characters "
    "(bidirectional controls among them)";

// The --timeout option's seconds: a whole number from 1 to a day; nothing and
// the reason in `error` otherwise.
std::optional<int> ParseTimeoutSeconds(const std::string& text, std::string& error);

struct LinkSessionResult {
    LinkOutcome outcome = LinkOutcome::Failure;
    std::string message;          // on failure: what went wrong, for the user
    bool timedOut = false;        // cancelled because the job's time ran out
    bool modelRefused = false;    // the repeater is another model, and no --force-model
    bool changedRefused = false;  // changed since the site was last programmed
    bool verified = false;
    bool repeaterWasBlank = false;  // the backup read found no configuration
    std::string backupPath;         // where the repeater's previous configuration went
    // Where a program job ended: whether the port opened, and in which phase.
    bool started = false;
    TransferPhase phase = TransferPhase::Read;
    RepeaterImage image{};
};

// Runs the transfer to its end. `image` is what a program transfer writes.
LinkSessionResult RunLinkSession(LinkMode mode, const RepeaterImage& image,
                                 const LinkSessionOptions& options);

}  // namespace kvr::cli
