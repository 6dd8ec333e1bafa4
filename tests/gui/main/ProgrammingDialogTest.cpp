// The programming window running real transfers: the Qt serial port on the
// pseudo-terminal of `kvrtool simulate`, the Qt timers, the status panels and
// the progress bar as the operator sees them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "ModalScript.h"
#include "SimulatorProcess.h"
#include "TempDir.h"
#include "gui/ProgrammingDialog.h"
#include "image/ImageCodec.h"

#ifdef KVRTOOL_PATH

namespace {

using Simulator = SimulatorProcess;

struct Observed {
    std::vector<int> progress;
    std::vector<std::array<std::string, 4>> panels;  // at each progress step
};

// Records the panels each time the progress bar moves.
void Watch(ProgrammingDialog& form, Observed& seen) {
    auto* bar = form.findChild<QProgressBar*>("ProgressBar");
    QObject::connect(bar, &QProgressBar::valueChanged, &form, [&form, &seen](int value) {
        seen.progress.push_back(value);
        std::array<std::string, 4> panels;
        for (int i = 0; i < 4; ++i)
            panels[static_cast<std::size_t>(i)] =
                form.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i))
                    ->text()
                    .toStdString();
        seen.panels.push_back(panels);
    });
}

std::array<std::string, 4> Panels(const ProgrammingDialog& form) {
    std::array<std::string, 4> panels;
    for (int i = 0; i < 4; ++i)
        panels[static_cast<std::size_t>(i)] =
            form.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i))->text().toStdString();
    return panels;
}

// Start with the transfer alone, as the protocol has it: no reads around a
// program transfer (those have tests of their own).
void ClickStart(ProgrammingDialog& form) {
    form.findChild<QCheckBox*>("BackupCheckBox")->setChecked(false);
    form.findChild<QCheckBox*>("VerifyCheckBox")->setChecked(false);
    form.findChild<QPushButton*>("StartButton")->click();
}

// Escape as the operator presses it: to the control with the focus, from which
// the window gets it when the control has no use for it.
void PressEscape(ProgrammingDialog& form) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr && focus->window() == &form ? focus : &form, Qt::Key_Escape);
}

kvr::RepeaterImage OneChannelImage() {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-A1");
    kvr::RepeaterChannel channel = system.Channel(0);
    channel.SetField(kvr::ChannelField::RxFreq, "440.000000");
    channel.SetField(kvr::ChannelField::TxFreq, "445.000000");
    system.SetChannel(0, channel);
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    return image;
}

class ProgrammingDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(simulator.Device().empty()) << "kvrtool simulate gave no device";
    }

    // COM3 (the entry selected without a settings file) is a device that does
    // not exist; COM4 is the simulator.
    kvr::QtSerialPort::DeviceResolver Devices() const {
        const std::string device = simulator.Device();
        return [device](int number) {
            return number == 4 ? device : std::string("/nonexistent/ttyKVR");
        };
    }

    Simulator simulator;
    kvrtest::TempDir settings;
};

TEST_F(ProgrammingDialogTest, ProgramThenReadMovesTheImageWithPanelsAndProgress) {
    const kvr::RepeaterImage image = OneChannelImage();
    kvrtest::WriteWholeFile(settings / "KVR.cfg", "3 ");

    ProgrammingDialog program(Devices(), settings.Path());
    program.Logic().SetImage(image);
    program.Logic().SetMode(kvr::LinkMode::Program);
    program.Logic().SetCaption("Program Repeater");
    auto* ports = program.findChild<QComboBox*>("PortBox");
    ASSERT_EQ(ports->count(), 20);
    EXPECT_EQ(ports->currentIndex(), 3);
    EXPECT_EQ(ports->itemText(3).toStdString(), "COM4 (" + simulator.Device().substr(5) + ")");
    EXPECT_EQ(Panels(program),
              (std::array<std::string, 4>{"Status: Waiting to begin (click 'Start')", "Tx", "S:0",
                                          "E:0"}));

    Observed seen;
    Watch(program, seen);
    std::array<std::string, 4> whileShown;
    ModalScript script;
    script.On<ProgrammingDialog>([&](ProgrammingDialog& form) {
        whileShown = Panels(form);
        EXPECT_EQ(form.windowTitle(), "Program Repeater");
        // The window's own size (wider where a status needs it), and a row for
        // the program transfer's check boxes.
        EXPECT_GE(form.width(), 350);
        EXPECT_GT(form.height(), 107);
        ClickStart(form);
    });
    EXPECT_EQ(program.exec(), QDialog::Accepted);
    EXPECT_EQ(program.Logic().Result(), kvr::WindowResult::Ok);
    EXPECT_EQ(whileShown[0], "Status: Waiting to begin (click 'Start')");

    // Two passes of the header and channel 1's three blocks; the second pass
    // shows "Tx" and continues from 50.
    ASSERT_FALSE(seen.progress.empty());
    EXPECT_TRUE(std::is_sorted(seen.progress.begin(), seen.progress.end()));
    EXPECT_GT(seen.progress.back(), 50);
    bool secondPassSeen = false;
    for (std::size_t i = 0; i < seen.progress.size(); ++i) {
        if (seen.progress[i] <= 50) continue;
        secondPassSeen = true;
        EXPECT_EQ(seen.panels[i][1], "Tx");
        EXPECT_EQ(seen.panels[i][3], "E:0");
    }
    EXPECT_TRUE(secondPassSeen);
    EXPECT_EQ(Panels(program)[0], "Status: Done.");
    EXPECT_FALSE(program.findChild<QPushButton*>("StartButton")->isEnabled());
    EXPECT_EQ(kvrtest::ReadWholeFile(settings / "KVR.cfg"), "3 ");

    // Read it back in a window of its own.
    ProgrammingDialog read(Devices(), settings.Path());
    read.Logic().SetMode(kvr::LinkMode::Read);
    read.Logic().SetCaption("Read Data from Repeater");
    Observed readSeen;
    Watch(read, readSeen);
    ModalScript readScript;
    readScript.On<ProgrammingDialog>([](ProgrammingDialog& form) { ClickStart(form); });
    EXPECT_EQ(read.exec(), QDialog::Accepted);
    EXPECT_TRUE(read.Logic().Image() == image);
    ASSERT_FALSE(readSeen.panels.empty());
    EXPECT_EQ(readSeen.panels.front()[1], "Rx");
    // A read fetches every block, in use or not.
    EXPECT_EQ(readSeen.panels.back()[2], "S:48");
    EXPECT_EQ(readSeen.progress.back(), 100);
}

TEST_F(ProgrammingDialogTest, AnUnavailablePortIsReportedAndAnotherOneWorksInTheSameWindow) {
    ProgrammingDialog read(Devices(), settings.Path());
    read.Logic().SetMode(kvr::LinkMode::Read);
    read.Logic().SetCaption("Read Data from Repeater");
    auto* ports = read.findChild<QComboBox*>("PortBox");
    EXPECT_EQ(ports->currentIndex(), 2);  // no settings file: COM3

    std::array<std::string, 4> afterError;
    bool startStillEnabled = false;
    ModalScript script;
    script.On<ProgrammingDialog>([](ProgrammingDialog& form) { ClickStart(form); })
        .Answer(QMessageBox::Ok);
    // Once the box is answered: the window as it was; pick COM4 and start again.
    std::function<void()> retry = [&] {
        if (script.Boxes().empty() || QApplication::activeModalWidget() != &read) {
            QTimer::singleShot(10, &read, retry);
            return;
        }
        afterError = Panels(read);
        startStillEnabled = read.findChild<QPushButton*>("StartButton")->isEnabled();
        ports->setCurrentIndex(3);
        emit ports->activated(3);
        ClickStart(read);
    };
    QTimer::singleShot(10, &read, retry);
    EXPECT_EQ(read.exec(), QDialog::Accepted);
    ASSERT_EQ(script.Boxes().size(), 1u);
    // The port's own reason, not a general sentence that would contradict it.
    EXPECT_EQ(script.Boxes()[0].rfind("The serial device '/nonexistent/ttyKVR' does not exist.", 0),
              0u)
        << script.Boxes()[0];
    EXPECT_EQ(script.Boxes()[0].find("already in use"), std::string::npos) << script.Boxes()[0];
    EXPECT_EQ(afterError[0], "Status: Opening COM port...");
    EXPECT_TRUE(startStillEnabled);
    EXPECT_EQ(kvrtest::ReadWholeFile(settings / "KVR.cfg"), "3 ");
}

TEST_F(ProgrammingDialogTest, CancelBeforeStartClosesWithCancelAndWritesNoSettings) {
    ProgrammingDialog program(Devices(), settings.Path());
    program.Logic().SetImage(OneChannelImage());
    program.Logic().SetMode(kvr::LinkMode::Program);
    ModalScript script;
    script.Click<ProgrammingDialog>("CancelButton");
    EXPECT_EQ(program.exec(), QDialog::Rejected);
    EXPECT_EQ(program.Logic().Result(), kvr::WindowResult::Cancel);
    EXPECT_EQ(Panels(program)[0], "Status: Cancelled");
    EXPECT_FALSE(std::filesystem::exists(settings / "KVR.cfg"));
}

TEST_F(ProgrammingDialogTest, EscapeDuringATransferIsIgnoredAndTheTransferSucceeds) {
    const kvr::RepeaterImage image = OneChannelImage();
    for (const kvr::LinkMode mode : {kvr::LinkMode::Program, kvr::LinkMode::Read}) {
        SCOPED_TRACE(mode == kvr::LinkMode::Program ? "program" : "read");
        kvrtest::WriteWholeFile(settings / "KVR.cfg", "3 ");
        ProgrammingDialog form(Devices(), settings.Path());
        form.Logic().SetImage(image);
        form.Logic().SetMode(mode);
        // Escape at every step of the progress bar, both passes included.
        int escapes = 0;
        auto* bar = form.findChild<QProgressBar*>("ProgressBar");
        QObject::connect(bar, &QProgressBar::valueChanged, &form, [&](int value) {
            if (value > 0 && !form.Logic().Result()) {
                ++escapes;
                PressEscape(form);
            }
        });
        ModalScript script;
        script.On<ProgrammingDialog>([](ProgrammingDialog& shown) { ClickStart(shown); });
        EXPECT_EQ(form.exec(), QDialog::Accepted);
        EXPECT_GT(escapes, 0);
        EXPECT_EQ(form.Logic().Result(), kvr::WindowResult::Ok);
        EXPECT_EQ(Panels(form)[0], "Status: Done.");
        EXPECT_GT(bar->value(), 50);  // a program's second pass included
        EXPECT_TRUE(form.Logic().Image() == image);
    }
}

TEST_F(ProgrammingDialogTest, EscapeBeforeATransferClosesWithCancel) {
    // Fresh, and after a Start whose port could not be opened: nothing runs yet.
    for (const bool afterPortError : {false, true}) {
        SCOPED_TRACE(afterPortError ? "after a port error" : "fresh");
        ProgrammingDialog read(Devices(), settings.Path());
        read.Logic().SetMode(kvr::LinkMode::Read);
        ModalScript script;
        if (afterPortError) {
            script.On<ProgrammingDialog>([](ProgrammingDialog& form) { ClickStart(form); })
                .Answer(QMessageBox::Ok);
        }
        std::function<void()> escape = [&] {
            const bool ready = QApplication::activeModalWidget() == &read &&
                               script.Boxes().size() == (afterPortError ? 1u : 0u);
            if (!ready) {
                QTimer::singleShot(10, &read, escape);
                return;
            }
            PressEscape(read);
        };
        QTimer::singleShot(10, &read, escape);
        EXPECT_EQ(read.exec(), QDialog::Rejected);
        EXPECT_EQ(read.Logic().Result(), kvr::WindowResult::Cancel);
        EXPECT_TRUE(read.findChild<QPushButton*>("StartButton")->isEnabled());
        EXPECT_FALSE(std::filesystem::exists(settings / "KVR.cfg"));
    }
}

TEST_F(ProgrammingDialogTest, TheCloseBoxDuringATransferResetsTheRepeaterAndCancels) {
    kvrtest::WriteWholeFile(settings / "KVR.cfg", "3 ");
    ProgrammingDialog read(Devices(), settings.Path());
    read.Logic().SetMode(kvr::LinkMode::Read);
    auto* bar = read.findChild<QProgressBar*>("ProgressBar");
    bool closed = false;
    QObject::connect(bar, &QProgressBar::valueChanged, &read, [&](int value) {
        if (value > 0 && !closed) {
            closed = true;
            read.close();
        }
    });
    ModalScript script;
    script.On<ProgrammingDialog>([](ProgrammingDialog& form) { ClickStart(form); });
    EXPECT_EQ(read.exec(), QDialog::Rejected);
    EXPECT_TRUE(closed);
    EXPECT_EQ(read.Logic().Result(), kvr::WindowResult::Cancel);
    EXPECT_EQ(Panels(read)[0], "Status: Closing Com Port...");
}

}  // namespace

#endif
