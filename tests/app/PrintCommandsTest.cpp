// File > Print, Print Preview and Export PDF through the controller: what the
// window is asked to print, the PDF's proposed name, and failures reported.

#include <gtest/gtest.h>

#include "ControllerRig.h"
#include "app/MessageCatalogue.h"
#include "app/PrintCommands.h"

namespace {

using kvr::Command;
using kvr::PrintMode;
using kvrtest::ControllerRig;

class PrintTest : public ::testing::Test, public ControllerRig {
  public:
    // Every test in this fixture starts with the sample system loaded, so the print commands have
    // a document to act on.
    PrintTest() { Load(kvrtest::SampleSystem()); }
};

TEST_F(PrintTest, PrintAndPreviewHandTheDocumentToTheWindow) {
    // A file name is set so the test can check that it reaches the window along with the document.
    MutableState().FileName = (folder / "club.rpt").string();
    controller.Run(kvr::Command::Print);
    controller.Run(kvr::Command::PrintPreview);
    ASSERT_EQ(ui.printed.size(), 2u);
    EXPECT_EQ(ui.printed[0].mode, PrintMode::Print);
    EXPECT_EQ(ui.printed[1].mode, PrintMode::Preview);
    EXPECT_EQ(ui.printed[0].system, State().CurrentSystem);
    EXPECT_EQ(ui.printed[0].fileName, (folder / "club.rpt").string());
    EXPECT_TRUE(ui.errors.empty());

    // printOutcome sets what the rig's window reports for the next print: a cancel adds nothing, a
    // failure adds kPrintFailedText to errors, and no printer shows a message instead of an error.
    ui.printOutcome = kvr::PrintOutcome::Cancelled;
    controller.Run(kvr::Command::Print);
    EXPECT_TRUE(ui.errors.empty()) << "a cancelled print is no error";
    ui.printOutcome = kvr::PrintOutcome::Failed;
    controller.Run(kvr::Command::Print);
    EXPECT_EQ(ui.errors, std::vector<std::string>{kvr::PrintCommands::kPrintFailedText});
    ui.printOutcome = kvr::PrintOutcome::NoPrinter;
    controller.Run(kvr::Command::Print);
    // errors still holds only the failure's text here, because the no-printer case goes to the
    // message list.
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{kvr::MessageText(kvr::Message{kvr::MessageId::NoPrinter})});
}

TEST_F(PrintTest, ExportPdfProposesTheDocumentsNameAndReportsTheOutcome) {
    struct Case {
        std::string fileName;
        std::string proposed;
    };
    const auto in = [this](const std::string& name) { return (folder / name).string(); };
    // An empty file name proposes an empty name. Otherwise the last extension, if any, becomes
    // .pdf, and "club" without one gains it.
    const Case cases[] = {
        {"", ""},
        {in("club.rpt"), in("club.pdf")},
        {in("club"), in("club.pdf")},
        // A dot in a folder's name is no extension.
        {(folder / "site.v2" / "club").string(), (folder / "site.v2" / "club.pdf").string()},
    };
    for (const Case& c : cases) {
        MutableState().FileName = c.fileName;
        // The queued nullopt answers the save chooser as cancelled, so ExportPdf returns false and
        // no PDF is recorded.
        ui.saveChoices.push_back(std::nullopt);
        EXPECT_FALSE(kvr::PrintCommands(controller.GetWorkspace()).ExportPdf());
        EXPECT_TRUE(ui.choosers.back().save);
        EXPECT_TRUE(ui.choosers.back().chooser.confirmOverwrite);
        EXPECT_EQ(ui.choosers.back().chooser.filter, kvr::PrintCommands::kPdfFilter);
        EXPECT_EQ(ui.choosers.back().chooser.initialFileName, c.proposed) << c.fileName;
    }
    EXPECT_TRUE(ui.pdfs.empty());

    const std::string path = (folder / "listing.pdf").string();
    ui.saveChoices.push_back(path);
    controller.Run(kvr::Command::ExportPdf);
    ASSERT_EQ(ui.pdfs.size(), 1u);
    EXPECT_EQ(ui.pdfs[0].path, path);
    EXPECT_EQ(ui.MessageTexts().back(), "File saved as " + path);

    // With pdfError set the export fails, and its text reaches errors word for word; the export
    // leaves the document unchanged.
    ui.pdfError = "Cannot write 'x.pdf': Permission denied.";
    ui.saveChoices.push_back(path);
    controller.Run(kvr::Command::ExportPdf);
    EXPECT_EQ(ui.errors, std::vector<std::string>{*ui.pdfError});
    EXPECT_FALSE(State().DataChanged);
}

TEST_F(PrintTest, WithoutADocumentTheCommandsAreOff) {
    ControllerRig empty;
    for (const Command command : {Command::Print, Command::PrintPreview, Command::ExportPdf})
        EXPECT_FALSE(empty.ui.Enabled(command));
    empty.controller.Run(kvr::Command::Print);
    empty.controller.Run(kvr::Command::ExportPdf);
    EXPECT_TRUE(empty.ui.printed.empty());
    EXPECT_TRUE(empty.ui.choosers.empty());
    // Each rig has its own ui, so the empty rig's disabled commands leave this fixture's loaded
    // document with Print on.
    EXPECT_TRUE(ui.Enabled(Command::Print));
}

}  // namespace
