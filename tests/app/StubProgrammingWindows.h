#pragma once
// Programming windows for the Read and Program commands, built from stubs: a
// serial port wired to the simulated repeater, timers that the modal loop fires,
// the port settings in a temporary folder and a window that records its boxes.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgrammingWindow.h"
#include "link/history/HistoryStore.h"
#include "link/simulator/RepeaterSimulator.h"

namespace kvrtest {

// A serial port whose far end is a simulated repeater. Its replies wait in a
// queue until the modal loop delivers them, as the event loop would.
class SimulatedLinePort : public kvr::SerialPort {
  public:
    SimulatedLinePort(kvr::RepeaterSimulator& repeater, bool silent)
        : repeater_(repeater), silent_(silent) {}

    void SetListener(kvr::SerialPortListener* listener) override { listener_ = listener; }
    void SetPort(int /*number*/) override {}
    void SetBaudRate(int /*baud*/) override {}
    void Open() override {
        open_ = true;
        if (listener_ != nullptr) listener_->OnConnect();
    }
    void ClearInputBuffer() override {}
    void SendData(const kvr::Bytes& frame) override {
        sent.push_back(frame);
        for (const kvr::SimExchange& exchange : repeater_.Receive(frame)) {
            if (!silent_ && exchange.reply) pending_.push_back(exchange.reply->bytes);
        }
    }
    void Close() override {
        open_ = false;
        pending_.clear();
    }

    // Delivers the oldest waiting reply; false when none waits.
    bool DeliverNext() {
        if (pending_.empty() || listener_ == nullptr) return false;
        const kvr::Bytes reply = pending_.front();
        pending_.pop_front();
        listener_->OnReceive(reply);
        return true;
    }

    std::vector<kvr::Bytes> sent;

  private:
    kvr::RepeaterSimulator& repeater_;
    bool silent_;
    bool open_ = false;
    kvr::SerialPortListener* listener_ = nullptr;
    std::deque<kvr::Bytes> pending_;
};

class LoopTimer : public kvr::OneShotTimer {
  public:
    void SetCallback(std::function<void()> onExpiry) override { callback_ = std::move(onExpiry); }
    void Start(int /*milliseconds*/) override { running = true; }
    void Stop() override { running = false; }
    bool Fire() {
        if (!running) return false;
        running = false;
        if (callback_) callback_();
        return true;
    }
    bool running = false;

  private:
    std::function<void()> callback_;
};

class RecordingWindowView : public kvr::ProgramWindowView {
  public:
    void Refresh() override {}
    void SetBusyCursor(bool /*busy*/) override {}
    void Beep() override {}
    void ShowErrorBox(const std::string& message) override { errorBoxes.push_back(message); }
    bool AskOkCancel(const std::string& question) override {
        questions.push_back(question);
        return answerOk;
    }
    void ShowInformationBox(const std::string& message) override {
        informationBoxes.push_back(message);
    }
    bool AskYesNo(const std::string& question) override {
        questions.push_back(question);
        return answerYes;
    }
    void CloseWithResult(kvr::WindowResult /*result*/) override {}
    kvr::ChangedAnswer AskChangedRepeater(const std::string& text) override {
        questions.push_back(text);
        return changedAnswers.empty() ? kvr::ChangedAnswer::Cancel : NextChangedAnswer();
    }
    void ShowChangedRepeater(const kvr::RepeaterImage& /*lastHeld*/,
                             const kvr::RepeaterImage& /*heldNow*/,
                             const std::string& site) override {
        changesShown.push_back(site);
    }
    kvr::ChangedAnswer NextChangedAnswer() {
        const kvr::ChangedAnswer answer = changedAnswers.front();
        changedAnswers.erase(changedAnswers.begin());
        return answer;
    }
    std::vector<std::string> errorBoxes;
    std::vector<std::string> informationBoxes;
    bool answerYes = false;
    std::vector<std::string> questions;
    std::vector<std::string> changesShown;
    std::vector<kvr::ChangedAnswer> changedAnswers;  // then Cancel
    bool answerOk = false;
};

class StubProgrammingWindow : public kvr::ProgrammingWindow {
  public:
    StubProgrammingWindow(kvr::RepeaterSimulator& repeater, bool silent,
                          const std::filesystem::path& settingsFolder,
                          kvr::TransferPlaces places = {})
        : port(repeater, silent),
          settings(settingsFolder),
          session(port, replyTimer, pauseTimer, &settings, places),
          logic(session, settings, view) {}

    kvr::ProgramWindowLogic& Logic() override { return logic; }

    // The window's event loop until it closes: replies first, then the pause
    // after an end command, then reply time-outs.
    void RunUntilClosed() {
        RunUntil([] { return false; });
    }
    // The same loop, left early as soon as `reached` holds.
    void RunUntil(const std::function<bool()>& reached) {
        while (!logic.Result() && !reached()) {
            if (port.DeliverNext() || pauseTimer.Fire() || replyTimer.Fire()) continue;
            break;
        }
    }

    SimulatedLinePort port;
    LoopTimer replyTimer;
    LoopTimer pauseTimer;
    kvr::PortSettings settings;
    RecordingWindowView view;
    kvr::TransferSession session;
    kvr::ProgramWindowLogic logic;
};

// Builds the windows of the commands; remembers the last one for the test.
class StubProgrammingWindowFactory : public kvr::ProgrammingWindowFactory {
    // First: the backup folder below is made from it.
    std::filesystem::path settingsFolder_;

  public:
    explicit StubProgrammingWindowFactory(std::filesystem::path settingsFolder)
        : settingsFolder_(std::move(settingsFolder)) {}

    std::unique_ptr<kvr::ProgrammingWindow> CreateProgrammingWindow() override {
        ++created;
        auto window = std::make_unique<StubProgrammingWindow>(
            repeater, silent, settingsFolder_, kvr::TransferPlaces{&backups, &history});
        window->logic.SetSafety(safety);
        window->view.answerOk = writeOtherModel;
        last = window.get();
        return window;
    }
    std::vector<kvr::BackupEntry> ListBackups() override { return backups.List(); }
    std::filesystem::path HistoryFolder() const override { return history.Path(); }

    kvr::RepeaterSimulator repeater;
    bool silent = false;           // the repeater never answers
    kvr::ProgramSafety safety;     // what the operator leaves checked in each window
    bool writeOtherModel = false;  // the answer to the other-model question
    kvr::BackupFolder backups{settingsFolder_ / "backups"};
    kvr::HistoryStore history{settingsFolder_ / "history"};
    int created = 0;
    StubProgrammingWindow* last = nullptr;  // valid only inside the window's modal run
};

}  // namespace kvrtest
