#pragma once
// A whole job with a repeater, made of ordinary conversations one after the
// other on the same port: a read; or a program transfer, optionally preceded
// by a read that keeps the repeater's configuration as a backup (and checks
// that the repeater is the model the configuration was made for), and
// followed by a read that verifies every block written. Each conversation is
// exactly the one a single read or program transfer has on the wire; between
// them the port is closed, as at the end of any transfer. To its observer the
// job looks like one transfer: one Start, one progress from 0 to 100, one
// outcome.

#include <optional>
#include <string>

#include "image/RepeaterImage.h"
#include "link/transfer/LinkObserver.h"
#include "link/transfer/RepeaterLink.h"

namespace kvr {

enum class TransferPhase { Backup, Read, Program, Verify };

// The safety steps around a program transfer.
struct ProgramSafety {
    bool backup = false;  // read and keep the repeater's configuration first
    bool verify = false;  // read back and compare what was written
};

// Why a job stops before it writes: a refusal fails it; the operator's own
// answer cancels it.
struct JobStop {
    std::string message;
    bool chosen = false;  // the operator answered Cancel
};

// What the job asks of the program that runs it, between conversations.
class TransferJobHost {
  public:
    virtual ~TransferJobHost() = default;
    // The repeater holds a configuration of another model than the one about
    // to be written: true writes it anyway. `question` names both models.
    virtual bool ConfirmOtherModel(const std::string& question) = 0;
    // Keeps the repeater's configuration, flushed to disk; returns the file's
    // path. Throws FileError when it cannot be kept.
    virtual std::string KeepBackup(const RepeaterImage& image, const std::string& model) = 0;
    // The repeater holds `held` and is about to be written: why it must not
    // be (it was changed since it was last programmed, and the operator keeps
    // it), or nothing to go on.
    virtual std::optional<JobStop> WhyKeepHeld(const RepeaterImage& /*held*/) {
        return std::nullopt;
    }
    // The port is open for the write and its first block is about to go out:
    // why it must not (its start cannot be recorded), or nothing to go on.
    virtual std::optional<JobStop> BeforeWrite() { return std::nullopt; }
};

class TransferJob : private LinkObserver {
  public:
    // `host` may be null when no backup is ever asked for.
    TransferJob(SerialPort& port, OneShotTimer& replyTimer, OneShotTimer& pauseTimer,
                LinkObserver& observer, PortSettings* settings, TransferJobHost* host);
    TransferJob(const TransferJob&) = delete;
    TransferJob& operator=(const TransferJob&) = delete;

    // What a program transfer writes.
    void SetImage(const RepeaterImage& image);
    void SetMode(LinkMode mode);
    void SetSafety(ProgramSafety safety) { safety_ = safety; }
    ProgramSafety Safety() const { return safety_; }

    void Start(int listIndex);
    void Cancel();
    void Close();

    LinkMode Mode() const { return mode_; }
    LinkOutcome Outcome() const { return outcome_; }
    TransferPhase Phase() const { return phase_; }
    // The port opened for the first conversation: from then on frames went out.
    bool Started() const { return started_; }
    // The write's conversation began: the repeater may hold part of it.
    bool WriteBegan() const { return writeBegan_; }
    // Why the job failed or was cancelled by its own steps; "" otherwise.
    const std::string& Reason() const { return reason_; }
    // The conversation running now (or the last one).
    const RepeaterLink& Link() const { return link_; }
    // After a read: the repeater's configuration. After a program transfer:
    // the configuration written.
    const RepeaterImage& Image() const;
    // Where the repeater's previous configuration was kept; empty when none.
    const std::string& BackupPath() const { return backupPath_; }
    // The program transfer was read back and found equal.
    bool Verified() const { return verified_; }
    // The backup read found a repeater that held no configuration.
    bool RepeaterWasBlank() const { return repeaterWasBlank_; }

    // The blocks a program transfer of `image` writes, and the first of them
    // that differs in `readBack`: -1 when none.
    static int FirstDifferingBlock(const RepeaterImage& written, const RepeaterImage& readBack);
    // "the system settings" for block 0, else "channel N" (1-based).
    static std::string BlockOwner(int block);

  private:
    void OnStatus(const LinkStatus& status) override;
    void OnProgress(int percent) override;
    void OnPortUnavailable(const std::string& reason) override;
    void OnRunning() override;
    void OnFailure(const std::string& message) override;
    void OnSuccess() override;

    void Begin(TransferPhase phase);
    bool AfterBackup();
    void AfterVerify();
    void FailJob(const std::string& message);
    void StopJob(const JobStop& stop);
    // Asks the host before the write's first block; false when it stopped the job.
    bool MayWrite();
    void End(LinkOutcome outcome);
    std::string WithBackupNote(const std::string& message) const;
    bool LastPhase() const;
    int PhaseWeight(TransferPhase phase) const;
    int PhaseOffset(TransferPhase phase) const;
    int TotalWeight() const;

    RepeaterLink link_;
    LinkObserver& observer_;
    TransferJobHost* host_;
    LinkMode mode_ = LinkMode::Unset;
    ProgramSafety safety_;
    TransferPhase phase_ = TransferPhase::Read;
    int listIndex_ = 0;
    bool started_ = false;
    bool writeBegan_ = false;
    std::string reason_;
    LinkOutcome outcome_ = LinkOutcome::Open;
    bool verified_ = false;
    bool repeaterWasBlank_ = false;
    RepeaterImage programImage_{};
    std::string backupPath_;
};

}  // namespace kvr
