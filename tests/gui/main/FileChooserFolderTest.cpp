// The folder each file chooser of the main window opens in: the user's
// documents at first (never the current folder, which for a program started
// from the Start menu is its install folder), then the folder a file was last
// chosen in; a document that has a file proposes its own folder.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include "ModalScript.h"
#include "TempDir.h"
#include "WindowFixture.h"
#include "gui/DiagnosticsWindow.h"
#include "gui/RememberedChoices.h"

namespace {

// The home folder of this test alone, with a Documents folder in it, where
// the documents folder follows the home folder (not on Windows, where the
// system names the user's own).
class OwnHomeFolder {
  public:
    OwnHomeFolder() : hadHome_(qEnvironmentVariableIsSet("HOME")), previous_(qgetenv("HOME")) {
#ifndef _WIN32
        qputenv("HOME", QByteArray::fromStdString(home_.Path().string()));
#endif
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    ~OwnHomeFolder() {
#ifndef _WIN32
        if (hadHome_)
            qputenv("HOME", previous_);
        else
            qunsetenv("HOME");
#endif
    }
    OwnHomeFolder(const OwnHomeFolder&) = delete;
    OwnHomeFolder& operator=(const OwnHomeFolder&) = delete;

  private:
    kvrtest::TempDir home_;
    bool hadHome_;
    QByteArray previous_;
};

// Compared as text, so a failure shows the folders.
std::string Canonical(const QString& folder) {
    return QFileInfo(folder).canonicalFilePath().toStdString();
}

std::string Canonical(const std::filesystem::path& folder) {
    return Canonical(QString::fromStdString(folder.string()));
}

class FileChooserFolderTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        RememberedChoices().clear();
        Load(OneChannelOneUser());
        documents = Canonical(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        ASSERT_FALSE(documents.empty());
    }

    // The folder the chooser of `command` opens in; the chooser is cancelled.
    std::string StartingFolder(const char* command) {
        std::string seen;
        ModalScript script;
        const bool diagnostics = std::string(command) == "SaveDiagnosticsAction";
        if (diagnostics) script.Click<DiagnosticsWindow>("SaveButton");
        script.On<QFileDialog>([&seen](QFileDialog& dialog) {
            seen = Canonical(dialog.directory().absolutePath());
            QWidget* owner = dialog.parentWidget();
            dialog.reject();
            // The diagnostics window that opened it closes as well.
            if (auto* opener = qobject_cast<DiagnosticsWindow*>(owner))
                QTimer::singleShot(0, opener, &QDialog::reject);
        });
        Find<QAction>(command)->trigger();
        return seen;
    }

    // Chooses `path` in the chooser of `command`, which saves there.
    void SaveThrough(const char* command, const std::filesystem::path& path) {
        ModalScript script;
        // The diagnostics window closes when saved; the main window says where it saved.
        const bool diagnostics = std::string(command) == "SaveDiagnosticsAction";
        if (diagnostics) script.Click<DiagnosticsWindow>("SaveButton");
        script.ChooseFile(QString::fromStdString(path.string()));
        if (!diagnostics) script.Answer(QMessageBox::Ok);
        Find<QAction>(command)->trigger();
        ASSERT_TRUE(std::filesystem::exists(path)) << command;
    }

    OwnHomeFolder home;
    std::string documents;
};

constexpr const char* kChoosers[] = {
    "OpenAction",         "ImportCsvAction", "SaveAsAction",         "ExportAsCsvAction",
    "ExportAsTextAction", "ExportPdfAction", "SaveDiagnosticsAction"};

TEST_F(FileChooserFolderTest, EveryChooserStartsInDocumentsThenInTheFolderLastUsed) {
    // The current folder is where the program was started; it is not offered.
    kvrtest::TempDir startedIn;
    const QString previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(startedIn.Path().string())));
    for (const char* command : kChoosers) EXPECT_EQ(StartingFolder(command), documents) << command;

    kvrtest::TempDir lists;
    SaveThrough("ExportAsCsvAction", lists / "station.csv");
    for (const char* command : kChoosers)
        EXPECT_EQ(StartingFolder(command), Canonical(lists.Path())) << command;
    QDir::setCurrent(previousFolder);
}

TEST_F(FileChooserFolderTest, ADocumentWithAFileProposesItsOwnFolder) {
    kvrtest::TempDir station;
    kvrtest::TempDir reports;
    SaveThrough("SaveAsAction", station / "station.rpt");
    // A report saved elsewhere makes that the folder last used.
    SaveThrough("SaveDiagnosticsAction", reports / "report.txt");
    for (const char* command : {"OpenAction", "ImportCsvAction", "SaveAsAction",
                                "ExportAsCsvAction", "ExportAsTextAction", "ExportPdfAction"})
        EXPECT_EQ(StartingFolder(command), Canonical(station.Path())) << command;
    EXPECT_EQ(StartingFolder("SaveDiagnosticsAction"), Canonical(reports.Path()));
}

TEST_F(FileChooserFolderTest, AFolderLastUsedThatIsGoneGivesDocumentsAgain) {
    {
        kvrtest::TempDir gone;
        SaveThrough("ExportAsTextAction", gone / "station.txt");
        EXPECT_EQ(StartingFolder("SaveAsAction"), Canonical(gone.Path()));
    }
    EXPECT_EQ(StartingFolder("SaveAsAction"), documents);
}

}  // namespace
