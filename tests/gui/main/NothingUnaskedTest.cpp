// Nothing changes that the operator did not ask for, through the real window:
// an empty listing imports nothing, a listing that empties channels asks
// first, an export never replaces the open document's file, and a pipe chosen
// for a PDF is refused at once instead of freezing the window.

#include <QMessageBox>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "EmptyListings.h"
#include "ModalScript.h"
#include "SampleRecords.h"
#include "TempDir.h"
#include "WindowFixture.h"
#include "image/ImageCodec.h"
#include "model/ExportBuilder.h"

namespace {

class NothingUnaskedTest : public MainWindowFixture {
  protected:
    // Channels 1 and 3 in use, opened from `site.rpt` in the test's folder.
    void SetUp() override {
        MainWindowFixture::SetUp();
        kvr::RepeaterSystem system = kvrtest::SystemOf("KVR-A1");
        system.SetChannel(0, kvrtest::ChannelInUse(0, "LOCAL"));
        system.SetChannel(2, kvrtest::ChannelInUse(2, "LINK"));
        kvr::RepeaterImage image{};
        kvr::EncodeImage(system, image);
        kvrtest::WriteWholeFile(site, std::string(image.begin(), image.end()));
        window.Controller().OpenFile(site.string());
        ASSERT_EQ(window.Controller().State().FileName, site.string());
    }

    QAction* Action(const char* name) { return Find<QAction>(name); }
    const kvr::RepeaterSystem& System() { return window.Controller().State().CurrentSystem; }
    std::string SiteBytes() { return kvrtest::ReadWholeFile(site); }

    kvrtest::TempDir folder;
    const std::filesystem::path site = folder / "site.rpt";
};

TEST_F(NothingUnaskedTest, AnEmptyListingImportsNothingAndSaysSo) {
    const kvr::RepeaterSystem before = System();
    for (const kvrtest::EmptyListing& c : kvrtest::EmptyListings()) {
        SCOPED_TRACE(c.what);
        kvrtest::WriteWholeFile(folder / "empty.csv", c.listing);
        ModalScript script;
        script.ChooseFile(QString::fromStdString((folder / "empty.csv").string()))
            .Answer(QMessageBox::Ok);
        Action("ImportCsvAction")->trigger();
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes()[0], "the listing holds no channel; nothing imported");
        EXPECT_EQ(System(), before);
        EXPECT_FALSE(Action("UndoAction")->isEnabled());
    }
}

TEST_F(NothingUnaskedTest, AListingThatEmptiesChannelsIsAppliedOnlyAfterAQuestion) {
    kvr::RepeaterSystem shorter = System();
    shorter.MutableChannel(2).Reset(2);
    kvrtest::WriteWholeFile(folder / "shorter.csv", kvr::BuildExport(shorter, true));
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        ModalScript script;
        script.ChooseFile(QString::fromStdString((folder / "shorter.csv").string())).Answer(answer);
        Action("ImportCsvAction")->trigger();
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_NE(script.Boxes()[0].find("empties 1 channel"), std::string::npos)
            << script.Boxes()[0];
        EXPECT_EQ(System().Channel(2).IsEmpty(), answer == QMessageBox::Yes);
    }
}

TEST_F(NothingUnaskedTest, AnExportNeverReplacesTheOpenDocumentsFile) {
    const std::string before = SiteBytes();
    for (const char* command : {"ExportAsTextAction", "ExportAsCsvAction", "ExportPdfAction"}) {
        // The file dialog asks whether to replace the file; the operator says Yes.
        ModalScript script;
        script.ChooseFile(QString::fromStdString(site.string()))
            .Answer(QMessageBox::Yes)
            .Answer(QMessageBox::Ok);
        Action(command)->trigger();
        ASSERT_EQ(script.Boxes().size(), 2u) << command;
        EXPECT_NE(script.Boxes().back().find("site.rpt' is the configuration being exported"),
                  std::string::npos)
            << command << ": " << script.Boxes().back();
        EXPECT_EQ(SiteBytes(), before) << command;
    }
}

#ifndef _WIN32
TEST_F(NothingUnaskedTest, APipeChosenForAPdfIsRefusedWithoutWaiting) {
    const std::filesystem::path pipe = folder / "listing.pdf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ModalScript script;
    script.ChooseFile(QString::fromStdString(pipe.string()))
        .Answer(QMessageBox::Yes)  // the file dialog's question: replace it?
        .Answer(QMessageBox::Ok);
    Action("ExportPdfAction")->trigger();  // returns: nothing waits for a reader
    ASSERT_EQ(script.Boxes().size(), 2u);
    EXPECT_NE(script.Boxes().back().find("listing.pdf"), std::string::npos)
        << script.Boxes().back();
}
#endif

}  // namespace
