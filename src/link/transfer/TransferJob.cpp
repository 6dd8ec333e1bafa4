/*
 * Runs a read, or a program transfer with its optional backup read before and verify read after,
 * as a chain of conversations on one RepeaterLink that reports to this job as its LinkObserver.
 * OnSuccess moves the job from one phase to the next, and Begin resets the link and starts it
 * again with the list index Start was given. Between conversations the host is asked: AfterBackup
 * checks the model and keeps the backup, and MayWrite asks before the first block is written. Each
 * way out goes through End, which sets the outcome only while it is still Open, so the first
 * outcome stands and any later report is ignored. Each phase's progress is weighted and scaled
 * into a single 0 to 100 figure for the observer.
 */
#include "link/transfer/TransferJob.h"

#include <algorithm>
#include <exception>

#include "image/BitFunctions.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"
#include "link/serial/PortOpenReasons.h"
#include "link/transfer/LinkTexts.h"
#include "model/RepeaterSystem.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

// A full read covers every block of the image; this is the progress weight of each read phase.
constexpr int kReadBlocks = static_cast<int>(kBlockCount);

// Bit `channel` of the presence map decides whether that channel's blocks are written and
// compared.
bool ChannelPresent(const RepeaterImage& image, int channel) {
    return TestBit(static_cast<unsigned>(channel), image.data() + kPresentMapOffset);
}

int PresentChannels(const RepeaterImage& image) {
    int count = 0;
    // Only bits 0 to 15 of the map are counted.
    for (int channel = 0; channel < 16; ++channel) count += ChannelPresent(image, channel) ? 1 : 0;
    return count;
}

// The model a configuration image is for, as the configuration stores it.
std::string ImageModel(const RepeaterImage& image) {
    // Reset before decoding, so the model named comes only from this image.
    RepeaterSystem system;
    system.Reset();
    try {
        DecodeImage(system, image);
    } catch (const std::exception&) {
        return "";  // no model to name: the check then asks
    }
    return system.Model();
}

// The texts a routine read reports; OnStatus relabels them while a backup or verify read runs.
bool IsRoutineReadText(const std::string& text) {
    return text == LinkText::kSettingReadMode || text == LinkText::kReading ||
           text == LinkText::kDone;
}

}  // namespace

// The link is given this job as its observer, so each link report passes through the job before it
// reaches `observer_`.
TransferJob::TransferJob(SerialPort& port, OneShotTimer& replyTimer, OneShotTimer& pauseTimer,
                         LinkObserver& observer, PortSettings* settings, TransferJobHost* host)
    : link_(port, replyTimer, pauseTimer, *this, settings), observer_(observer), host_(host) {}

void TransferJob::SetImage(const RepeaterImage& image) {
    programImage_ = image;
    link_.SetImage(image);
}

void TransferJob::SetMode(LinkMode mode) {
    mode_ = mode;
    link_.SetMode(mode);
}

const RepeaterImage& TransferJob::Image() const {
    // After a verify read the link holds the read-back copy, so a program job answers with the
    // image it wrote.
    return mode_ == LinkMode::Program ? programImage_ : link_.Image();
}

int TransferJob::FirstDifferingBlock(const RepeaterImage& written, const RepeaterImage& readBack) {
    // Block 0 is the header and each channel has three blocks after it: block b > 0 belongs to
    // channel (b-1)/3, so block 7 is channel 2 counted from 0. Blocks of absent channels are
    // skipped, so their bytes may differ freely.
    for (int block = 0; block < kReadBlocks; ++block) {
        // The header block always goes out; a channel's blocks when it is present.
        if (block > 0 && !ChannelPresent(written, (block - 1) / 3)) continue;
        const std::size_t begin = static_cast<std::size_t>(block) * kBlockSize;
        for (std::size_t i = begin; i < begin + kBlockSize; ++i)
            if (written[i] != readBack[i]) return block;
    }
    return -1;
}

std::string TransferJob::BlockOwner(int block) {
    if (block <= 0) return "the system settings";
    // Block 4 gives (4-1)/3+1 = 2, "channel 2"; any block below 1 is named the system settings.
    return "channel " + std::to_string((block - 1) / 3 + 1);
}

// --- Phases ----------------------------------------------------------------

void TransferJob::Start(int listIndex) {
    // Ignored once an outcome is reached, once a conversation has run, or while no mode is set.
    if (outcome_ != LinkOutcome::Open || started_ || mode_ == LinkMode::Unset) return;
    listIndex_ = listIndex;
    // A program job with a backup but no host skips the backup, because only the host can keep it.
    if (mode_ == LinkMode::Read)
        phase_ = TransferPhase::Read;
    else
        phase_ =
            safety_.backup && host_ != nullptr ? TransferPhase::Backup : TransferPhase::Program;
    // A backup phase starts the link as a read, even though the job's mode is Program.
    link_.SetMode(phase_ == TransferPhase::Program ? LinkMode::Program : LinkMode::Read);
    // Until the port opens, the job can be started again with another port.
    link_.Start(listIndex);
}

void TransferJob::Begin(TransferPhase phase) {
    phase_ = phase;
    // Reset clears the finished conversation. A program phase gets `programImage_` again, so the
    // write sends that image and not what the previous read left in the link.
    link_.Reset();
    if (phase == TransferPhase::Program) {
        link_.SetImage(programImage_);
        link_.SetMode(LinkMode::Program);
    } else {
        link_.SetMode(LinkMode::Read);
    }
    link_.Start(listIndex_);
}

bool TransferJob::AfterBackup() {
    // The image the backup read just received from the repeater.
    const RepeaterImage& held = link_.Image();
    const std::string repeaterModel = ImageModel(held);
    const std::string configurationModel = ImageModel(programImage_);
    // A header of zeros, with no channel in use, is a repeater never
    // programmed; its model index 0 says nothing of what it is.
    repeaterWasBlank_ =
        std::all_of(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(kHeaderAreaSize),
                    [](std::uint8_t byte) { return byte == 0; });
    // A decode that fails yields "", which differs from any named model, so the operator is asked.
    // A blank repeater is never asked about.
    if (!repeaterWasBlank_ && repeaterModel != configurationModel) {
        const std::string question =
            "The repeater holds a configuration for a " + ModelDisplayNameOrProg(repeaterModel) +
            ", but this configuration is for a " + ModelDisplayNameOrProg(configurationModel) +
            ". Write it into the repeater anyway?";
        // `host_` is set here: the backup phase is only chosen when a host exists.
        if (!host_->ConfirmOtherModel(question)) {
            FailJob("Nothing was written: the repeater holds a configuration for a " +
                    ModelDisplayNameOrProg(repeaterModel) + ", and this one is for a " +
                    ModelDisplayNameOrProg(configurationModel) + ".");
            return false;
        }
        // The operator may have closed the window while the question was up.
        if (outcome_ != LinkOutcome::Open) return false;
    }
    // A returned stop fails the job or cancels it, depending on whether the operator chose it.
    if (const std::optional<JobStop> why = host_->WhyKeepHeld(held)) {
        StopJob(*why);
        return false;
    }
    // The host's questions may have ended the job, for instance by closing it.
    if (outcome_ != LinkOutcome::Open) return false;
    try {
        // Kept so that WithBackupNote can name the file in any later failure.
        backupPath_ = host_->KeepBackup(held, repeaterModel);
    } catch (const FileError& error) {
        FailJob(std::string("Nothing was written: the repeater's configuration could not be "
                            "backed up. ") +
                error.what());
        return false;
    }
    // True only while the job is still open; OnSuccess then begins the program phase.
    return outcome_ == LinkOutcome::Open;
}

void TransferJob::AfterVerify() {
    const int block = FirstDifferingBlock(programImage_, link_.Image());
    if (block >= 0) {
        FailJob(
            WithBackupNote("The configuration read back from the repeater differs from the "
                           "one written, first in " +
                           BlockOwner(block) + "."));
        return;
    }
    // Set only when every written block matched; OnSuccess then ends the job with Success.
    verified_ = true;
}

std::string TransferJob::WithBackupNote(const std::string& message) const {
    if (backupPath_.empty()) return message;
    return message + " The configuration the repeater held before is kept in '" + backupPath_ +
           "'.";
}

void TransferJob::FailJob(const std::string& message) {
    // Only the first ending counts. The outcome and reason are set before the observer is told, so
    // the observer already reads Failure from Outcome and the message from Reason.
    if (outcome_ != LinkOutcome::Open) return;
    End(LinkOutcome::Failure);
    reason_ = message;
    observer_.OnFailure(message);
}

void TransferJob::StopJob(const JobStop& stop) {
    // A stop the operator did not choose is a refusal and fails the job.
    if (!stop.chosen) {
        FailJob(stop.message);
        return;
    }
    if (outcome_ != LinkOutcome::Open) return;
    End(LinkOutcome::Cancelled);
    reason_ = stop.message;
    observer_.OnCancelled(stop.message);
}

bool TransferJob::MayWrite() {
    // Read phases pass at once, and a program job asks the host only once, before its first write.
    if (phase_ != TransferPhase::Program || writeBegan_) return true;
    if (host_ != nullptr) {
        if (const std::optional<JobStop> stop = host_->BeforeWrite()) {
            // Nothing has been sent on this conversation yet.
            link_.Close();
            StopJob(*stop);
            return false;
        }
        // The operator may have closed the window while a question was up.
        if (outcome_ != LinkOutcome::Open) return false;
    }
    writeBegan_ = true;
    return true;
}

void TransferJob::End(LinkOutcome outcome) {
    // Once set, an outcome never changes; later Success, Failure or Cancelled calls are no-ops.
    if (outcome_ == LinkOutcome::Open) outcome_ = outcome;
}

void TransferJob::Cancel() {
    // Marked cancelled before the link is told, so reports the link makes while it cancels find
    // the job ended and are ignored.
    End(LinkOutcome::Cancelled);
    link_.Cancel();
}

void TransferJob::Close() {
    End(LinkOutcome::Cancelled);
    link_.Close();
}

bool TransferJob::LastPhase() const {
    // A backup read is never the last phase; a program is last only when no verify follows it.
    return phase_ == TransferPhase::Read || phase_ == TransferPhase::Verify ||
           (phase_ == TransferPhase::Program && !safety_.verify);
}

// --- Progress over the whole job ---------------------------------------------

int TransferJob::PhaseWeight(TransferPhase phase) const {
    switch (phase) {
        case TransferPhase::Backup:
            // A read phase that runs weighs a full read and one that is skipped weighs 0. A
            // program weighs two per written block: with 4 channels present that is 2*(1+3*4) =
            // 26.
            return safety_.backup && host_ != nullptr ? kReadBlocks : 0;
        case TransferPhase::Verify:
            return safety_.verify ? kReadBlocks : 0;
        case TransferPhase::Read:
            return kReadBlocks;
        case TransferPhase::Program:
            return 2 * (1 + 3 * PresentChannels(programImage_));
    }
    return 0;
}

int TransferJob::PhaseOffset(TransferPhase phase) const {
    // A read job has a single phase, and the backup, when a program job has one, comes first.
    if (mode_ != LinkMode::Program || phase == TransferPhase::Backup) return 0;
    int offset = PhaseWeight(TransferPhase::Backup);
    if (phase == TransferPhase::Verify) offset += PhaseWeight(TransferPhase::Program);
    return offset;
}

int TransferJob::TotalWeight() const {
    // A read job weighs one full read.
    if (mode_ != LinkMode::Program) return kReadBlocks;
    return PhaseWeight(TransferPhase::Backup) + PhaseWeight(TransferPhase::Program) +
           PhaseWeight(TransferPhase::Verify);
}

// --- Events of the running conversation ----------------------------------------

void TransferJob::OnStatus(const LinkStatus& status) {
    LinkStatus shown = status;
    // The reads around a program transfer show what they are for, and only
    // the end of the whole job is "Done."; retries and errors keep their own
    // words.
    if (status.text == LinkText::kDone && !LastPhase()) {
        shown.text = phase_ == TransferPhase::Backup ? LinkText::kBackingUp : LinkText::kVerifying;
    } else if (IsRoutineReadText(status.text) && status.text != LinkText::kDone) {
        if (phase_ == TransferPhase::Backup) shown.text = LinkText::kBackingUp;
        if (phase_ == TransferPhase::Verify) shown.text = LinkText::kVerifying;
    }
    observer_.OnStatus(shown);
}

void TransferJob::OnProgress(int percent) {
    const int total = TotalWeight();
    // Guards the division below against a total of zero.
    if (total <= 0) return;
    // Each phase's percent is scaled by its weight and shifted by the weights of the phases before
    // it. Halfway through a program of weight 26 after a backup of weight B gives (100*B + 50*26)
    // / (2B + 26).
    const int done = PhaseOffset(phase_) * 100 + percent * PhaseWeight(phase_);
    observer_.OnProgress(done / total);
}

void TransferJob::OnPortUnavailable(const std::string& reason) {
    // Before the first conversation runs the job stays startable, with
    // another port if need be.
    if (!started_) {
        observer_.OnPortUnavailable(reason);
        return;
    }
    // The port went away between two conversations of the job.
    link_.Close();
    // The message names the backup file, if one was kept before the port failed.
    FailJob(WithBackupNote(PortUnavailableMessage(reason)));
}

void TransferJob::OnRunning() {
    // Each conversation reports running, but the observer hears it only once, on the first; the
    // observer's answer may end the job.
    if (!started_) {
        started_ = true;
        observer_.OnRunning();
        if (outcome_ != LinkOutcome::Open) return;
    }
    // Called on every conversation; MayWrite acts only in the program phase before its first
    // write.
    MayWrite();
}

void TransferJob::OnFailure(const std::string& message) {
    // The write is known to have finished, so the message says so before giving the link's reason.
    if (phase_ == TransferPhase::Verify) {
        FailJob(
            WithBackupNote("The configuration was written, but reading it back to verify it "
                           "failed: " +
                           message));
        return;
    }
    FailJob(WithBackupNote(message));
}

void TransferJob::OnSuccess() {
    // A success reported after the job ended, for instance after a cancel, is ignored.
    if (outcome_ != LinkOutcome::Open) return;
    switch (phase_) {
        case TransferPhase::Backup:
            // The program phase begins only when the model check and the backup let it.
            if (AfterBackup()) Begin(TransferPhase::Program);
            return;
        case TransferPhase::Program:
            if (safety_.verify) {
                Begin(TransferPhase::Verify);
                return;
            }
            break;
        case TransferPhase::Verify:
            AfterVerify();
            if (outcome_ != LinkOutcome::Open) return;
            break;
        case TransferPhase::Read:
            break;
    }
    // Reached for a read, for a program without verify, and for a verify that matched.
    End(LinkOutcome::Success);
    observer_.OnSuccess();
}

}  // namespace kvr
