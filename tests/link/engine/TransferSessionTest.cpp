// One transfer as both programs run it, through a fake observer that records
// what it is told and answers the questions: each phase, each question and
// answer, each outcome, and the history entry, backup and trace each leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "ConfigurationImages.h"
#include "LinkRig.h"
#include "TempDir.h"
#include "image/ImageFile.h"
#include "link/diagnostics/TransferTrace.h"
#include "link/history/BackupFolder.h"
#include "link/history/HistoryStore.h"
#include "link/history/SiteHistory.h"
#include "link/transfer/LinkTexts.h"
#include "link/transfer/TransferSession.h"

namespace kvrtest {
namespace {

using kvr::HistoryAction;
using kvr::HistoryOutcome;
using kvr::LinkMode;
using kvr::LinkOutcome;
namespace Text = kvr::LinkText;

// Stands in for the program's window: each notification is recorded in calls as a tagged string,
// and each question is answered from a public field that the test sets before Run. Tests compare
// calls exactly, as in {"running", "success"}, or by prefix through Call and Called.
class FakeSessionObserver : public kvr::TransferSessionObserver {
  public:
    // Statuses and progress go to their own lists, so calls holds only outcomes and questions and
    // can be compared whole.
    void OnStatus(const kvr::LinkStatus& status) override { statuses.push_back(status.text); }
    void OnProgress(int percent) override { progress.push_back(percent); }
    void OnPortUnavailable(const std::string& reason) override { Say("port:" + reason); }
    void OnRunning() override { Say("running"); }
    void OnFailure(const std::string& message) override { Say("failure:" + message); }
    void OnSuccess() override { Say("success"); }
    void OnCancelled(const std::string& message) override { Say("cancelled:" + message); }

    // The '?' in the tag marks a question, which is what Say looks for before it fires onQuestion.
    // It returns writeOtherModel, which is false unless a test sets it, so another model is
    // refused by default.
    bool WriteOtherModel(const std::string& question) override {
        Say("model?" + question);
        return writeOtherModel;
    }
    // The whole ChangedSite is kept so that tests can check site, lastHeld and heldNow. By the
    // cases below, nullopt goes on writing, and a JobStop ends the job cancelled or failed
    // according to its second field.
    std::optional<kvr::JobStop> StopOverChangedSite(const kvr::ChangedSite& site) override {
        Say("changed?" + site.text);
        changed.push_back(site);
        return changedAnswer;
    }
    // A nullopt answer lets a program go on without history, as the goOn case below relies on.
    std::optional<kvr::JobStop> StopWithoutHistory(const std::string& site,
                                                   const std::string& error) override {
        Say("unrecorded?" + site + ": " + error);
        return unrecordedAnswer;
    }
    // Returning true adopts the offered site for the session; the default false declines it.
    bool KeepInHistoryOf(const kvr::HistoryEntry& holding) override {
        Say("holding?" + holding.site);
        return keepHolding;
    }
    void HistoryNotKept(const std::string& message) override { Say("history-lost:" + message); }
    void TraceNotKept(const std::string& message) override { Say("trace-lost:" + message); }

    // The first call that starts with `start`, "" none.
    std::string Call(const std::string& start) const {
        const auto found = std::find_if(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.rfind(start, 0) == 0;
        });
        return found == calls.end() ? std::string() : *found;
    }
    // This works because every recorded call has a non-empty tag, so an empty result can only mean
    // no match.
    bool Called(const std::string& start) const { return !Call(start).empty(); }

    // Answers to the session's questions. SessionRig::New assigns a fresh observer, which resets
    // them, so tests set them after Prepare.
    bool writeOtherModel = false;
    std::optional<kvr::JobStop> changedAnswer;
    std::optional<kvr::JobStop> unrecordedAnswer;
    bool keepHolding = false;
    // Runs at the first question, as an operator who closes the window then.
    std::function<void()> onQuestion;

    // One entry per notification or question, in the order the session made them.
    std::vector<std::string> calls;
    std::vector<std::string> statuses;
    std::vector<int> progress;
    std::vector<kvr::ChangedSite> changed;

  private:
    // A call containing '?' counts as a question. std::exchange empties onQuestion before calling
    // it, so it runs once, and a question raised while it runs does not call it again.
    void Say(const std::string& call) {
        calls.push_back(call);
        if (call.find('?') != std::string::npos && onQuestion) std::exchange(onQuestion, {})();
    }
};

// A fresh session for each transfer, on one port to one scripted repeater,
// keeping its backups, history and traces in a temporary folder.
struct SessionRig {
    // Members are built in declaration order: dir exists before settings and the three stores take
    // paths in it, and port and both timers exist before repeater binds to them.
    TempDir dir;
    StubPort port;
    StubTimer replyTimer;
    StubTimer pauseTimer;
    kvr::PortSettings settings{dir.Path()};
    kvr::BackupFolder backups{dir / "backups"};
    kvr::HistoryStore history{dir / "history"};
    kvr::TraceFolder traces{dir / "traces"};
    FakeSessionObserver observer;
    // Declared after observer, so it is destroyed first and never outlives the observer it was
    // given.
    std::unique_ptr<kvr::TransferSession> session;
    ScriptedRepeater repeater{port, replyTimer, pauseTimer};

    // Builds a session at once, so a rig always has one even before Prepare.
    SessionRig() { New(); }
    kvr::TransferSession& New() {
        session.reset();  // its link lets go of the port's listener
        // Assigning in place keeps the observer's address, so the pointer given to SetObserver
        // stays valid while the previous transfer's calls and answers are dropped.
        observer = FakeSessionObserver();
        session = std::make_unique<kvr::TransferSession>(
            port, replyTimer, pauseTimer, &settings,
            kvr::TransferPlaces{&backups, &history, &traces});
        session->SetObserver(&observer);
        session->SetTraceTitle("test transfer");
        // Every byte the port sends or receives goes to the session's Traced, which feeds the
        // trace that NewestTrace reads. The lambda reads session when it is called, so it always
        // reaches the newest session.
        port.trace = [this](bool sent, const Bytes& bytes) { session->Traced(sent, bytes); };
        return *session;
    }
    // Sets up a transfer on a fresh session; Run runs it.
    kvr::TransferSession& Prepare(LinkMode mode, const kvr::RepeaterImage& image,
                                  const std::string& site,
                                  kvr::ProgramSafety safety = {true, true}) {
        // Each transfer gets a new session and observer, but the repeater's memory, the history
        // and the backups carry over. That carry-over is what lets later transfers be compared
        // with earlier ones.
        New();
        // Cleared so that blocksWritten shows only this transfer's writes.
        repeater.blocksWritten.clear();
        session->SetMode(mode);
        session->SetImage(image);
        session->SetSafety(safety);
        // This file name is what the history entries' file field is expected to hold.
        session->SetHistoryAction(HistoryAction::Program, "site.rpt");
        session->SetSite(site);
        return *session;
    }
    // Runs the prepared transfer to its end (or until `stopWhen`), then finishes it.
    void Run(const std::function<bool()>& stopWhen = {}) {
        session->Start(0);
        // Drives the scripted repeater against the session's link. stopWhen lets a test halt
        // part-way and then cancel, stop or change something.
        repeater.Run(session->Link(), stopWhen);
    }
    // When a transfer is cut short, this reason ends up as the history entry's reason, as the
    // cancelled cases below expect.
    void Finish() { session->Finish("Stopped by the test."); }
    void Transfer(LinkMode mode, const kvr::RepeaterImage& image, const std::string& site,
                  kvr::ProgramSafety safety = {true, true}) {
        Prepare(mode, image, site, safety);
        Run();
        Finish();
    }
    std::vector<kvr::HistoryEntry> Entries(const std::string& site) const {
        // ListedEntries merges a program's start and end into one entry, and lists entries newest
        // first, as the program-after-read test relies on.
        return kvr::ListedEntries(history.Entries(site).entries);
    }
    // The repeater holds every block a program transfer of `image` writes.
    bool Holds(const kvr::RepeaterImage& image) const {
        // FirstDifferingBlock returns -1 when no written block differs.
        return kvr::TransferJob::FirstDifferingBlock(image, repeater.memory) == -1;
    }
    std::string NewestTrace() const {
        const auto kept = traces.Newest().traces;
        // An empty string when no trace was kept, so find checks on it fail instead of indexing an
        // empty list.
        return kept.empty() ? std::string() : kept[0].text;
    }
};

// Both images are for the same model, so a program between them raises no model question; only
// their content differs.
const kvr::RepeaterImage kOld = ConfigurationImage("KVR-A1", {0, 5}, "OLD");
const kvr::RepeaterImage kNew = ConfigurationImage("KVR-A1", {1, 2}, "NEW");

TEST(TransferSession, ProgramBacksUpWritesVerifiesAndKeepsTheEntry) {
    SessionRig rig;
    rig.repeater.memory = kOld;
    rig.Transfer(LinkMode::Program, kNew, "Hilltop");

    // An exact list: no question came up, because Hilltop had no history yet.
    EXPECT_EQ(rig.observer.calls, (std::vector<std::string>{"running", "success"}));
    EXPECT_TRUE(rig.Holds(kNew));
    const kvr::TransferJob& job = rig.session->Job();
    EXPECT_TRUE(job.Verified());
    // Each phase said what it was doing, in order, and the progress ran once to 100.
    const auto& said = rig.observer.statuses;
    // Each find starts where the last one stopped. If any status is missing or out of order, later
    // searches start from the end, and verifying equals end.
    const auto backingUp = std::find(said.begin(), said.end(), Text::kBackingUp);
    const auto sending = std::find(backingUp, said.end(), Text::kSending);
    const auto verifying = std::find(sending, said.end(), Text::kVerifying);
    EXPECT_NE(verifying, said.end()) << "backup, write, verify in this order";
    // is_sorted means the progress never went backwards; repeats are allowed.
    EXPECT_TRUE(std::is_sorted(rig.observer.progress.begin(), rig.observer.progress.end()));
    EXPECT_EQ(rig.observer.progress.back(), 100);

    // The backup is the repeater's old configuration, in the backup folder.
    const auto kept = rig.backups.List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].path, job.BackupPath());
    EXPECT_EQ(kvr::ReadImageFile(job.BackupPath()), kOld);

    // The write's start is completed by the entry that stands for it.
    const auto entries = rig.Entries("Hilltop");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].action, HistoryAction::Program);
    EXPECT_EQ(entries[0].outcome, HistoryOutcome::Done);
    EXPECT_EQ(entries[0].file, "site.rpt");
    // The listed entry names the start entry it completes; the raw store still holds both, as
    // checked below.
    EXPECT_FALSE(entries[0].completes.empty());
    EXPECT_EQ(rig.history.Image(entries[0].before), kOld);
    EXPECT_EQ(rig.history.Image(entries[0].after), kNew);
    EXPECT_EQ(rig.history.Entries("Hilltop").entries.size(), 2u) << "the start and its end";

    const std::string trace = rig.NewestTrace();
    // The trace begins with the title set in New.
    EXPECT_EQ(trace.rfind("test transfer", 0), 0u) << trace;
    EXPECT_NE(trace.find("Outcome: done\n"), std::string::npos) << trace;
}

TEST(TransferSession, ReadKeepsWhatItReadAndWithoutASiteOffersTheSiteThatHeldIt) {
    SessionRig rig;
    rig.repeater.memory = kNew;
    // A read sends no image, so an empty one is given.
    rig.Transfer(LinkMode::Read, {}, "Hilltop");
    EXPECT_EQ(rig.observer.calls, (std::vector<std::string>{"running", "success"}));
    EXPECT_EQ(rig.session->Image(), kNew);
    auto entries = rig.Entries("Hilltop");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].action, HistoryAction::Read);
    EXPECT_EQ(rig.history.Image(entries[0].after), kNew);
    EXPECT_TRUE(rig.backups.List().empty()) << "a read keeps no backup";

    // Without a site: the history knows where this configuration stands.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        rig.Prepare(LinkMode::Read, {}, "");
        rig.observer.keepHolding = keep;
        rig.Run();
        rig.Finish();
        EXPECT_EQ(rig.observer.calls,
                  (std::vector<std::string>{"running", "holding?Hilltop", "success"}));
        EXPECT_EQ(rig.session->Site(), keep ? "Hilltop" : "");
        EXPECT_EQ(rig.Entries("Hilltop").size(), keep ? 2u : 1u);
    }
    // What no site held: nothing asked.
    rig.repeater.memory = kOld;
    rig.Transfer(LinkMode::Read, {}, "");
    EXPECT_FALSE(rig.observer.Called("holding?"));
}

TEST(TransferSession, AProgramWithoutASiteOffersTheSiteAfterItsBackupRead) {
    SessionRig rig;
    rig.repeater.memory = kOld;
    rig.Transfer(LinkMode::Read, {}, "Hilltop");
    // The site is found from kOld, which the backup read returns and the earlier read recorded at
    // Hilltop.
    rig.Prepare(LinkMode::Program, kNew, "");
    rig.observer.keepHolding = true;
    rig.Run();
    rig.Finish();
    EXPECT_EQ(rig.observer.calls,
              (std::vector<std::string>{"running", "holding?Hilltop", "success"}));
    const auto entries = rig.Entries("Hilltop");
    ASSERT_EQ(entries.size(), 2u);
    // Entries are newest first, so the program comes before the earlier read.
    EXPECT_EQ(entries[0].action, HistoryAction::Program);
    EXPECT_EQ(rig.history.Image(entries[0].before), kOld);
}

// The repeater at the site was changed since it was last programmed: each
// answer, and what the repeater and the history hold after it.
TEST(TransferSession, AChangedSiteIsAskedAboutAndEachAnswerIsKept) {
    // Same model and text as kOld, with a different second argument, so the backup read differs
    // from what the history last recorded.
    const kvr::RepeaterImage changed = ConfigurationImage("KVR-A1", {0, 5, 7}, "OLD");
    const struct {
        const char* what;
        std::optional<kvr::JobStop> answer;
        const char* call;
        HistoryOutcome outcome;
        bool written;
    } cases[] = {
        {"written anyway", std::nullopt, "success", HistoryOutcome::Done, true},
        {"the operator cancels", kvr::JobStop{"Stopped: changed.", true},
         "cancelled:Stopped: changed.", HistoryOutcome::Cancelled, false},
        {"the options refuse", kvr::JobStop{"Refused: changed.", false},
         "failure:Refused: changed.", HistoryOutcome::Failed, false},
    };
    // A new rig for each case, so the history starts empty. The first transfer then records kOld
    // as Hilltop's last programmed content.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionRig rig;
        rig.repeater.memory = kOld;
        rig.Transfer(LinkMode::Program, kOld, "Hilltop");
        ASSERT_EQ(rig.Entries("Hilltop").size(), 1u);

        // Only the repeater changes, so the second transfer's backup read no longer matches the
        // history's last after-image.
        rig.repeater.memory = changed;  // somebody was on site
        rig.Prepare(LinkMode::Program, kNew, "Hilltop");
        rig.observer.changedAnswer = c.answer;
        rig.Run();
        rig.Finish();
        const std::string asked = rig.observer.Call("changed?");
        EXPECT_EQ(asked.rfind("changed?The repeater at Hilltop was changed since it was last "
                              "programmed on ",
                              0),
                  0u)
            << asked;
        EXPECT_TRUE(rig.observer.Called(c.call));
        ASSERT_EQ(rig.observer.changed.size(), 1u);
        EXPECT_EQ(rig.observer.changed[0].site, "Hilltop");
        EXPECT_EQ(rig.observer.changed[0].lastHeld, kOld);
        EXPECT_EQ(rig.observer.changed[0].heldNow, changed);
        if (c.written)
            EXPECT_TRUE(rig.Holds(kNew));
        else
            EXPECT_EQ(rig.repeater.memory, changed);
        // Because Prepare cleared the list, this covers only the second transfer.
        EXPECT_EQ(rig.repeater.blocksWritten.empty(), !c.written);

        const auto entries = rig.Entries("Hilltop");
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].outcome, c.outcome);
        // The backup read came before the question, so before holds the changed content even when
        // nothing was written.
        EXPECT_EQ(rig.history.Image(entries[0].before), changed);
        if (!c.written) {
            EXPECT_EQ(entries[0].reason, c.answer->message);
            EXPECT_TRUE(entries[0].after.empty()) << "nothing was written";
        }
    }
}

TEST(TransferSession, ASiteWithoutHistoryOrAForcedSiteAsksNothing) {
    SessionRig rig;
    rig.repeater.memory = kOld;
    // Harbour 2 has no history, so there is nothing to compare the backup with.
    rig.Transfer(LinkMode::Program, kNew, "Harbour 2");
    EXPECT_FALSE(rig.observer.Called("changed?"));
    EXPECT_TRUE(rig.Holds(kNew));
    // No backup read: nothing to compare with, nothing asked.
    rig.repeater.memory = kOld;
    rig.Transfer(LinkMode::Program, kNew, "Harbour 2", {false, false});
    // The exact list shows that no question of any kind was asked.
    EXPECT_EQ(rig.observer.calls, (std::vector<std::string>{"running", "success"}));
}

// A history that cannot be read is no reason to write unasked.
TEST(TransferSession, AHistoryThatCannotBeReadIsAskedAboutAsAChange) {
    SessionRig rig;
    rig.repeater.memory = kOld;
    rig.Transfer(LinkMode::Program, kOld, "Hilltop");
    // The real entries are moved aside and a file stands in their place, so reading the history
    // fails.
    const std::filesystem::path entries = rig.dir / "history" / "entries";
    std::filesystem::rename(entries, rig.dir / "entries.kept");
    WriteWholeFile(entries, "not a folder");
    rig.Prepare(LinkMode::Program, kNew, "Hilltop");
    rig.observer.changedAnswer = kvr::JobStop{"Refused.", false};
    rig.Run();
    rig.Finish();
    EXPECT_TRUE(rig.observer.Called("changed?The history of Hilltop cannot be read: "));
    // The refusal holds: the repeater still has its old configuration.
    EXPECT_EQ(rig.repeater.memory, kOld);
}

TEST(TransferSession, AHistoryThatCannotBeWrittenIsAskedAboutBeforeTheFirstBlock) {
    // With goOn true, unrecordedAnswer stays nullopt, which means go on without history.
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        SessionRig rig;
        // Something no one can write into stands where the images go; the
        // history itself reads as empty.
        std::filesystem::create_directories(rig.dir / "history");
        // The entries can still be read, and there are none, so no changed-site question comes
        // first; only storing images fails.
        WriteWholeFile(rig.dir / "history" / "images", "not a folder");
        rig.repeater.memory = kOld;
        rig.Prepare(LinkMode::Program, kNew, "Hilltop");
        if (!goOn) rig.observer.unrecordedAnswer = kvr::JobStop{"Not without history.", true};
        rig.Run();
        rig.Finish();
        EXPECT_TRUE(rig.observer.Called("unrecorded?Hilltop: "));
        if (goOn)
            EXPECT_TRUE(rig.Holds(kNew));
        else
            EXPECT_EQ(rig.repeater.memory, kOld);
        EXPECT_TRUE(rig.observer.Called(goOn ? "success" : "cancelled:Not without history."));
        // Nothing more to say of the history: its end is not kept either.
        EXPECT_FALSE(rig.observer.Called("history-lost:"));
        // Not even the start of the write was stored.
        EXPECT_TRUE(rig.history.Entries("Hilltop").entries.empty());
    }
}

TEST(TransferSession, AnotherModelIsWrittenOnlyWhenTheAnswerIsYes) {
    for (const bool write : {false, true}) {
        SCOPED_TRACE(write);
        SessionRig rig;
        // A different model from kNew's, which triggers the model question before anything is
        // written.
        const kvr::RepeaterImage other = ConfigurationImage("KVR-B0", {0});
        rig.repeater.memory = other;
        rig.Prepare(LinkMode::Program, kNew, "Hilltop");
        rig.observer.writeOtherModel = write;
        rig.Run();
        rig.Finish();
        EXPECT_TRUE(rig.observer.Called("model?The repeater holds a configuration for a "));
        if (write)
            EXPECT_TRUE(rig.Holds(kNew));
        else
            EXPECT_EQ(rig.repeater.memory, other);
        const auto entries = rig.Entries("Hilltop");
        ASSERT_EQ(entries.size(), 1u);
        // A refused write is recorded as failed, with a reason saying that nothing was written.
        EXPECT_EQ(entries[0].outcome, write ? HistoryOutcome::Done : HistoryOutcome::Failed);
        if (!write) {
            EXPECT_EQ(entries[0].reason.rfind("Nothing was written: the repeater holds a "
                                              "configuration for a ",
                                              0),
                      0u)
                << entries[0].reason;
            EXPECT_TRUE(rig.backups.List().empty()) << "a refused write keeps no backup";
        }
    }
}

// How a program transfer ends, the history's word for it and what the
// repeater was left with.
TEST(TransferSession, EachEndOfAProgramIsKeptInTheHistoryAsItWas) {
    // One row per way a program can end; backedUp defaults to true, so only the last row sets it.
    const struct {
        const char* what;
        // Stops the run part-way and ends it as the program would.
        std::function<void(SessionRig&)> run;
        HistoryOutcome outcome;
        const char* reason;  // the start of the entry's reason
        bool wrote;
        bool backedUp = true;  // the backup read ended
    } cases[] = {
        {"cancelled while writing",
         [](SessionRig& rig) {
             // Cancel after three blocks, then let the repeater keep answering so the link can
             // wind down before Finish.
             rig.Run([&rig] { return rig.repeater.blocksWritten.size() >= 3; });
             rig.session->Cancel();
             rig.repeater.Run(rig.session->Link());
             rig.Finish();
         },
         HistoryOutcome::Cancelled, "Stopped by the test.", true},
        {"stopped at once while writing",
         [](SessionRig& rig) {
             rig.Run([&rig] { return rig.repeater.blocksWritten.size() >= 3; });
             // Stop closes the port at once without running the repeater further; Finish then
             // supplies the reason.
             rig.session->Stop();
             EXPECT_FALSE(rig.port.isOpen);
             rig.session->Finish("Cancelled by a signal.");
         },
         HistoryOutcome::Cancelled, "Cancelled by a signal.", true},
        {"the repeater fell silent while writing",
         [](SessionRig& rig) {
             // In the fault hook, nullopt means a normal reply and an empty list means no reply,
             // so the repeater goes silent once three blocks are written.
             rig.repeater.fault = [&rig](const Bytes&) -> std::optional<std::vector<Bytes>> {
                 if (rig.repeater.blocksWritten.size() < 3) return std::nullopt;
                 return std::vector<Bytes>{};
             };
             rig.Run();
             rig.Finish();
         },
         HistoryOutcome::Failed, "", true},
        {"the verify found a difference",
         [](SessionRig& rig) {
             rig.repeater.StoreBlockWrongly(5);  // channel 2's second block
             rig.Run();
             rig.Finish();
         },
         HistoryOutcome::Failed, "The configuration read back from the repeater differs", true},
        {"closed before the backup read ended",
         [](SessionRig& rig) {
             // Halts after four frames, while the backup read is still running, and finishes
             // without cancelling first.
             rig.Run([&rig] { return rig.port.frames.size() >= 4; });
             rig.Finish();
         },
         HistoryOutcome::Cancelled, "Stopped by the test.", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionRig rig;
        rig.repeater.memory = kOld;
        rig.Prepare(LinkMode::Program, kNew, "Hilltop");
        c.run(rig);
        EXPECT_TRUE(rig.session->Finished());
        const auto entries = rig.Entries("Hilltop");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].outcome, c.outcome);
        EXPECT_EQ(entries[0].reason.rfind(c.reason, 0), 0u) << entries[0].reason;
        EXPECT_FALSE(entries[0].reason.empty());
        if (c.backedUp)
            EXPECT_EQ(rig.history.Image(entries[0].before), kOld);
        else
            EXPECT_TRUE(entries[0].before.empty());
        // A write that began keeps what it began to write; the repeater's
        // content after it is nobody's guess.
        EXPECT_EQ(!entries[0].after.empty(), c.wrote);
        EXPECT_EQ(rig.repeater.blocksWritten.empty(), !c.wrote);
        EXPECT_FALSE(rig.port.isOpen);
        // substr(0, 20) returns the whole reason when it is shorter than twenty characters.
        EXPECT_NE(rig.NewestTrace().find("Outcome: " + entries[0].reason.substr(0, 20)),
                  std::string::npos)
            << rig.NewestTrace();
    }
}

TEST(TransferSession, APortThatDoesNotOpenLeavesItStartableAndKeepsNoEntry) {
    SessionRig rig;
    rig.port.openFailure = "The serial device 'COM7' does not exist.";
    rig.port.failFromOpen = 1;
    rig.Prepare(LinkMode::Read, {}, "Hilltop");
    // Start is called alone: the port fails to open inside it, so the port notice is the only call
    // and nothing runs.
    rig.session->Start(0);
    EXPECT_EQ(rig.observer.calls,
              (std::vector<std::string>{"port:The serial device 'COM7' does not exist."}));
    EXPECT_FALSE(rig.session->Job().Started());
    rig.Finish();
    // Entries() with no site looks across every site.
    EXPECT_TRUE(rig.history.Entries().entries.empty()) << "nothing was sent";
    // The trace says why, for a problem report.
    EXPECT_NE(rig.NewestTrace().find("Outcome: The serial device 'COM7' does not exist."),
              std::string::npos)
        << rig.NewestTrace();

    // Started again on a port that opens, it runs.
    rig.port.openFailure.clear();
    rig.port.failFromOpen = 0;
    rig.repeater.memory = kNew;
    rig.Prepare(LinkMode::Read, {}, "Hilltop");
    rig.Run();
    rig.Finish();
    EXPECT_TRUE(rig.observer.Called("success"));
    EXPECT_EQ(rig.Entries("Hilltop").size(), 1u);
}

TEST(TransferSession, ABackupFileIsMadeNewOrTheWriteStops) {
    SessionRig rig;
    const std::string file = (rig.dir / "before.rpt").string();
    rig.repeater.memory = kOld;
    rig.Prepare(LinkMode::Program, kNew, "");
    // A backup file outside the backup folder takes the place of a backup in it.
    rig.session->SetBackupFile(file);
    rig.Run();
    rig.Finish();
    EXPECT_EQ(rig.session->Job().BackupPath(), file);
    EXPECT_EQ(kvr::ReadImageFile(file), kOld);
    EXPECT_TRUE(rig.backups.List().empty()) << "not in the folder too";

    // The file is there now: never replaced, nothing written.
    rig.Prepare(LinkMode::Program, kOld, "");
    rig.session->SetBackupFile(file);
    rig.Run();
    rig.Finish();
    EXPECT_TRUE(
        rig.observer.Called("failure:Nothing was written: the repeater's configuration "
                            "could not be backed up. " +
                            kvr::BackupFileTakenText(file)));
    EXPECT_TRUE(rig.Holds(kNew));
    EXPECT_EQ(kvr::ReadImageFile(file), kOld);
}

TEST(TransferSession, WhatCannotBeKeptBesideTheTransferIsToldAndChangesNoOutcome) {
    SessionRig rig;
    rig.repeater.memory = kNew;
    // The history's entries and the traces have a file where their folder goes.
    std::filesystem::create_directories(rig.dir / "history");
    WriteWholeFile(rig.dir / "history" / "entries", "not a folder");
    // Files stand where the folders for entries and traces should be, so neither can be written.
    WriteWholeFile(rig.dir / "traces", "not a folder");
    rig.Transfer(LinkMode::Read, {}, "Hilltop");
    EXPECT_TRUE(rig.observer.Called("success"));
    EXPECT_EQ(rig.session->Image(), kNew);
    EXPECT_TRUE(
        rig.observer.Called("history-lost:The transfer could not be kept in the history of "
                            "Hilltop. "));
    EXPECT_TRUE(rig.observer.Called("trace-lost:The transfer's trace could not be kept: "));
}

TEST(TransferSession, ClosedWhileAQuestionIsUpTheTransferEndsThere) {
    SessionRig rig;
    const kvr::RepeaterImage other = ConfigurationImage("KVR-B0", {0});
    rig.repeater.memory = other;
    rig.Prepare(LinkMode::Program, kNew, "Hilltop");
    rig.observer.writeOtherModel = true;
    // Finish runs inside the model question, while the session is still waiting for the answer.
    // Even though the answer is yes, nothing is written afterwards.
    rig.observer.onQuestion = [&rig] { rig.Finish(); };
    rig.Run();
    EXPECT_EQ(rig.repeater.memory, other);
    EXPECT_TRUE(rig.repeater.blocksWritten.empty());
    EXPECT_FALSE(rig.port.isOpen);
    EXPECT_FALSE(rig.observer.Called("success"));
    const auto entries = rig.Entries("Hilltop");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].outcome, HistoryOutcome::Cancelled);
}

TEST(TransferSession, TheSiteIsFixedOnceThePortOpened) {
    SessionRig rig;
    rig.repeater.memory = kNew;
    // SetSite trims the surrounding spaces, as the check that follows shows.
    rig.Prepare(LinkMode::Read, {}, "  Hilltop ");
    EXPECT_EQ(rig.session->Site(), "Hilltop");
    // Halts as soon as the port is open, so the SetSite that follows comes too late to take
    // effect.
    rig.Run([&rig] { return rig.port.isOpen; });
    rig.session->SetSite("Harbour 2");
    EXPECT_EQ(rig.session->Site(), "Hilltop");
    rig.repeater.Run(rig.session->Link());
    rig.Finish();
    EXPECT_EQ(rig.Entries("Hilltop").size(), 1u);
    // KnownSites lists the sites the history holds entries for.
    EXPECT_EQ(rig.session->KnownSites(), std::vector<std::string>{"Hilltop"});
    // A reopened document of what Hilltop holds starts on Hilltop.
    rig.Prepare(LinkMode::Program, kNew, "");
    // Picks the site whose history last recorded the session's image, here kNew at Hilltop.
    rig.session->ChooseSiteOfImage();
    EXPECT_EQ(rig.session->Site(), "Hilltop");
}

}  // namespace
}  // namespace kvrtest
