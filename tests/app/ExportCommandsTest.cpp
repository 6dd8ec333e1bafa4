/*
 * Tests exporting the loaded document as CSV or plain text: the suggested target name, the
 * settings of the save chooser, the exact text written, and the messages and document state
 * afterwards. ExportCommands is driven both through controller commands and directly on the
 * controller's workspace, with chooser results queued in ui.saveChoices. In these tests an export
 * never clears DataChanged or changes FileName.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ControllerRig.h"
#include "app/ExportCommands.h"
#include "model/ExportBuilder.h"

namespace {

using kvr::ExportCommands;
using kvr::ExportFormat;
using kvrtest::ControllerRig;

TEST(ExportSuggestedName, RemovesFourCharactersFromTheLastDot) {
    struct Case {
        const char* fileName;
        ExportFormat format;
        const char* suggested;
    };
    // The name is cut four characters from its last dot and the format's extension appended:
    // "club.config" loses ".con" giving "clubfig.csv", "C:\\my.radios\\club" loses ".rad" from the
    // folder giving "C:\\myios\\club.csv", "a.r" loses only ".r", a name without a dot just gains
    // the extension, and an empty name stays empty.
    const Case cases[] = {
        {"C:\\radios\\club.rpt", ExportFormat::Csv, "C:\\radios\\club.csv"},
        {"C:\\radios\\club.rpt", ExportFormat::PlainText, "C:\\radios\\club.txt"},
        {"", ExportFormat::Csv, ""},
        {"C:\\radios\\club", ExportFormat::PlainText, "C:\\radios\\club.txt"},
        {"club.config", ExportFormat::Csv, "clubfig.csv"},
        {"C:\\my.radios\\club", ExportFormat::Csv, "C:\\myios\\club.csv"},
        {"a.r", ExportFormat::Csv, "a.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportCommands::SuggestedName(c.fileName, c.format), c.suggested) << c.fileName;
    }
}

class ExportTest : public ::testing::Test, public ControllerRig {
  protected:
    ExportTest() { Load(kvrtest::SampleSystem()); }
};

TEST_F(ExportTest, WritesTheExportTextExactlyAndReportsThePath) {
    struct Case {
        ExportFormat format;
        const char* filter;
        const char* extension;
    };
    for (const Case c : {Case{ExportFormat::Csv, "Comma Separated Values (*.csv)|*.csv", "csv"},
                         Case{ExportFormat::PlainText, "Plain text (*.txt)|*.txt", "txt"}}) {
        ui.choosers.clear();
        // The document file lies in the rig's folder, so the chooser should propose club.csv or
        // club.txt beside it.
        MutableState().FileName = (folder / "club.rpt").string();
        // DataChanged is set first to show that exporting leaves it set.
        MutableState().DataChanged = true;
        const std::string path = (folder / (std::string("out.") + c.extension)).string();
        ui.saveChoices.push_back(path);
        if (c.format == ExportFormat::Csv) {
            controller.Run(kvr::Command::ExportAsCsv);
        } else {
            controller.Run(kvr::Command::ExportAsText);
        }

        ASSERT_EQ(ui.choosers.size(), 1u);
        const kvr::FileChooser& chooser = ui.choosers[0].chooser;
        EXPECT_EQ(chooser.filter, c.filter);
        EXPECT_EQ(chooser.defaultExtension, c.extension);
        EXPECT_EQ(chooser.initialFileName,
                  (folder / (std::string("club.") + c.extension)).string());
        EXPECT_TRUE(chooser.confirmOverwrite);
        // The written file must equal BuildExport's text exactly, with true asking for CSV.
        EXPECT_EQ(kvrtest::ReadWholeFile(path),
                  kvr::BuildExport(State().CurrentSystem, c.format == ExportFormat::Csv));
        EXPECT_EQ(ui.messages.back().text, "File saved as " + path);
        EXPECT_TRUE(State().DataChanged) << "an export is no save";
        EXPECT_EQ(State().FileName, (folder / "club.rpt").string());
    }
}

TEST_F(ExportTest, CancelledChooserWritesNothing) {
    // A nullopt choice is a cancelled chooser: ExportDocument returns false and shows nothing.
    ui.saveChoices.push_back(std::nullopt);
    EXPECT_FALSE(kvr::ExportCommands(controller.GetWorkspace()).ExportDocument(ExportFormat::Csv));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.choosers[0].chooser.initialFileName, "") << "no file name, no proposal";
}

TEST_F(ExportTest, UnwritableTargetIsReportedWithoutASavedMessage) {
    // The target lies in a subfolder that is never created, so writing fails with one error naming
    // the file and no saved message.
    ui.saveChoices.push_back((folder / "missing" / "out.csv").string());
    EXPECT_FALSE(kvr::ExportCommands(controller.GetWorkspace()).ExportDocument(ExportFormat::Csv));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("out.csv"), std::string::npos) << ui.errors[0];
    EXPECT_TRUE(ui.messages.empty());
}

TEST(ExportRouting, ExportsNeedALoadedDocument) {
    // Nothing is loaded, so both export commands do nothing and no chooser opens.
    ControllerRig rig;
    rig.controller.Run(kvr::Command::ExportAsCsv);
    rig.controller.Run(kvr::Command::ExportAsText);
    EXPECT_TRUE(rig.ui.choosers.empty());
}

}  // namespace
