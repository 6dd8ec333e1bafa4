#pragma once
// What the operator is told about a program job that was cancelled or ran out
// of time: only a cancel during the write itself may leave the repeater with
// part of the new configuration.

#include <string>

#include "link/transfer/TransferJob.h"

namespace kvr {

struct CancelledProgram {
    std::string text;            // what the repeater holds now, and where the backup is
    bool partlyWritten = false;  // the repeater may hold part of the new configuration
};

// For a job cancelled in `phase`; `started` tells whether the port had opened
// (TransferJob::Started) and `backupPath` is the backup kept, if any.
CancelledProgram DescribeCancelledProgram(TransferPhase phase, bool started,
                                          const std::string& backupPath);

}  // namespace kvr
