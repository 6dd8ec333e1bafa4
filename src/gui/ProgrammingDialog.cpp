/*
 * Builds and drives the transfer window over kvr::ProgramWindowLogic, which holds the transfer's
 * state. The dialog turns button clicks, port choices and key presses into logic calls, and
 * Refresh copies the logic's panels, progress and enabled states back onto the widgets. The port
 * choice is either a fixed COM list, whose rows carry port indexes, or a PortComboBox; with the
 * box, the engine always opens port index 0 and the resolver asks the box for its device. The
 * logic is handed *this, and the dialog supplies the message boxes, busy cursor, beep,
 * changed-repeater comparison and closing with a result.
 */
#include "gui/ProgrammingDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/CompareDialog.h"
#include "gui/DialogGeometry.h"
#include "gui/MessageBoxes.h"
#include "gui/PortComboBox.h"
#include "gui/RememberedChoices.h"
#include "gui/UserGuideWindow.h"
#include "image/ImageCodec.h"
#include "link/serial/ComPortList.h"
#include "link/serial/SerialDeviceOrder.h"
#include "link/transfer/LinkTexts.h"
#include "qtadapters/DataFolders.h"
#include "qtadapters/SerialDevices.h"

namespace {

// Every status the first panel shows, each after "Status: ".
constexpr const char* kStatusTexts[] = {kvr::LinkText::kWaiting,
                                        kvr::LinkText::kOpening,
                                        kvr::LinkText::kSettingReadMode,
                                        kvr::LinkText::kSettingProgramMode,
                                        kvr::LinkText::kReading,
                                        kvr::LinkText::kSending,
                                        kvr::LinkText::kRetryCommand,
                                        kvr::LinkText::kRetryAddress,
                                        kvr::LinkText::kRetryData,
                                        kvr::LinkText::kRetryRequest,
                                        kvr::LinkText::kResetting,
                                        kvr::LinkText::kClosing,
                                        kvr::LinkText::kDone,
                                        kvr::LinkText::kErrorResetting,
                                        kvr::LinkText::kCancelledRebooting,
                                        kvr::LinkText::kCancelled,
                                        kvr::LinkText::kClosingResetting,
                                        kvr::LinkText::kBackingUp,
                                        kvr::LinkText::kVerifying,
                                        kvr::LinkText::kFailed,
                                        kvr::LinkText::kVerifyFailed};

// The COM list where the caller maps each entry to a device: every entry in
// order, with the device name it stands for beside "COMn".
std::vector<kvr::ComPortEntry> MappedComList(const kvr::QtSerialPort::DeviceResolver& devices) {
    std::vector<kvr::ComPortEntry> entries;
    // devices is called with the 1-based port number (1 for index 0), and the entry keeps the
    // 0-based index.
    for (int i = 0; i < kvr::ProgramWindowLogic::kPortCount; ++i) {
        const std::string device = devices(i + 1);
        // "/dev/ttyUSB0" shows as "ttyUSB0", "/dev/pts/3" as "pts/3".
        const std::string folder = "/dev/";
        // Outside /dev/ the last path part is kept: "/tmp/vport" gives "vport". A name with no
        // slash makes find_last_of return npos, npos + 1 wraps to 0, and the whole string is kept.
        std::string name = device.compare(0, folder.size(), folder) == 0
                               ? device.substr(folder.size())
                               : device.substr(device.find_last_of('/') + 1);
        // When the device name equals the port's own name it is cleared, so PortDisplayText gets
        // no separate device name for that entry.
        if (name == kvr::ProgramWindowLogic::PortName(i)) name.clear();
        entries.push_back({i, kvr::PortDisplayText(i, name)});
    }
    return entries;
}

// Both safety choices are stored under these keys and default to on when nothing is stored.
const QString kBackupSetting = QStringLiteral("program/backupFirst");
const QString kVerifySetting = QStringLiteral("program/verifyAfterWriting");

// The height the safety check boxes add to a program window.
constexpr int kSafetyRowHeight = 26;

// Where serial devices have names rather than numbers, the window lists them
// by name unless the caller maps the COM list itself.
bool ListsNamedDevices(const kvr::QtSerialPort::DeviceResolver& devices) {
#ifdef Q_OS_WIN
    (void)devices;
    // On Windows the COM list is always used.
    return false;
#else
    // Elsewhere the named-device box is used only when the caller gave no resolver; a caller's
    // resolver means the caller maps the COM list itself.
    return !devices;
#endif
}

}  // namespace

std::filesystem::path ProgrammingDialog::DefaultBackupFolder() {
    return kvr::DefaultBackupFolder();
}

namespace {

// KVR.cfg for the COM list: the caller's folder, or else the user's own.
kvr::PortSettings ComListSettings(bool namedDevices, const std::filesystem::path& settingsFolder) {
    // The port box remembers its device itself.
    if (namedDevices) return kvr::PortSettings(std::filesystem::path());
    // A caller's folder is used as given; otherwise the user's default settings folder is used.
    if (!settingsFolder.empty()) return kvr::PortSettings(settingsFolder);
    return kvr::PortSettings(kvr::DefaultSettingsFolder(), ".");
}

}  // namespace

// The members are built in order: namedDevices_ is decided before port_, and backups_ before
// history_ and traces_, which sit beside it. session_ and logic_ come last because they use all of
// these. For named devices the resolver ignores the port number and asks ChosenDevice only when
// the port is opened, so by then BuildControls has made PortBox.
ProgrammingDialog::ProgrammingDialog(kvr::QtSerialPort::DeviceResolver devices,
                                     const std::filesystem::path& settingsFolder, QWidget* parent,
                                     const std::filesystem::path& backupFolder)
    : QDialog(parent),
      namedDevices_(ListsNamedDevices(devices)),
      port_(namedDevices_
                ? kvr::QtSerialPort::DeviceResolver([this](int) { return ChosenDevice(); })
                : devices),
      settings_(ComListSettings(namedDevices_, settingsFolder)),
      backups_(backupFolder.empty() ? DefaultBackupFolder() : backupFolder),
      // The history lives beside the backups, in the same data folder.
      history_(backups_.Path().parent_path() / "history"),
      traces_(backups_.Path().parent_path() / "traces"),
      session_(port_, replyTimer_, pauseTimer_, &settings_, {&backups_, &history_, &traces_}),
      logic_(session_, settings_, *this) {
    setObjectName(QStringLiteral("ProgrammingWindow"));
    // Single fixed border with the system menu and the minimize box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // This is the designed size; FitToContents may enlarge it in exec.
    setFixedSize(kClientWidth, kClientHeight);
    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("UserGuideAction"));
    // The platform's help key opens the user guide at the programming section.
    help->setShortcut(QKeySequence::HelpContents);
    connect(help, &QAction::triggered, this,
            [this] { ShowUserGuide(this, kvr::GuideSection::Programming); });
    addAction(help);
    // Each block of bytes sent or received on the port goes to the session's trace, with a flag
    // telling which way it went.
    port_.SetTrace([this](bool sent, const kvr::Bytes& bytes) { session_.Traced(sent, bytes); });
    BuildControls(devices);
    // The widgets start with the logic's states as soon as they are built.
    Refresh();
}

ProgrammingDialog::~ProgrammingDialog() = default;

void ProgrammingDialog::BuildControls(const kvr::QtSerialPort::DeviceResolver& devices) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 8, 8, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);

    ProgressLabel = new QLabel(QStringLiteral("Progress:"), this);
    ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
    ProgressLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    grid->addWidget(ProgressLabel, 0, 0);
    grid->addWidget(ProgressBar, 0, 1, 1, 3);

    PortLabel = new QLabel(QStringLiteral("Com Port: "), this);
    PortLabel->setObjectName(QStringLiteral("PortLabel"));
    PortLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (namedDevices_) {
        PortBox = BuildDeviceBox();
    } else {
        PortBox = BuildComList(devices);
    }
    PortBox->setObjectName(QStringLiteral("PortBox"));
    PortLabel->setBuddy(PortBox);
    StartButton = new QPushButton(QStringLiteral("Start"), this);
    StartButton->setObjectName(QStringLiteral("StartButton"));
    // With auto-default off, Enter in the window presses neither Start nor Cancel.
    StartButton->setAutoDefault(false);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    grid->addWidget(PortLabel, 1, 0);
    grid->addWidget(PortBox, 1, 1);
    grid->addWidget(StartButton, 1, 2);
    grid->addWidget(CancelButton, 1, 3);
    // Column 1 stretches, so the port box takes the width that is left over.
    grid->setColumnStretch(1, 1);
    BuildSafetyChoices(grid);
    BuildSiteBox(grid);
    outer->addLayout(grid);
    outer->addStretch(1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    const int widths[4] = {265, 25, 35, 25};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // The first panel takes what the fixed ones leave of the window's width.
        if (i == 0) {
            // The status panel gets a floor of 100 pixels here; FitToContents raises it to the
            // longest status.
            panel->setMinimumWidth(100);
            StatusBar->addWidget(panel, 1);
        } else {
            panel->setFixedWidth(widths[i]);
            StatusBar->addPermanentWidget(panel);
        }
        panels_[i] = panel;
    }
    outer->addWidget(StatusBar);

    connect(StartButton, &QPushButton::clicked, this, [this] {
        // The safety choices and the named device are stored before StartClicked, so the logic
        // starts with them.
        TakeSafetyChoices();
        // qobject_cast gives null for the plain COM list, so only the named-device box is
        // remembered here.
        if (auto* box = qobject_cast<PortComboBox*>(PortBox)) {
            RememberedChoices remembered;
            box->Remember(remembered);
        }
        logic_.StartClicked();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { logic_.CancelClicked(); });
    if (!namedDevices_) {
        // The row's port index goes to the logic, and Refresh then puts the box on whichever port
        // the logic now holds.
        connect(PortBox, &QComboBox::activated, this, [this](int row) {
            logic_.PortSelected(PortBox->itemData(row).toInt());
            Refresh();
        });
    }
}

QComboBox* ProgrammingDialog::BuildComList(const kvr::QtSerialPort::DeviceResolver& devices) {
    auto* box = new QComboBox(this);
    box->setEditable(false);
    std::vector<kvr::ComPortEntry> entries;
    // A caller's resolver gives the entries their device names; otherwise the list is built from
    // the devices present.
    if (devices) {
        entries = MappedComList(devices);
    } else {
        // The ports this computer has, first; with no port remembered yet the
        // window starts on the adapter rather than on COM3.
        const std::vector<kvr::SerialDevice> present = kvr::FindSerialDevices();
        entries = kvr::ComPortEntries(present, kvr::ProgramWindowLogic::kPortCount);
        const int unremembered =
            kvr::UnrememberedComPort(present, kvr::ProgramWindowLogic::kPortCount);
        if (!settings_.Remembered() && unremembered >= 0) logic_.PortSelected(unremembered);
    }
    // Each entry carries the port index it stands for.
    for (const kvr::ComPortEntry& entry : entries)
        box->addItem(QString::fromStdString(entry.text), entry.portIndex);
    return box;
}

QComboBox* ProgrammingDialog::BuildDeviceBox() {
    auto* box = new PortComboBox({}, this);
    // The box starts on the device the stored settings remember, or on its default when none is
    // stored.
    box->Restore(RememberedChoices());
    box->setMinimumContentsLength(12);
    // The engine opens "port 1", which stands for whatever the box names.
    logic_.PortSelected(0);
    return box;
}

std::string ProgrammingDialog::ChosenDevice() const {
    const auto* box = qobject_cast<const PortComboBox*>(PortBox);
    // qobject_cast gives null when PortBox is not a PortComboBox; that case, like a blank box,
    // ends in the error below.
    const std::string device = box != nullptr ? box->CurrentDevice() : std::string();
    // Opening the port stops with a PortOpenError carrying this text, instead of trying an empty
    // path.
    if (device.empty())
        throw kvr::PortOpenError(
            "No serial device is chosen. Pick one from the list, or type its path.");
    return device;
}

void ProgrammingDialog::BuildSafetyChoices(QGridLayout* grid) {
    const RememberedChoices remembered;
    BackupCheckBox = new QCheckBox(QStringLiteral("Back up first"), this);
    BackupCheckBox->setObjectName(QStringLiteral("BackupCheckBox"));
    BackupCheckBox->setChecked(remembered.value(kBackupSetting, true).toBool());
    BackupCheckBox->setToolTip(
        QStringLiteral("Read the repeater's configuration and keep it before writing"));
    VerifyCheckBox = new QCheckBox(QStringLiteral("Verify after writing"), this);
    VerifyCheckBox->setObjectName(QStringLiteral("VerifyCheckBox"));
    VerifyCheckBox->setChecked(remembered.value(kVerifySetting, true).toBool());
    VerifyCheckBox->setToolTip(
        QStringLiteral("Read the repeater back and compare it with what was written"));
    auto* row = new QHBoxLayout;
    row->addWidget(BackupCheckBox);
    row->addWidget(VerifyCheckBox);
    row->addStretch(1);
    // The check boxes sit in row 2, under the port box, Start and Cancel.
    grid->addLayout(row, 2, 1, 1, 3);
    // Only a program transfer has them; exec() shows them for one.
    BackupCheckBox->hide();
    VerifyCheckBox->hide();
}

void ProgrammingDialog::BuildSiteBox(QGridLayout* grid) {
    SiteLabel = new QLabel(QStringLiteral("&Site:"), this);
    SiteLabel->setObjectName(QStringLiteral("SiteLabel"));
    SiteLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SiteComboBox = new QComboBox(this);
    SiteComboBox->setObjectName(QStringLiteral("SiteComboBox"));
    SiteComboBox->setEditable(true);
    SiteComboBox->setInsertPolicy(QComboBox::NoInsert);
    // Site names are limited to 64 characters in the edit.
    SiteComboBox->lineEdit()->setMaxLength(64);
    SiteComboBox->lineEdit()->setPlaceholderText(QStringLiteral("none"));
    SiteComboBox->setToolTip(
        QStringLiteral("The repeater's site: each transfer is kept in its history, and a "
                       "repeater changed there since it was last programmed is not written "
                       "unasked"));
    SiteLabel->setBuddy(SiteComboBox);
    grid->addWidget(SiteLabel, 3, 0);
    grid->addWidget(SiteComboBox, 3, 1, 1, 3);
    // Every change to the text, typed or picked, reaches the logic as UTF-8 history text.
    connect(SiteComboBox, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { logic_.SetSite(kvr::ToHistoryText(text)); });
}

void ProgrammingDialog::TakeSafetyChoices() {
    // Outside a program transfer the boxes are hidden, so their states are neither given to the
    // logic nor stored.
    if (logic_.Mode() != kvr::LinkMode::Program) return;
    logic_.SetSafety({BackupCheckBox->isChecked(), VerifyCheckBox->isChecked()});
    RememberedChoices remembered;
    remembered.setValue(kBackupSetting, BackupCheckBox->isChecked());
    remembered.setValue(kVerifySetting, VerifyCheckBox->isChecked());
}

int ProgrammingDialog::exec() {
    setWindowTitle(kvr::FromLatin1(logic_.Caption()));
    const bool program = logic_.Mode() == kvr::LinkMode::Program;
    BackupCheckBox->setVisible(program);
    VerifyCheckBox->setVisible(program);
    {
        // The known sites, the one used last first, and the caller's choice.
        const QSignalBlocker quiet(SiteComboBox);
        SiteComboBox->clear();
        for (const std::string& site : logic_.KnownSites())
            SiteComboBox->addItem(kvr::FromHistoryText(site));
        SiteComboBox->setCurrentText(kvr::FromHistoryText(logic_.Site()));
    }
    // The window is sized after the check boxes' visibility is set, because the safety row changes
    // the height needed.
    FitToContents(program);
    Refresh();
    // Once closed the window is not started again.
    if (logic_.Result()) return logic_.Result() == kvr::WindowResult::Ok ? Accepted : Rejected;
    // At the centre of the screen, not of the window it belongs to.
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Centering happens just before the window is shown, once FitToContents has fixed its final
    // size.
    CenterFrameOnScreen(*this, screen);
    return QDialog::exec();
}

void ProgrammingDialog::FitToContents(bool program) {
    // Every status the window may show fits its panel whole, and the small
    // panels their widest texts, in the font in force (a large font, a high
    // DPI screen); the designed size is the least the window has.
    const QFontMetrics metrics(panels_[0]->font());
    // Slack is both frame edges plus one average character on each side: a 1-pixel frame and a
    // 7-pixel character give 16.
    const int frame = 2 * panels_[0]->frameWidth() + 2 * metrics.averageCharWidth();
    int longestStatus = 0;
    // Each status is measured as it will be shown, with "Status: " in front.
    for (const char* text : kStatusTexts)
        longestStatus = std::max(
            longestStatus,
            metrics.horizontalAdvance(QStringLiteral("Status: ") + QString::fromLatin1(text)));
    panels_[0]->setMinimumWidth(longestStatus + frame);
    const char* widest[4] = {"", "Tx", "S:48", "E:9"};
    const int designed[4] = {0, 25, 35, 25};
    // Each small panel gets the larger of its designed width and its sample text plus the slack: a
    // 30-pixel "S:48" with 16 of slack gives 46, above the designed 35.
    for (int i = 1; i < 4; ++i)
        panels_[i]->setFixedWidth(std::max(
            designed[i], metrics.horizontalAdvance(QString::fromLatin1(widest[i])) + frame));
    // The layout's minimum is read after the panels have been widened, so the window grows only as
    // far as they need. A program transfer adds kSafetyRowHeight (26) to the designed height.
    const QSize needed = layout()->totalMinimumSize();
    setFixedSize(std::max(kClientWidth, needed.width()),
                 std::max(kClientHeight + (program ? kSafetyRowHeight : 0), needed.height()));
}

void ProgrammingDialog::reject() {
    // Escape and the close box both come here. Once a result is set the dialog closes normally;
    // before that the logic is told through CloseBoxPressed instead.
    if (logic_.Result()) {
        QDialog::reject();
        return;
    }
    logic_.CloseBoxPressed();
}

void ProgrammingDialog::keyPressEvent(QKeyEvent* event) {
    // Start stays disabled from the moment the port opened until the window closes.
    const bool running = !logic_.StartEnabled() && !logic_.Result();
    // Escape is swallowed while running, so it never reaches reject or the logic's
    // CloseBoxPressed.
    if (running && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProgrammingDialog::Refresh() {
    const auto& panels = logic_.Panels();
    // Each panel text the logic gives is set on the panel with the same index, read as Latin-1.
    for (std::size_t i = 0; i < panels.size(); ++i) panels_[i]->setText(kvr::FromLatin1(panels[i]));
    ProgressBar->setValue(logic_.Progress());
    if (!namedDevices_) {
        const QSignalBlocker quiet(PortBox);
        // findData gives -1 when the logic's port has no row, which leaves the box blank; signals
        // stay blocked while the box follows the logic.
        PortBox->setCurrentIndex(PortBox->findData(logic_.SelectedPort()));
    }
    // The port box, check boxes and site box can be changed only while the logic allows it; the
    // last three follow StartEnabled.
    PortBox->setEnabled(logic_.PortListEnabled());
    StartButton->setEnabled(logic_.StartEnabled());
    CancelButton->setEnabled(logic_.CancelEnabled());
    BackupCheckBox->setEnabled(logic_.StartEnabled());
    VerifyCheckBox->setEnabled(logic_.StartEnabled());
    SiteComboBox->setEnabled(logic_.StartEnabled());
    // Visible at once, even while the transfer keeps the window busy.
    StatusBar->repaint();
}

// The hourglass over this window only; the main window behind stays as it is.
void ProgrammingDialog::SetBusyCursor(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void ProgrammingDialog::Beep() {
    QApplication::beep();
}

void ProgrammingDialog::ShowErrorBox(const std::string& message) {
    kvr::ShowMessageBox(this, kvr::MessageKind::Error, message, kvr::MessageButtons::Ok);
}

bool ProgrammingDialog::AskOkCancel(const std::string& question) {
    // Cancel is both the default and the Escape button, so Enter, Escape and closing the box all
    // answer no. Only a click on Ok returns true.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), kvr::FromShownText(question),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    // As plain text, a path or message containing markup characters is shown exactly as written.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return box.standardButton(box.clickedButton()) == QMessageBox::Ok;
}

void ProgrammingDialog::ShowInformationBox(const std::string& message) {
    kvr::ShowMessageBox(this, kvr::MessageKind::Information, message, kvr::MessageButtons::Ok);
}

bool ProgrammingDialog::AskYesNo(const std::string& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Question"), kvr::FromShownText(question),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    // No is both the default and the Escape button, so only a click on Yes returns true.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    return box.standardButton(box.clickedButton()) == QMessageBox::Yes;
}

kvr::ChangedAnswer ProgrammingDialog::AskChangedRepeater(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), kvr::FromShownText(text),
                    QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton* compare = box.addButton(QStringLiteral("&Compare"), QMessageBox::ActionRole);
    QPushButton* anyway = box.addButton(QStringLiteral("Program &Anyway"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Any other way out, such as Cancel, Escape or closing the box, counts as Cancel.
    if (box.clickedButton() == compare) return kvr::ChangedAnswer::Compare;
    if (box.clickedButton() == anyway) return kvr::ChangedAnswer::ProgramAnyway;
    return kvr::ChangedAnswer::Cancel;
}

void ProgrammingDialog::ShowChangedRepeater(const kvr::RepeaterImage& lastHeld,
                                            const kvr::RepeaterImage& heldNow,
                                            const std::string& site) {
    kvr::ComparisonReport report;
    // A site "Hilltop" gives the caption "Changes at Hilltop".
    report.caption = "Changes at " + site;
    report.thisName = "Last programmed";
    report.otherName = "Repeater";
    // Both sides are reset before decoding, so each starts from the same known state.
    report.thisSystem.Reset();
    report.otherSystem.Reset();
    try {
        kvr::DecodeImage(report.thisSystem, lastHeld);
        kvr::DecodeImage(report.otherSystem, heldNow);
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
        return;
    }
    report.differences = kvr::CompareConfigurations(report.thisSystem, report.otherSystem);
    CompareDialog window(report, this);
    window.exec();
}

void ProgrammingDialog::CloseWithResult(kvr::WindowResult result) {
    // Ok closes the dialog as Accepted, and any other result as Rejected, the same mapping exec
    // uses.
    done(result == kvr::WindowResult::Ok ? Accepted : Rejected);
}
