// The programming window's behaviour without widgets: panels, enabled states,
// cursor, error boxes and the window's result.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "LinkRig.h"
#include "TraceDecoding.h"
#include "link/diagnostics/TransferTrace.h"
#include "link/history/BackupFolder.h"
#include "link/history/HistoryStore.h"
#include "link/history/SiteHistory.h"
#include "link/transfer/LinkTexts.h"
#include "link/window/ProgramWindowLogic.h"

namespace kvrtest {
namespace {

using kvr::WindowResult;
namespace Text = kvr::LinkText;

// Records each call the logic makes on the view as one string in calls, and answers questions from
// answerOk, answerYes and the changedAnswers queue. Tests compare these strings in order.
class FakeView : public kvr::ProgramWindowView {
  public:
    void Refresh() override {
        // Each refresh copies the status panel, so a test can ask whether a status was ever shown,
        // not only which one is shown last.
        if (logic != nullptr) shownStatus.push_back(logic->Panels()[0]);
    }
    void SetBusyCursor(bool busy) override { calls.push_back(busy ? "busy" : "normal"); }
    void Beep() override { calls.push_back("beep"); }
    void ShowErrorBox(const std::string& message) override {
        calls.push_back("error:" + message);
        // Notes whether the stub port was still open when the box appeared, so a test can require
        // the port to be closed before any error is shown.
        portOpenAtErrorBox = port != nullptr && port->isOpen;
    }
    bool AskOkCancel(const std::string& question) override {
        calls.push_back("ask:" + question);
        return answerOk;
    }
    bool answerOk = false;
    void ShowInformationBox(const std::string& message) override {
        calls.push_back("information:" + message);
    }
    bool AskYesNo(const std::string& question) override {
        calls.push_back("yes-no:" + question);
        return answerYes;
    }
    bool answerYes = false;
    void CloseWithResult(WindowResult result) override {
        calls.push_back(result == WindowResult::Ok ? "close:ok" : "close:cancel");
    }
    kvr::ChangedAnswer AskChangedRepeater(const std::string& text) override {
        calls.push_back("changed:" + text);
        // Once the queued answers run out, every further question is answered Cancel.
        if (changedAnswers.empty()) return kvr::ChangedAnswer::Cancel;
        const kvr::ChangedAnswer answer = changedAnswers.front();
        changedAnswers.erase(changedAnswers.begin());
        return answer;
    }
    void ShowChangedRepeater(const kvr::RepeaterImage& /*lastHeld*/,
                             const kvr::RepeaterImage& /*heldNow*/,
                             const std::string& site) override {
        calls.push_back("compare:" + site);
    }
    std::vector<kvr::ChangedAnswer> changedAnswers;  // then Cancel

    const kvr::ProgramWindowLogic* logic = nullptr;
    const StubPort* port = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> shownStatus;
    bool portOpenAtErrorBox = false;
};

// Builds a ProgramWindowLogic on a TransferSession that uses the stub port and timers, with its
// settings in a temporary folder. A KVR.cfg can be written first, so the window starts from a
// remembered port.
struct WindowRig {
    explicit WindowRig(const std::optional<std::string>& settingsFile = std::nullopt,
                       kvr::TransferPlaces places = {}) {
        if (settingsFile) WriteWholeFile(dir / "KVR.cfg", *settingsFile);
        Open(places);
    }
    // A fresh window on the same port, keeping what it keeps in `places`.
    void Open(kvr::TransferPlaces places) {
        // The logic is built on *session, so it goes first. The old session is destroyed before
        // the new one is made, so the new link is the last to set the port's listener.
        logic.reset();
        session.reset();  // its link lets go of the port's listener
        session =
            std::make_unique<kvr::TransferSession>(port, replyTimer, pauseTimer, &settings, places);
        logic = std::make_unique<kvr::ProgramWindowLogic>(*session, settings, view);
        view.logic = logic.get();
        view.port = &port;
    }
    // Status panels carry a "Status: " prefix, so the text gets the prefix before every shown
    // status is searched.
    bool Showed(const std::string& text) const {
        const std::string panel = "Status: " + text;
        return std::find(view.shownStatus.begin(), view.shownStatus.end(), panel) !=
               view.shownStatus.end();
    }

    // The member order matters: dir exists before settings takes its path, and the port and timers
    // exist before session and repeater refer to them. Destruction runs in reverse, so logic goes
    // before the view it calls.
    TempDir dir;
    kvr::PortSettings settings{dir.Path()};
    StubPort port;
    StubTimer replyTimer;
    StubTimer pauseTimer;
    FakeView view;
    std::unique_ptr<kvr::TransferSession> session;
    std::unique_ptr<kvr::ProgramWindowLogic> logic;
    ScriptedRepeater repeater{port, replyTimer, pauseTimer};
};

// With no KVR.cfg, index 2 (COM3) is selected. PortName adds one to the index, so 11 names COM12.
TEST(ProgramWindowLogic, NewWindowWaitsForStart) {
    WindowRig rig;
    const std::array<std::string, 4> panels = {"Status: Waiting to begin (click 'Start')", "Tx",
                                               "S:0", "E:0"};
    EXPECT_EQ(rig.logic->Panels(), panels);
    EXPECT_EQ(rig.logic->SelectedPort(), 2);
    EXPECT_TRUE(rig.logic->StartEnabled());
    EXPECT_TRUE(rig.logic->PortListEnabled());
    EXPECT_TRUE(rig.logic->CancelEnabled());
    EXPECT_FALSE(rig.logic->Busy());
    EXPECT_EQ(rig.logic->Progress(), 0);
    EXPECT_FALSE(rig.logic->Result().has_value());
    EXPECT_EQ(rig.logic->Link().State(), kvr::LinkState::Idle);
    EXPECT_EQ(kvr::ProgramWindowLogic::PortName(11), "COM12");
}

// The file decides the selection: "99" and "-1" (read as 255) select nothing, shown as -1, while
// "x1" reads as 0 and selects the first port.
TEST(ProgramWindowLogic, RememberedPortIsSelected) {
    const std::pair<const char*, int> cases[] = {
        {"7 ", 7}, {"19", 19}, {"99", -1}, {"-1", -1}, {"x1", 0}};
    for (const auto& [file, selected] : cases) {
        WindowRig rig(std::string{file});
        EXPECT_EQ(rig.logic->SelectedPort(), selected) << file;
    }
}

// A full read closes with Ok: the busy cursor is set and then cleared, the image equals the
// repeater's memory, progress reaches 100, and the port index used is written back as "2 ".
TEST(ProgramWindowLogic, SuccessfulReadClosesWithOk) {
    WindowRig rig;
    rig.repeater.memory = ImageWithChannels({4});
    rig.logic->SetMode(kvr::LinkMode::Read);
    rig.logic->SetCaption(Text::kReadCaption);
    rig.logic->StartClicked();
    EXPECT_FALSE(rig.logic->StartEnabled());
    EXPECT_FALSE(rig.logic->PortListEnabled());
    EXPECT_TRUE(rig.logic->Busy());
    rig.repeater.Run(rig.logic->Link());

    EXPECT_EQ(rig.logic->Result(), WindowResult::Ok);
    EXPECT_EQ(rig.view.calls, (std::vector<std::string>{"busy", "normal", "close:ok"}));
    EXPECT_EQ(rig.logic->Image(), rig.repeater.memory);
    EXPECT_EQ(rig.logic->Panels()[0], "Status: Done.");
    EXPECT_EQ(rig.logic->Progress(), 100);
    EXPECT_FALSE(rig.logic->StartEnabled());
    EXPECT_EQ(ReadWholeFile(rig.dir / "KVR.cfg"), "2 ");
    EXPECT_EQ(rig.logic->Caption(), "Read Data from Repeater");
}

// The check runs once the Tx pass reaches block index 1. There, progress of 51 shows that the
// second pass counts on from 50, while the panels show Tx and S:0.
TEST(ProgramWindowLogic, SecondPassShowsTxAndProgressFrom50) {
    WindowRig rig;
    rig.logic->SetImage(ImageWithChannels({0}));
    rig.logic->SetMode(kvr::LinkMode::Program);
    rig.logic->StartClicked();
    bool checked = false;
    // Returning false keeps the run going, so the checks run in passing and the program transfer
    // still finishes with Ok.
    rig.repeater.Run(rig.logic->Link(), [&] {
        if (rig.logic->Link().Pass() != kvr::LinkPass::TxPass ||
            rig.logic->Link().BlockIndex() != 1)
            return false;
        EXPECT_EQ(rig.logic->Panels()[1], "Tx");
        EXPECT_EQ(rig.logic->Panels()[2], "S:0");
        EXPECT_EQ(rig.logic->Progress(), 51);
        checked = true;
        return false;
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(rig.logic->Result(), WindowResult::Ok);
}

// No scripted repeater answers here. Three reply-timer expiries with nothing delivered end the
// read with kNoResponse. The beep comes before the error box, the box comes after the port is
// closed, and only then does the window close with Cancel.
TEST(ProgramWindowLogic, FailureBeepsShowsTheErrorWithThePortClosedAndClosesWithCancel) {
    WindowRig rig;
    rig.logic->SetMode(kvr::LinkMode::Read);
    rig.logic->StartClicked();
    for (int i = 0; i < 3; ++i) rig.replyTimer.Fire();
    EXPECT_EQ(rig.view.calls, (std::vector<std::string>{"busy", "normal", "beep",
                                                        std::string("error:") + Text::kNoResponse,
                                                        "close:cancel"}));
    EXPECT_FALSE(rig.view.portOpenAtErrorBox);
    EXPECT_EQ(rig.logic->Result(), WindowResult::Cancel);
    EXPECT_TRUE(rig.Showed(Text::kErrorResetting));
    EXPECT_EQ(rig.port.closes, 1);
}

// The window keeps the transfer's trace for a problem report: how it went,
// not what it carried, but for the block that made it fail.
TEST(ProgramWindowLogic, KeptTraceShowsOnlyTheBlockThatFailed) {
    // The window reopens with only a trace folder, and the port's trace hook feeds every sent
    // frame and every delivery into the session.
    WindowRig rig;
    const kvr::TraceFolder traces(rig.dir / "traces");
    rig.Open({nullptr, nullptr, &traces});
    rig.port.trace = [&rig](bool sent, const Bytes& bytes) { rig.session->Traced(sent, bytes); };
    rig.repeater.memory = ImageWithChannels({0, 1});
    // Only block 2's reply is spoiled, by bumping its last byte, which is the checksum that
    // BlockReply appends; blocks 0 and 1 are answered normally.
    rig.repeater.fault = [&rig](const Bytes& frame) -> std::optional<std::vector<Bytes>> {
        if (frame != Bytes{0xAA} || rig.repeater.CurrentBlock() != 2) return std::nullopt;
        Bytes reply = rig.repeater.BlockReply(2);
        ++reply.back();
        return std::vector<Bytes>{reply};
    };
    rig.logic->SetMode(kvr::LinkMode::Read);
    rig.logic->StartClicked();
    rig.repeater.Run(rig.logic->Link());
    ASSERT_EQ(rig.logic->Result(), WindowResult::Cancel);

    // Exactly one trace is kept. Rebuilding an image from its text recovers exactly kBlockSize
    // offsets, all of them in block 2, so the data of the blocks that went well is left out.
    const std::vector<kvr::KeptTrace> kept = traces.Newest().traces;
    ASSERT_EQ(kept.size(), 1u);
    const std::vector<std::size_t> known = RebuildImage(kept[0].text).KnownOffsets();
    EXPECT_EQ(known.size(), kvr::kBlockSize) << kept[0].text;
    for (std::size_t offset : known) EXPECT_EQ(offset / kvr::kBlockSize, 2u) << offset;
}

// A verify that finds a difference ends after a read that went well: its
// "Done." must not stand behind the error box.
TEST(ProgramWindowLogic, AFailedVerifySaysSoInTheStatus) {
    // The repeater starts empty and stores block 2 with one bit wrong while acknowledging it. With
    // these safety settings the write is read back, and that read back finds the difference.
    WindowRig rig;
    rig.repeater.memory = ImageWithChannels({});
    rig.repeater.StoreBlockWrongly(2);
    rig.logic->SetImage(ImageWithChannels({0}));
    rig.logic->SetMode(kvr::LinkMode::Program);
    rig.logic->SetSafety({false, true});
    rig.logic->StartClicked();
    rig.repeater.Run(rig.logic->Link());
    ASSERT_EQ(rig.logic->Result(), WindowResult::Cancel);
    // A view call must carry the difference message, and the last status must be kVerifyFailed
    // rather than the Done of the read back.
    EXPECT_NE(std::find_if(rig.view.calls.begin(), rig.view.calls.end(),
                           [](const std::string& call) {
                               return call.find("differs from the one written") !=
                                      std::string::npos;
                           }),
              rig.view.calls.end());
    EXPECT_EQ(rig.logic->Panels()[0], std::string("Status: ") + Text::kVerifyFailed);
}

// With openFailure set, Open throws on Start. The only view call is the error box, with no busy
// cursor, and the window stays startable with no result.
TEST(ProgramWindowLogic, PortErrorLeavesTheWindowStartable) {
    WindowRig rig;
    rig.port.openFailure = "Device /dev/ttyUSB9 does not exist.";
    rig.logic->SetMode(kvr::LinkMode::Read);
    rig.logic->StartClicked();
    ASSERT_EQ(rig.view.calls.size(), 1u);
    EXPECT_EQ(rig.view.calls[0], "error:Device /dev/ttyUSB9 does not exist.");
    EXPECT_EQ(rig.logic->Panels()[0], "Status: Opening COM port...");
    EXPECT_TRUE(rig.logic->StartEnabled());
    EXPECT_TRUE(rig.logic->PortListEnabled());
    EXPECT_FALSE(rig.logic->Result().has_value());

    // After the failure is cleared and index 7 is picked, the next Start opens port number 8. Only
    // this successful run writes "7 " to the file.
    rig.port.openFailure.clear();
    rig.logic->PortSelected(7);
    rig.logic->StartClicked();
    rig.repeater.Run(rig.logic->Link());
    EXPECT_EQ(rig.port.portNumber, 8);
    EXPECT_EQ(rig.logic->Result(), WindowResult::Ok);
    EXPECT_EQ(ReadWholeFile(rig.dir / "KVR.cfg"), "7 ");
}

// The system's reason says what happened; the general sentence that the port
// is "in use or otherwise unavailable" would contradict it and stands alone
// only where the system gives none.
TEST(ProgramWindowLogic, PortErrorShowsTheSystemsReasonElseTheGeneralSentence) {
    // openFailure is the system's reason. With failFromOpen 1, every open fails even when the
    // reason is empty, and in that case kPortUnavailable must be shown in its place.
    const struct {
        std::string reason;
        std::string shown;
    } cases[] = {
        {"The serial device 'COM7' does not exist. Check that the adapter is plugged in, or "
         "pick another port.",
         "The serial device 'COM7' does not exist. Check that the adapter is plugged in, or "
         "pick another port."},
        {"The serial device 'COM3' is busy: another program holds it. Close that program and "
         "try again.",
         "The serial device 'COM3' is busy: another program holds it. Close that program and "
         "try again."},
        {"", Text::kPortUnavailable},
    };
    for (const auto& c : cases) {
        WindowRig rig;
        rig.port.openFailure = c.reason;
        rig.port.failFromOpen = 1;
        rig.logic->SetMode(kvr::LinkMode::Read);
        rig.logic->StartClicked();
        ASSERT_EQ(rig.view.calls.size(), 1u) << c.reason;
        EXPECT_EQ(rig.view.calls[0], "error:" + c.shown);
    }
}

// Index 7 from the file opens port number 8, and the same "7 " is written back.
TEST(ProgramWindowLogic, TransferOnTheRememberedPortWritesItBack) {
    WindowRig rig(std::string("7 "));
    rig.logic->SetMode(kvr::LinkMode::Read);
    rig.logic->StartClicked();
    rig.repeater.Run(rig.logic->Link());
    EXPECT_EQ(rig.port.portNumber, 8);
    EXPECT_EQ(ReadWholeFile(rig.dir / "KVR.cfg"), "7 ");
}

// Index 11 fills both characters, so the file holds "11" with no trailing space.
TEST(ProgramWindowLogic, PickingCom12AndRunningWrites11) {
    WindowRig rig;
    rig.logic->PortSelected(11);
    rig.logic->SetMode(kvr::LinkMode::Read);
    rig.logic->StartClicked();
    rig.repeater.Run(rig.logic->Link());
    EXPECT_EQ(ReadWholeFile(rig.dir / "KVR.cfg"), "11");
}

// Cancel without Start closes at once: no frame is sent, and the pick of 5 is never written
// because no KVR.cfg is created.
TEST(ProgramWindowLogic, CancelBeforeStartSendsNothingAndWritesNothing) {
    WindowRig rig;
    rig.logic->PortSelected(5);
    rig.logic->CancelClicked();
    EXPECT_EQ(rig.logic->Result(), WindowResult::Cancel);
    EXPECT_EQ(rig.view.calls, std::vector<std::string>{"close:cancel"});
    EXPECT_EQ(rig.logic->Panels()[0], "Status: Cancelled");
    EXPECT_FALSE(rig.logic->CancelEnabled());
    EXPECT_TRUE(rig.port.frames.empty());
    EXPECT_FALSE(std::filesystem::exists(rig.dir / "KVR.cfg"));
}

// Cancel before any reply arrives shows kCancelled and then kClosingResetting, closes the port
// once and ends with Cancel.
TEST(ProgramWindowLogic, CancelBeforeAnyReplyClosesThePortOnClose) {
    WindowRig rig;
    rig.logic->SetMode(kvr::LinkMode::Read);
    rig.logic->StartClicked();
    rig.logic->CancelClicked();
    EXPECT_TRUE(rig.Showed(Text::kCancelled));
    EXPECT_TRUE(rig.Showed(Text::kClosingResetting));
    EXPECT_EQ(rig.port.closes, 1);
    EXPECT_EQ(rig.logic->Result(), WindowResult::Cancel);
    EXPECT_EQ(rig.view.calls, (std::vector<std::string>{"busy", "normal", "close:cancel"}));
}

// One reply is delivered before Cancel. After that, the status is kCancelledRebooting instead of
// kClosingResetting.
TEST(ProgramWindowLogic, CancelAfterAReplyRebootsTheRepeater) {
    WindowRig rig;
    rig.logic->SetMode(kvr::LinkMode::Read);
    rig.logic->StartClicked();
    rig.port.Deliver({0x55});
    rig.logic->CancelClicked();
    EXPECT_TRUE(rig.Showed(Text::kCancelledRebooting));
    EXPECT_FALSE(rig.Showed(Text::kClosingResetting));
    EXPECT_EQ(rig.port.closes, 1);
    EXPECT_EQ(rig.logic->Result(), WindowResult::Cancel);
}

// The run stops as soon as the pause timer is running. FireLate then stands for an expiry already
// queued when Cancel came, and it must not turn the cancelled run into Done or Ok.
TEST(ProgramWindowLogic, CancelDuringThePauseNeverBecomesSuccess) {
    WindowRig rig;
    rig.logic->SetMode(kvr::LinkMode::Read);
    rig.logic->StartClicked();
    rig.repeater.Run(rig.logic->Link(), [&] { return rig.pauseTimer.running; });
    ASSERT_TRUE(rig.pauseTimer.running);
    rig.logic->CancelClicked();
    rig.pauseTimer.FireLate();
    EXPECT_EQ(rig.logic->Result(), WindowResult::Cancel);
    EXPECT_EQ(rig.view.calls, (std::vector<std::string>{"busy", "normal", "close:cancel"}));
    EXPECT_FALSE(rig.Showed(Text::kDone));
}

// The close box pressed in the middle of a program transfer, after a reply, shows
// kClosingResetting, closes the port once and ends with Cancel.
TEST(ProgramWindowLogic, CloseBoxMidTransferResetsTheRepeater) {
    WindowRig rig;
    rig.logic->SetImage(ImageWithChannels({1}));
    rig.logic->SetMode(kvr::LinkMode::Program);
    rig.logic->StartClicked();
    rig.port.Deliver({0x55});
    rig.logic->CloseBoxPressed();
    EXPECT_TRUE(rig.Showed(Text::kClosingResetting));
    EXPECT_EQ(rig.logic->Panels()[0], "Status: Closing Com Port...");
    EXPECT_EQ(rig.port.closes, 1);
    EXPECT_EQ(rig.logic->Result(), WindowResult::Cancel);
    // Anything after the close is ignored.
    rig.logic->CancelClicked();
    rig.logic->StartClicked();
    rig.replyTimer.FireLate();
    EXPECT_EQ(rig.view.calls, (std::vector<std::string>{"busy", "normal", "close:cancel"}));
}

// view.logic is cleared first so that no Refresh reads the logic being destroyed. Destroying the
// logic while it runs must close the port once.
TEST(ProgramWindowLogic, DestroyingAnOpenWindowLetsGoOfThePort) {
    WindowRig rig;
    rig.logic->SetMode(kvr::LinkMode::Read);
    rig.logic->StartClicked();
    rig.view.logic = nullptr;
    rig.logic.reset();
    EXPECT_EQ(rig.port.closes, 1);
}

// A pick of 9 while running changes neither the selection nor the stored index.
TEST(ProgramWindowLogic, PortListIgnoresPicksWhileRunning) {
    WindowRig rig;
    rig.logic->SetMode(kvr::LinkMode::Read);
    rig.logic->StartClicked();
    rig.logic->PortSelected(9);
    EXPECT_EQ(rig.logic->SelectedPort(), 2);
    EXPECT_EQ(rig.settings.PortIndex(), 2);
}

}  // namespace
}  // namespace kvrtest

namespace kvrtest {
namespace {

// A site's history in the programming window: a program transfer with a site
// is recorded, and one that finds the repeater changed since asks first.
struct SiteRig : WindowRig {
    // Reopens the window with the backup folder and the history store, and no trace folder.
    SiteRig() { Open({&backups, &history, nullptr}); }
    // Each call opens a fresh window and clears the recorded calls. It then runs a whole program
    // transfer of image to site, recorded against site.rpt, with both safety flags on.
    void Program(const kvr::RepeaterImage& image, const std::string& site) {
        Open({&backups, &history, nullptr});
        view.calls.clear();
        logic->SetHistoryAction(kvr::HistoryAction::Program, "site.rpt");
        logic->SetSite(site);
        logic->SetImage(image);
        logic->SetMode(kvr::LinkMode::Program);
        logic->SetSafety({true, true});
        logic->StartClicked();
        repeater.Run(logic->Link());
    }
    // rfind(start, 0) only matches at position 0, so a call counts only if it begins with start.
    bool Called(const std::string& start) const {
        return std::any_of(view.calls.begin(), view.calls.end(),
                           [&](const std::string& call) { return call.rfind(start, 0) == 0; });
    }

    // These members are built after WindowRig's constructor has already opened with default
    // places. SiteRig's constructor therefore opens again, this time with them.
    kvr::BackupFolder backups{dir / "backups"};
    kvr::HistoryStore history{dir / "history"};
};

TEST(ProgramWindowLogic,
     ARepeaterChangedSinceItsSiteWasProgrammedIsWrittenOnlyWhenTheOperatorSaysSo) {
    // The first program to the site asks nothing because there is no history yet. The site name "
    // Hilltop " is kept trimmed as "Hilltop".
    SiteRig rig;
    const kvr::RepeaterImage programmed = ImageWithChannels({0});
    const kvr::RepeaterImage changed = ImageWithChannels({0, 3});
    rig.repeater.memory = ImageWithChannels({});
    rig.Program(programmed, " Hilltop ");  // no history yet: nothing asked
    ASSERT_EQ(rig.logic->Result(), WindowResult::Ok);
    EXPECT_FALSE(rig.Called("changed:"));
    EXPECT_EQ(rig.logic->KnownSites(), std::vector<std::string>{"Hilltop"});

    // The repeater now holds more than was last programmed. The operator compares and then
    // cancels, so the memory stays as it was and the cancel is shown as information.
    rig.repeater.memory = changed;  // somebody was on site
    rig.view.changedAnswers = {kvr::ChangedAnswer::Compare, kvr::ChangedAnswer::Cancel};
    rig.Program(programmed, "Hilltop");
    ASSERT_EQ(rig.logic->Result(), WindowResult::Cancel);
    EXPECT_TRUE(
        rig.Called("changed:The repeater at Hilltop was changed since it was last "
                   "programmed on "));
    EXPECT_TRUE(rig.Called("compare:Hilltop"));
    // The operator's own choice: information, not an error with a beep.
    EXPECT_TRUE(rig.Called("information:Nothing was written. The repeater at Hilltop"));
    EXPECT_FALSE(rig.Called("error:"));
    EXPECT_FALSE(rig.Called("beep"));
    EXPECT_EQ(rig.logic->Panels()[0], "Status: Cancelled");
    EXPECT_EQ(rig.repeater.memory, changed);

    // ProgramAnyway lets the write go ahead, so the repeater then holds the programmed image.
    rig.view.changedAnswers = {kvr::ChangedAnswer::ProgramAnyway};
    rig.Program(programmed, "Hilltop");
    ASSERT_EQ(rig.logic->Result(), WindowResult::Ok);
    EXPECT_EQ(rig.repeater.memory, programmed);

    // Another site knows nothing of this repeater: nothing asked.
    rig.repeater.memory = changed;
    // Harbour 2 has no history, so even the changed repeater is written without a question.
    rig.Program(programmed, "Harbour 2");
    EXPECT_EQ(rig.logic->Result(), WindowResult::Ok);
    EXPECT_FALSE(rig.Called("changed:"));

    // Each write's start is completed by its entry, which stands for it.
    const auto entries = kvr::ListedEntries(rig.history.Entries("Hilltop").entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].outcome, kvr::HistoryOutcome::Done);
    EXPECT_EQ(entries[1].outcome, kvr::HistoryOutcome::Cancelled);
    EXPECT_EQ(
        entries[1].reason.rfind("Nothing was written. The repeater at Hilltop was changed", 0), 0u)
        << entries[1].reason;
    EXPECT_EQ(rig.history.Image(entries[1].before), changed);
    EXPECT_EQ(entries[2].file, "site.rpt");
    EXPECT_EQ(rig.history.Image(entries[2].after), programmed);
}

// The repeater already holds the programmed image, but a recorded start with no finished entry
// still makes the next program to Hilltop ask.
TEST(ProgramWindowLogic, AfterAWriteThatDidNotFinishTheNextOneAsks) {
    SiteRig rig;
    const kvr::RepeaterImage programmed = ImageWithChannels({0});
    rig.repeater.memory = programmed;
    // A program transfer to Hilltop was killed after it recorded its start.
    kvr::FinishedTransfer start;
    start.action = kvr::HistoryAction::Program;
    start.after = programmed;
    kvr::SiteHistory(rig.history, "Hilltop").RecordStart(start, 1765980180, "root");

    rig.Program(programmed, "Hilltop");
    ASSERT_EQ(rig.logic->Result(), WindowResult::Cancel);
    // The question states the start's time through LocalMinute.
    EXPECT_TRUE(rig.Called("changed:The last program to Hilltop did not finish on " +
                           kvr::LocalMinute(1765980180) + "; what the repeater holds is unknown."));
    EXPECT_TRUE(rig.Called("information:Nothing was written. The last program to Hilltop"));

    rig.view.changedAnswers = {kvr::ChangedAnswer::ProgramAnyway};
    rig.Program(programmed, "Hilltop");
    ASSERT_EQ(rig.logic->Result(), WindowResult::Ok);
    // Known again: nothing asked.
    rig.Program(programmed, "Hilltop");
    EXPECT_EQ(rig.logic->Result(), WindowResult::Ok);
    EXPECT_FALSE(rig.Called("changed:"));
}

TEST(ProgramWindowLogic, AHistoryThatCannotBeWrittenStopsTheWriteUnlessTheOperatorGoesOn) {
    SiteRig rig;
    const kvr::RepeaterImage programmed = ImageWithChannels({0, 2});
    const kvr::RepeaterImage held = ImageWithChannels({});
    // Something no one can write into stands where the images go; the
    // history itself reads as empty.
    std::filesystem::create_directories(rig.dir / "history");
    // A plain file named images stands where the history's images go, so recording fails while the
    // history still reads as empty.
    WriteWholeFile(rig.dir / "history" / "images", "not a folder");
    rig.repeater.memory = held;

    // answerOk is false, so the question ends the transfer: nothing is written, an information box
    // explains why, and no error box is shown.
    rig.Program(programmed, "Hilltop");
    ASSERT_EQ(rig.logic->Result(), WindowResult::Cancel);
    EXPECT_TRUE(rig.Called("ask:The history of Hilltop cannot be written: "));
    EXPECT_TRUE(
        rig.Called("information:Nothing was written. The history of Hilltop cannot be "
                   "written: "));
    EXPECT_FALSE(rig.Called("error:"));
    EXPECT_EQ(rig.repeater.memory, held);

    // With answerOk true, the write goes ahead without a history and the repeater ends up holding
    // the programmed image.
    rig.view.answerOk = true;  // go on without recording
    rig.Program(programmed, "Hilltop");
    ASSERT_EQ(rig.logic->Result(), WindowResult::Ok);
    EXPECT_EQ(rig.repeater.memory, programmed);
    // Nothing more to say about the history.
    for (const std::string& call : rig.view.calls) EXPECT_NE(call.rfind("error:", 0), 0u) << call;
}

// After Hilltop is programmed, ChooseSiteOfImage picks Hilltop for the same image. An image no
// site has held leaves the empty site empty.
TEST(ProgramWindowLogic, ATransferWithoutASiteFindsTheSiteThatHeldTheSameAndOffersIt) {
    SiteRig rig;
    const kvr::RepeaterImage programmed = ImageWithChannels({0});
    rig.repeater.memory = ImageWithChannels({});
    rig.Program(programmed, "Hilltop");
    ASSERT_EQ(rig.logic->Result(), WindowResult::Ok);

    // A reopened document of the same content: the site box starts with Hilltop.
    rig.Open({&rig.backups, &rig.history, nullptr});
    rig.logic->SetImage(programmed);
    rig.logic->ChooseSiteOfImage();
    EXPECT_EQ(rig.logic->Site(), "Hilltop");
    rig.logic->SetImage(ImageWithChannels({9}));
    rig.logic->SetSite("");
    rig.logic->ChooseSiteOfImage();
    EXPECT_EQ(rig.logic->Site(), "");

    // The offer quotes the first ten characters of LocalMinute for now, because Hilltop was
    // programmed moments earlier in this test.
    const std::string offered = "yes-no:This repeater holds what Hilltop held on " +
                                kvr::LocalMinute(std::time(nullptr)).substr(0, 10) +
                                ". Keep this transfer in the history of Hilltop?";
    // A read with no site ends with Ok whether the offer is refused or accepted; only an accepted
    // offer sets the site to Hilltop.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        rig.Open({&rig.backups, &rig.history, nullptr});
        rig.view.calls.clear();
        rig.view.answerYes = yes;
        rig.logic->SetMode(kvr::LinkMode::Read);
        rig.logic->StartClicked();
        rig.repeater.Run(rig.logic->Link());
        EXPECT_EQ(rig.logic->Result(), WindowResult::Ok);
        EXPECT_TRUE(rig.Called(offered));
        EXPECT_EQ(rig.logic->Site(), yes ? "Hilltop" : "");
    }
    // The program transfer asks after its backup read, and records its write there.
    rig.view.answerYes = true;
    // A program transfer with no site gets the same offer, and its answer of yes records the write
    // under Hilltop. Hilltop then has three entries: the first program, the read that was
    // accepted, and this program.
    rig.Program(ImageWithChannels({0, 4}), "");
    EXPECT_EQ(rig.logic->Result(), WindowResult::Ok);
    EXPECT_TRUE(rig.Called(offered));
    const auto entries = kvr::ListedEntries(rig.history.Entries("Hilltop").entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].action, kvr::HistoryAction::Program);
    EXPECT_EQ(entries[1].action, kvr::HistoryAction::Read);
    EXPECT_EQ(rig.history.Image(entries[0].held), ImageWithChannels({0, 4}));
}

}  // namespace
}  // namespace kvrtest
