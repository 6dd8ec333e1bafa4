#pragma once
// The programming window: one read or program transfer, with the COM port
// list, progress bar and status panels. It runs a TransferSession on the Qt
// serial port and timers, shows ProgramWindowLogic's state after each Refresh
// and forwards the operator's clicks. Everything runs on the GUI thread's
// events.

#include <QDialog>
#include <filesystem>

#include "app/ProgrammingWindow.h"
#include "link/diagnostics/TransferTrace.h"
#include "link/history/BackupFolder.h"
#include "link/history/HistoryStore.h"
#include "link/serial/PortSettings.h"
#include "link/transfer/TransferSession.h"
#include "link/window/ProgramWindowLogic.h"
#include "qtadapters/QtOneShotTimer.h"
#include "qtadapters/QtSerialPort.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

class ProgrammingDialog : public QDialog,
                          public kvr::ProgrammingWindow,
                          private kvr::ProgramWindowView {
    Q_OBJECT

  public:
    static constexpr int kClientWidth = 350;
    static constexpr int kClientHeight = 107;

    // `devices` maps a COM number to its device for the list "COM1".."COM20";
    // without it the window lists the computer's serial devices: by COM
    // number on Windows, by their own names elsewhere (a box that also takes
    // a typed device path). KVR.cfg, for the COM list, is kept in
    // `settingsFolder` (default: the user's data folder, read from the
    // current folder while the user has none); backups before a program
    // transfer go to `backupFolder` (default: the "backups" folder in the
    // user's data folder).
    explicit ProgrammingDialog(kvr::QtSerialPort::DeviceResolver devices = {},
                               const std::filesystem::path& settingsFolder = {},
                               QWidget* parent = nullptr,
                               const std::filesystem::path& backupFolder = {});
    ~ProgrammingDialog() override;

    kvr::ProgramWindowLogic& Logic() override { return logic_; }

    // Shows the caption and state the caller set, then runs modally.
    int exec() override;

    // Where backups go unless told otherwise.
    static std::filesystem::path DefaultBackupFolder();

  public slots:
    // Escape and the close box: the logic decides how the window closes.
    void reject() override;

  protected:
    // Escape closes the window only before Start: one stray key must not cut a
    // transfer in half. Cancel and the close box still end it.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Refresh() override;
    void SetBusyCursor(bool busy) override;
    void Beep() override;
    void ShowErrorBox(const std::string& message) override;
    bool AskOkCancel(const std::string& question) override;
    void ShowInformationBox(const std::string& message) override;
    bool AskYesNo(const std::string& question) override;
    void CloseWithResult(kvr::WindowResult result) override;
    kvr::ChangedAnswer AskChangedRepeater(const std::string& text) override;
    void ShowChangedRepeater(const kvr::RepeaterImage& lastHeld, const kvr::RepeaterImage& heldNow,
                             const std::string& site) override;

    void BuildControls(const kvr::QtSerialPort::DeviceResolver& devices);
    // The port box of named devices, and the device it names at Start.
    QComboBox* BuildDeviceBox();
    // The COM list: the caller's map of entries to devices, else this
    // computer's ports first and the rest of COM1..COM20 after.
    QComboBox* BuildComList(const kvr::QtSerialPort::DeviceResolver& devices);
    std::string ChosenDevice() const;
    void BuildSafetyChoices(class QGridLayout* grid);
    // The site the repeater stands at: the known sites, or a new name.
    void BuildSiteBox(class QGridLayout* grid);
    // The check boxes as the logic's safety steps, remembered for next time.
    void TakeSafetyChoices();
    // The designed size, or more where the font needs it.
    void FitToContents(bool program);

    // The list names devices rather than COM numbers: the port box decides.
    bool namedDevices_ = false;
    kvr::QtSerialPort port_;
    kvr::QtOneShotTimer replyTimer_;
    kvr::QtOneShotTimer pauseTimer_;
    kvr::PortSettings settings_;
    kvr::BackupFolder backups_;
    kvr::HistoryStore history_;
    kvr::TraceFolder traces_;
    kvr::TransferSession session_;
    kvr::ProgramWindowLogic logic_;

    QLabel* ProgressLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* PortLabel = nullptr;
    QComboBox* PortBox = nullptr;
    QPushButton* StartButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QCheckBox* BackupCheckBox = nullptr;
    QCheckBox* VerifyCheckBox = nullptr;
    QLabel* SiteLabel = nullptr;
    QComboBox* SiteComboBox = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* panels_[4] = {};
};

// The programming windows of the main window's Read and Program.
class QtProgrammingWindowFactory : public kvr::ProgrammingWindowFactory {
  public:
    explicit QtProgrammingWindowFactory(kvr::QtSerialPort::DeviceResolver devices = {},
                                        std::filesystem::path settingsFolder = {},
                                        std::filesystem::path backupFolder = {})
        : devices_(std::move(devices)),
          settingsFolder_(std::move(settingsFolder)),
          backupFolder_(std::move(backupFolder)) {}

    std::unique_ptr<kvr::ProgrammingWindow> CreateProgrammingWindow() override {
        return std::make_unique<ProgrammingDialog>(devices_, settingsFolder_, nullptr,
                                                   backupFolder_);
    }
    std::filesystem::path HistoryFolder() const override {
        return (backupFolder_.empty() ? ProgrammingDialog::DefaultBackupFolder() : backupFolder_)
                   .parent_path() /
               "history";
    }
    std::vector<kvr::BackupEntry> ListBackups() override {
        return kvr::BackupFolder(backupFolder_.empty() ? ProgrammingDialog::DefaultBackupFolder()
                                                       : backupFolder_)
            .List();
    }

  private:
    kvr::QtSerialPort::DeviceResolver devices_;
    std::filesystem::path settingsFolder_;
    std::filesystem::path backupFolder_;
};
