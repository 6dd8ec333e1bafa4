// A configuration made through the real windows, saved to a real folder and
// opened again: New, a channel, a user, Save, Open, and the command-line open.

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include "ModalScript.h"
#include "TempDir.h"
#include "WindowFixture.h"
#include "gui/ChannelEditorDialog.h"
#include "gui/SystemEditorDialog.h"
#include "gui/UserEditorDialog.h"
#include "image/RepeaterImage.h"

namespace {

using RoundTripTest = MainWindowFixture;

constexpr const char* kTitleBase = "KVR Repeater Rodedudeve";

// The loaded window shows channel 1 in use with slot 1 "ALICE".
void ExpectChannelOneWithAlice(MainWindow& window) {
    auto* tree = window.findChild<QTreeView*>("ConfigurationTree");
    ASSERT_EQ(tree->model()->rowCount(), 1);
    EXPECT_EQ(Text(Node(tree)), "KVR-A1");
    ASSERT_EQ(ChildCount(Node(tree)), 16);
    ASSERT_EQ(ChildCount(Node(tree, 0)), 24);
    // The file keeps names in fixed fields; trailing blanks may come back.
    EXPECT_EQ(Text(Node(tree, 0, 0)).trimmed(), "ALICE");
    EXPECT_EQ(ChildCount(Node(tree, 1)), 0);
    const kvr::RepeaterUser& alice = window.Controller().State().CurrentSystem.User(0, 0);
    EXPECT_EQ(alice.Field(kvr::UserField::RxType), "CTCSS");
    EXPECT_FALSE(alice.Field(kvr::UserField::RxCode).empty());
}

TEST_F(RoundTripTest, NewChannelUserSaveAndOpenGiveTheSameConfiguration) {
    kvrtest::TempDir folder;
    const QString path = QString::fromStdString((folder / "station").string());

    // New: the system editor with its default model, OK.
    {
        ModalScript script;
        script.Click<SystemEditorDialog>("OKButton");
        Find<QToolButton>("NewButton")->click();
    }
    EXPECT_EQ(window.windowTitle(), QString(kTitleBase) + " - Untitled");
    ASSERT_EQ(Tree()->model()->rowCount(), 1);
    EXPECT_TRUE(Find<QAction>("SaveAction")->isEnabled());

    // Channel 1: a character key on its row opens the channel editor; its defaults are taken.
    QTest::mouseClick(Channels()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Channels()->visualRect(Row(Channels(), 0)).center());
    {
        ModalScript script;
        script.Click<ChannelEditorDialog>("OKButton");
        QTest::keyClick(Channels(), Qt::Key_E);
    }
    EXPECT_TRUE(window.Controller().State().DataChanged);
    ASSERT_EQ(ChildCount(Node(Tree(), 0)), 24);
    ASSERT_FALSE(Users()->isHidden());

    // Slot 1: Enter on its row opens the user editor; a name and a CTCSS tone.
    QTest::mouseClick(Users()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Users()->visualRect(Row(Users(), 0)).center());
    {
        ModalScript script;
        script.On<UserEditorDialog>([](UserEditorDialog& form) {
            auto* name = form.findChild<QLineEdit*>("NameEdit");
            ASSERT_NE(name, nullptr);
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, "ALICE");
            form.findChild<QRadioButton*>("RxCTCSSRadioButton")->click();
            auto* tones = form.findChild<QComboBox*>("RxCTCSSComboBox");
            tones->setCurrentIndex(5);
            emit tones->activated(5);
            form.findChild<QAbstractButton*>("OKButton")->click();
        });
        QTest::keyClick(Users(), Qt::Key_Return);
    }
    ExpectChannelOneWithAlice(window);

    // Save: no file yet, so the save dialog; the extension is added.
    {
        ModalScript script;
        script.ChooseFile(path).Answer(QMessageBox::Ok);
        Find<QToolButton>("SaveButton")->click();
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes()[0], "File saved as " + (path + ".rpt").toStdString());
    }
    const std::filesystem::path saved = folder / "station.rpt";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(std::filesystem::file_size(saved), kvr::kImageSize);
    EXPECT_EQ(window.windowTitle(), QString(kTitleBase) + " - station.rpt");
    EXPECT_FALSE(window.Controller().State().DataChanged);

    // Open in a fresh window through the open dialog.
    MainWindow reopened;
    reopened.show();
    {
        ModalScript script;
        script.ChooseFile(path + ".rpt");
        reopened.findChild<QAction*>("OpenAction")->trigger();
    }
    ExpectChannelOneWithAlice(reopened);
    EXPECT_EQ(reopened.windowTitle(), QString(kTitleBase) + " - station.rpt");

    // And as a file manager or a shell hands it over on the command line: the
    // whole path is kept, as the open dialog gives it.
    const QString previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.Path().string())));
    for (const QString& argument : {path + ".rpt", QStringLiteral("station.rpt")}) {
        MainWindow fromCommandLine;
        fromCommandLine.OpenFileFromCommandLine(argument);
        ExpectChannelOneWithAlice(fromCommandLine);
        const std::filesystem::path kept = fromCommandLine.Controller().State().FileName;
        EXPECT_TRUE(kept.is_absolute()) << argument.toStdString();
        EXPECT_TRUE(std::filesystem::equivalent(kept, saved)) << argument.toStdString();
    }
    QDir::setCurrent(previousFolder);
}

// On a desktop the tree takes the focus when the focused list is hidden, and a
// tree without a current node makes its first one current then. That is no
// choice of the operator's: the channel chosen in the list stays chosen, so
// Enter on a slot of the channel just made still opens its user editor.
TEST_F(RoundTripTest, TheTreeTakingTheFocusLeavesTheChosenChannelChosen) {
    Load(OneChannelOneUser());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(Channels()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Channels()->visualRect(Row(Channels(), 0)).center());
    ASSERT_EQ(window.Controller().State().SelectedChannel, 0);

    Tree()->setFocus();
    ASSERT_TRUE(Tree()->hasFocus());
    EXPECT_EQ(window.Controller().State().SelectedChannel, 0);
    EXPECT_FALSE(Channels()->isHidden());
}

TEST_F(RoundTripTest, OpeningAShortFileReportsTheErrorAndKeepsTheWindowEmpty) {
    kvrtest::TempDir folder;
    kvrtest::WriteWholeFile(folder / "short.rpt", std::string(kvr::kImageSize - 1, '\0'));
    ModalScript script;
    script.Answer(QMessageBox::Ok);
    window.OpenFileFromCommandLine(QString::fromStdString((folder / "short.rpt").string()));
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(Tree()->model()->rowCount(), 0);
    EXPECT_FALSE(Find<QAction>("SaveAction")->isEnabled());
    EXPECT_EQ(window.windowTitle(), "KVR Repeater Rodedudeve Ver 3.1");
}

}  // namespace
