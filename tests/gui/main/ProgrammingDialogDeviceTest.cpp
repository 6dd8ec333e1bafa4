// The programming window as it comes where serial devices have names: the
// operator types the simulated repeater's pseudo-terminal into the port box,
// reads, and programs with a backup before and a verify after.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ConfigurationImages.h"
#include "ModalScript.h"
#include "SimulatorProcess.h"
#include "TempDir.h"
#include "gui/ProgrammingDialog.h"
#include "image/ImageCodec.h"
#include "link/history/BackupFolder.h"

#if defined(KVRTOOL_PATH) && !defined(Q_OS_WIN)

namespace {

// Types `device` into the port box as the operator would, then presses Start.
void TypeDeviceAndStart(ProgrammingDialog& form, const std::string& device) {
    auto* box = form.findChild<QComboBox*>("PortBox");
    ASSERT_TRUE(box->isEditable());
    // Selecting the current text first makes the typed keys replace whatever the box already
    // shows, such as a device remembered from an earlier run, instead of appending to it.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QString::fromStdString(device));
    form.findChild<QPushButton*>("StartButton")->click();
}

// Both windows share the settings folder and the backups folder, so the program window can offer
// the device typed during the read, and the backup it takes lands where BackupFolder lists it.
TEST(ProgrammingDialogDevices, ATypedDeviceReadsAndProgramsWithBackupAndVerify) {
    kvrtest::TempDir dir;
    // The simulator starts from this image through held.rpt, so the read must return it unchanged
    // and the backup read before programming must equal it byte for byte.
    const kvr::RepeaterImage held = kvrtest::ConfigurationImage("KVR-A1", {0}, "OLD");
    kvrtest::WriteWholeFile(dir / "held.rpt", std::string(held.begin(), held.end()));
    SimulatorProcess simulator(
        {QStringLiteral("--image"), QString::fromStdString((dir / "held.rpt").string())});
    // An empty name means the simulator gave no pseudo-terminal, and nothing below could open a
    // port.
    ASSERT_FALSE(simulator.Device().empty());
    const std::filesystem::path backups = dir / "backups";

    ProgrammingDialog read({}, dir.Path(), nullptr, backups);
    read.Logic().SetMode(kvr::LinkMode::Read);
    // The backup option belongs to program transfers, so a read window hides it.
    EXPECT_TRUE(read.findChild<QCheckBox*>("BackupCheckBox")->isHidden());
    ModalScript readScript;
    readScript.On<ProgrammingDialog>(
        [&](ProgrammingDialog& form) { TypeDeviceAndStart(form, simulator.Device()); });
    ASSERT_EQ(read.exec(), QDialog::Accepted);
    EXPECT_TRUE(read.Logic().Image() == held);

    // A different image ({3} and NEW), so programming changes what the repeater holds and the
    // backup can be told apart from it.
    const kvr::RepeaterImage next = kvrtest::ConfigurationImage("KVR-A1", {3}, "NEW");
    ProgrammingDialog program({}, dir.Path(), nullptr, backups);
    program.Logic().SetImage(next);
    program.Logic().SetMode(kvr::LinkMode::Program);
    // The status panel ends at Done, so each progress step records its text; the passing Backing
    // up and Verifying texts can then be looked for afterwards.
    std::vector<std::string> statuses;
    auto* status = program.findChild<QLabel*>("StatusPanel0");
    ModalScript programScript;
    programScript.On<ProgrammingDialog>([&](ProgrammingDialog& form) {
        // The device typed for the read is offered again while it exists.
        EXPECT_EQ(form.findChild<QComboBox*>("PortBox")->currentText().toStdString(),
                  simulator.Device());
        auto* backup = form.findChild<QCheckBox*>("BackupCheckBox");
        auto* verify = form.findChild<QCheckBox*>("VerifyCheckBox");
        EXPECT_TRUE(backup->isVisible());
        backup->setChecked(true);
        verify->setChecked(true);
        TypeDeviceAndStart(form, simulator.Device());
        // Checked as soon as the Start click returns, while the backup and transfer are still
        // under way.
        EXPECT_FALSE(backup->isEnabled()) << "fixed once the transfer runs";
    });
    QObject::connect(program.findChild<QProgressBar*>("ProgressBar"), &QProgressBar::valueChanged,
                     &program, [&] { statuses.push_back(status->text().toStdString()); });
    ASSERT_EQ(program.exec(), QDialog::Accepted);
    EXPECT_TRUE(program.Logic().Job().Verified());
    EXPECT_EQ(status->text().toStdString(), "Status: Done.");
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Status: Backing up..."), statuses.end());
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Status: Verifying..."), statuses.end());

    // Exactly one backup is kept, the one the program window reports, and it holds the image read
    // before writing, not the image written.
    const auto kept = kvr::BackupFolder(backups).List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].path, program.Logic().BackupPath());
    EXPECT_EQ(kvrtest::ReadWholeFile(kept[0].path), std::string(held.begin(), held.end()));
    // No KVR.cfg appears in the settings folder after either transfer.
    EXPECT_FALSE(std::filesystem::exists(dir / "KVR.cfg")) << "the box remembers its device";
}

TEST(ProgrammingDialogDevices, NoDeviceChosenSaysSoAndStaysStartable) {
    kvrtest::TempDir dir;
    ProgrammingDialog read({}, dir.Path(), nullptr, dir / "backups");
    read.Logic().SetMode(kvr::LinkMode::Read);
    std::string shown;
    bool startable = false;
    ModalScript script;
    script
        .On<ProgrammingDialog>([](ProgrammingDialog& form) {
            auto* box = form.findChild<QComboBox*>("PortBox");
            // Clearing the items and the edit text together leaves no device at all for Start to
            // use.
            box->clear();
            box->setEditText(QString());
            form.findChild<QPushButton*>("StartButton")->click();
        })
        .On<QMessageBox>([&](QMessageBox& box) {
            shown = box.text().toStdString();
            box.button(QMessageBox::Ok)->click();
            // Back in the window: it is as it was, and the operator gives up.
            QTimer::singleShot(0, &read, [&] {
                startable = read.findChild<QPushButton*>("StartButton")->isEnabled();
                read.findChild<QPushButton*>("CancelButton")->click();
            });
        });
    // Cancel after the error closes with Rejected; startable shows that the error left Start
    // usable.
    EXPECT_EQ(read.exec(), QDialog::Rejected);
    EXPECT_NE(shown.find("No serial device is chosen"), std::string::npos) << shown;
    EXPECT_TRUE(startable);
}

}  // namespace

#endif
