// The programming window with a site's history, against `kvrtool simulate`:
// the Site box starts with the site a configuration was last programmed to,
// a repeater that holds what a site last held is named, and Cancel on the
// "changed" question is information, not an error.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "ConfigurationImages.h"
#include "ModalScript.h"
#include "SimulatorProcess.h"
#include "TempDir.h"
#include "gui/ProgrammingDialog.h"
#include "link/history/SiteHistory.h"

#ifdef KVRTOOL_PATH

namespace {

// What a message box showed: its icon and text.
struct ShownBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::string text;
};

class ProgrammingDialogSiteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(simulator.Device().empty()) << "kvrtool simulate gave no device";
    }

    // A program transfer with the backup read first, to `site` as typed
    // (nothing typed when null); `boxes` answers the message boxes in turn.
    int Program(const kvr::RepeaterImage& image, const char* site, bool chooseSite,
                std::vector<QMessageBox::StandardButton> answers, QString* siteShown = nullptr) {
        const std::string device = simulator.Device();
        ProgrammingDialog form([device](int) { return device; }, data / "settings", nullptr,
                               data / "backups");
        form.Logic().SetMode(kvr::LinkMode::Program);
        form.Logic().SetHistoryAction(kvr::HistoryAction::Program, "");
        form.Logic().SetImage(image);
        if (chooseSite) form.Logic().ChooseSiteOfImage();
        ModalScript script;
        script.On<ProgrammingDialog>([site, siteShown](ProgrammingDialog& dialog) {
            auto* box = dialog.findChild<QComboBox*>("SiteComboBox");
            if (siteShown != nullptr) *siteShown = box->currentText();
            if (site != nullptr) box->setCurrentText(QString::fromUtf8(site));
            dialog.findChild<QCheckBox*>("BackupCheckBox")->setChecked(true);
            dialog.findChild<QCheckBox*>("VerifyCheckBox")->setChecked(false);
            dialog.findChild<QPushButton*>("StartButton")->click();
        });
        for (QMessageBox::StandardButton answer : answers)
            script.On<QMessageBox>([this, answer](QMessageBox& box) {
                boxes.push_back({box.icon(), box.text().toStdString()});
                box.button(answer)->click();
            });
        const int result = form.exec();
        status = form.findChild<QLabel*>("StatusPanel0")->text().toStdString();
        return result;
    }

    SimulatorProcess simulator;
    kvrtest::TempDir data;
    std::vector<ShownBox> boxes;
    std::string status;
};

TEST_F(ProgrammingDialogSiteTest, TheSiteComesBackAndCancelOnTheChangedQuestionIsInformation) {
    const kvr::RepeaterImage hilltop = kvrtest::ConfigurationImage("KVR-A1", {0}, "HILLTOP");
    ASSERT_EQ(Program(hilltop, "Hilltop", false, {}), QDialog::Accepted);

    // Another configuration, with no site: the window names the site whose
    // configuration the repeater holds, and the operator declines.
    ASSERT_EQ(Program(kvrtest::ConfigurationImage("KVR-A1", {0}, "OTHER"), nullptr, false,
                      {QMessageBox::No}),
              QDialog::Accepted);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[0].text.rfind("This repeater holds what Hilltop held on ", 0), 0u)
        << boxes[0].text;
    boxes.clear();

    // Hilltop's configuration again, as a reopened file: the Site box starts
    // with Hilltop, and the repeater there was changed since.
    QString siteShown;
    EXPECT_EQ(Program(hilltop, nullptr, true, {QMessageBox::Cancel, QMessageBox::Ok}, &siteShown),
              QDialog::Rejected);
    EXPECT_EQ(siteShown, "Hilltop");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].text.rfind("The repeater at Hilltop was changed since it was last "
                                  "programmed on ",
                                  0),
              0u)
        << boxes[0].text;
    EXPECT_EQ(boxes[1].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[1].text, "Nothing was written. " + boxes[0].text);
    EXPECT_EQ(status, "Status: Cancelled");

    // The history keeps the cancel and its reason.
    const kvr::HistoryStore store(data / "history");
    const auto entries = kvr::ListedEntries(store.Entries("Hilltop").entries);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].outcome, kvr::HistoryOutcome::Cancelled);
    EXPECT_EQ(entries[0].reason, boxes[1].text);
}

}  // namespace

#endif
