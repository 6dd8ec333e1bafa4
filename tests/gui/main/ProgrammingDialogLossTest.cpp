// The programming window when the repeater's end of the line dies in the
// middle of a transfer: the transfer ends at once with the reason, and the
// program goes idle while the error box is up.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <ctime>

#include "ModalScript.h"
#include "SimulatorProcess.h"
#include "TempDir.h"
#include "gui/ProgrammingDialog.h"
#include "image/ImageCodec.h"

#ifdef KVRTOOL_PATH

namespace {

kvr::RepeaterImage FourChannelImage() {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-A1");
    for (int i = 0; i < 4; ++i) {
        kvr::RepeaterChannel channel = system.Channel(i);
        channel.SetField(kvr::ChannelField::RxFreq, "440.000000");
        channel.SetField(kvr::ChannelField::TxFreq, "445.000000");
        system.SetChannel(i, channel);
    }
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    return image;
}

struct LossCase {
    const char* name;
    kvr::LinkMode mode;
    bool partlyProgrammed;
};
void PrintTo(const LossCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgrammingDialogLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(ProgrammingDialogLoss, EndsWithTheLostConnectionAndLeavesTheProgramIdle) {
    const LossCase& c = GetParam();
    // Paced at the line's real speed, so the transfer is surely under way
    // when the repeater goes.
    SimulatorProcess simulator({QStringLiteral("--pace")});
    ASSERT_FALSE(simulator.Device().empty()) << "kvrtool simulate gave no device";
    kvrtest::TempDir settings;
    const std::string device = simulator.Device();
    ProgrammingDialog form([device](int) { return device; }, settings.Path());
    form.Logic().SetImage(FourChannelImage());
    form.Logic().SetMode(c.mode);

    auto* bar = form.findChild<QProgressBar*>("ProgressBar");
    bool killed = false;
    QObject::connect(bar, &QProgressBar::valueChanged, &form, [&](int value) {
        if (value >= 4 && !killed) {
            killed = true;
            simulator.Kill();
        }
    });
    std::clock_t cpuWhileBoxUp = 0;
    std::string statusUnderBox;
    ModalScript script;
    script.On<ProgrammingDialog>([](ProgrammingDialog& window) {
        // The transfer alone: the loss hits the writing itself.
        window.findChild<QCheckBox*>("BackupCheckBox")->setChecked(false);
        window.findChild<QCheckBox*>("VerifyCheckBox")->setChecked(false);
        window.findChild<QPushButton*>("StartButton")->click();
    });
    script.On<QMessageBox>([&](QMessageBox& box) {
        statusUnderBox = form.findChild<QLabel*>("StatusPanel0")->text().toStdString();
        const std::clock_t before = std::clock();
        // A port left open on a hung-up line would keep the event loop busy.
        QTimer::singleShot(2000, &box, [&box, &cpuWhileBoxUp, before] {
            cpuWhileBoxUp = std::clock() - before;
            box.button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        // The system's reason depends on whether a read or a write met the
        // hang-up first.
        const std::string text = box.text().toStdString();
        const std::string lost = "The connection to the repeater was lost: the serial device ";
        const std::string partly =
            " The repeater may hold part of the new configuration: program it again.";
        EXPECT_EQ(text.rfind(lost, 0), 0u) << text;
        const bool saysPartly =
            text.size() > partly.size() &&
            text.compare(text.size() - partly.size(), partly.size(), partly) == 0;
        EXPECT_EQ(saysPartly, c.partlyProgrammed) << text;
    });

    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_TRUE(killed);
    EXPECT_EQ(form.Logic().Result(), kvr::WindowResult::Cancel);
    EXPECT_EQ(statusUnderBox, "Status: Closing Com Port...");
    EXPECT_LT(static_cast<double>(cpuWhileBoxUp) / CLOCKS_PER_SEC, 0.5)
        << "CPU seconds used in the 2 s after the loss";
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgrammingDialogLoss,
                         ::testing::Values(LossCase{"Read", kvr::LinkMode::Read, false},
                                           LossCase{"Program", kvr::LinkMode::Program, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

#endif
