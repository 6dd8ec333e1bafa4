/*
 * Turns the phase a program job was cancelled in into the operator's text, flagging partlyWritten
 * only for phases other than Backup, Read and Verify, and names any kept backup file.
 */
#include "link/transfer/CancelledProgram.h"

#include "link/transfer/LinkTexts.h"

namespace kvr {

CancelledProgram DescribeCancelledProgram(TransferPhase phase, bool started,
                                          const std::string& backupPath) {
    CancelledProgram report;
    // A job whose port never opened reports nothing written, whatever its phase.
    if (!started || phase == TransferPhase::Backup || phase == TransferPhase::Read) {
        report.text = LinkText::kNothingWritten;
    } else if (phase == TransferPhase::Verify) {
        report.text = LinkText::kWrittenNotVerified;
    } else {
        report.text = LinkText::kPartlyProgrammed;
        report.partlyWritten = true;
    }
    if (!backupPath.empty())
        report.text +=
            " The configuration the repeater held before is kept in '" + backupPath + "'.";
    return report;
}

}  // namespace kvr
