// The Help and Repeater commands added to the main window: the user guide
// (F1 there and in each editor, at the editor's own section), the history of
// named sites, and the diagnostics report shown before it is saved.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include "ModalScript.h"
#include "SampleRecords.h"
#include "TempDir.h"
#include "WindowFixture.h"
#include "gui/ChannelEditorDialog.h"
#include "gui/CompareDialog.h"
#include "gui/DiagnosticsWindow.h"
#include "gui/HistoryWindow.h"
#include "gui/ProgrammingDialog.h"
#include "gui/UserGuideWindow.h"
#include "image/ImageCodec.h"
#include "link/HistoryStore.h"

namespace {

// The guide window open now, and the anchor it shows.
UserGuideWindow* OpenGuide() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* guide = qobject_cast<UserGuideWindow*>(widget); guide && guide->isVisible())
            return guide;
    return nullptr;
}
QString ShownAnchor(UserGuideWindow& guide) {
    return guide.findChild<QTextBrowser*>()->source().fragment();
}

class HelpTest : public MainWindowFixture {
  protected:
    void TearDown() override {
        if (UserGuideWindow* guide = OpenGuide()) guide->close();
    }
};

TEST_F(HelpTest, F1OpensTheGuideAtTheContentsAndInAnEditorAtItsSection) {
    QTest::keyClick(&window, Qt::Key_F1);
    UserGuideWindow* guide = OpenGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(ShownAnchor(*guide), QStringLiteral("contents"));
    guide->close();

    Load(OneChannelOneUser());
    Tree()->setCurrentIndex(Node(Tree(), 0));
    QString editorAnchor;
    {
        ModalScript script;
        script.On<ChannelEditorDialog>([&editorAnchor](ChannelEditorDialog& form) {
            // F1 is the editor's own action, at the editor's own section.
            auto* help = form.findChild<QAction*>("UserGuideAction");
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(help->shortcut(), QKeySequence(QKeySequence::HelpContents));
            help->trigger();
            if (UserGuideWindow* shown = OpenGuide()) {
                editorAnchor = ShownAnchor(*shown);
                shown->close();
            }
            form.reject();
        });
        window.findChild<QAction*>("EditChannelPopup")->trigger();
    }
    EXPECT_EQ(editorAnchor,
              QString::fromLatin1(kvr::GuideAnchor(kvr::GuideSection::ChannelEditor)));
}

TEST_F(HelpTest, SaveDiagnosticsShowsTheReportBeforeItIsSaved) {
    kvrtest::TempDir dir;
    const QString path = QString::fromStdString((dir / "report.txt").string());
    QString shown;
    ModalScript script;
    script
        .On<DiagnosticsWindow>([&shown](DiagnosticsWindow& report) {
            shown = report.findChild<QPlainTextEdit*>("ReportText")->toPlainText();
            report.findChild<QPushButton*>("SaveButton")->click();
        })
        .ChooseFile(path);
    window.findChild<QAction*>("SaveDiagnosticsMenuItem")->trigger();
    for (const char* section : {"Program: kvrprog", "Serial devices", "Settings", "Last transfers"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(section))) << section;
    EXPECT_EQ(QString::fromStdString(kvrtest::ReadWholeFile(dir / "report.txt")), shown);
}

// A main window whose programming windows keep their backups and history in a
// folder of the test's own.
class HistoryWindowTest : public ::testing::Test {
  protected:
    kvr::RepeaterSystem Named(const std::string& name) {
        kvr::RepeaterSystem system = kvrtest::SystemOf("KVR-A1");
        system.SetChannel(0, kvrtest::ChannelInUse(0, name));
        return system;
    }
    void Keep(std::int64_t time, kvr::HistoryAction action, const kvr::RepeaterSystem& system) {
        kvr::RepeaterImage image{};
        kvr::EncodeImage(system, image);
        kvr::HistoryEntry entry;
        entry.time = time;
        entry.site = "Hilltop";
        entry.action = action;
        entry.user = "alice";
        entry.model = "KVR-A1";
        entry.after = entry.held = history.KeepImage(image);
        history.Record(entry);
    }

    kvrtest::TempDir dir;
    kvr::HistoryStore history{dir / "history"};
    MainWindow window{std::make_unique<QtProgrammingWindowFactory>(
        kvr::QtSerialPort::DeviceResolver{}, dir.Path(), dir / "backups")};
};

TEST_F(HistoryWindowTest, ListsASitesTransfersComparesTwoAndOpensOne) {
    Keep(1765800000, kvr::HistoryAction::Read, Named("OLD"));
    Keep(1765900000, kvr::HistoryAction::Program, Named("NEW"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QStringList sites;
    int rows = 0;
    QString compareCaption;
    ModalScript script;
    script
        .On<HistoryWindow>([&](HistoryWindow& shown) {
            auto* siteList = shown.findChild<QListWidget*>("SiteList");
            for (int i = 0; i < siteList->count(); ++i) sites << siteList->item(i)->text();
            auto* table = shown.findChild<QTreeWidget*>("EntryTable");
            rows = table->topLevelItemCount();
            EXPECT_EQ(table->topLevelItem(0)->text(1), QStringLiteral("program"));
            // Without a document there is nothing to compare an entry with.
            EXPECT_FALSE(shown.findChild<QPushButton*>("CompareDocumentButton")->isEnabled());
            table->selectAll();
            shown.findChild<QPushButton*>("CompareButton")->click();
            table->clearSelection();
            table->topLevelItem(1)->setSelected(true);  // the read: OLD
            shown.findChild<QPushButton*>("OpenButton")->click();
        })
        .On<CompareDialog>([&compareCaption](CompareDialog& compare) {
            compareCaption = compare.windowTitle();
            compare.close();
        });
    window.findChild<QAction*>("HistoryMenuItem")->trigger();

    EXPECT_EQ(sites, QStringList{QStringLiteral("Hilltop")});
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(compareCaption, QStringLiteral("Compare History of Hilltop"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KVR Repeater Rodedudeve - Untitled"));
    const auto* channels = window.findChild<QTreeView*>("ChannelListView");
    ASSERT_GT(RowCount(channels), 0);
    EXPECT_TRUE(Text(Row(channels, 0)).contains(QStringLiteral("OLD")))
        << Text(Row(channels, 0)).toStdString();
}

TEST_F(HistoryWindowTest, ShowsWhyATransferDidNotSucceedAndAWriteThatNeverEnded) {
    Keep(1765800000, kvr::HistoryAction::Read, Named("OLD"));
    kvr::HistoryEntry start;
    start.site = "Hilltop";
    start.action = kvr::HistoryAction::Program;
    start.outcome = kvr::HistoryOutcome::Started;
    start.held = kvr::kHeldUnknown;
    start.time = 1765850000;  // killed: nothing completes it
    history.Record(start);
    start.time = 1765900000;
    kvr::HistoryEntry end = start;
    end.completes = history.Record(start);
    end.time = 1765900060;
    end.outcome = kvr::HistoryOutcome::Cancelled;
    end.held.clear();
    end.reason = "Nothing was written. The repeater at Hilltop was changed.";
    history.Record(end);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QStringList header;
    std::vector<QStringList> rows;
    ModalScript script;
    script.On<HistoryWindow>([&](HistoryWindow& shown) {
        auto* table = shown.findChild<QTreeWidget*>("EntryTable");
        for (int column = 0; column < table->columnCount(); ++column)
            header << table->headerItem()->text(column);
        for (int row = 0; row < table->topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->topLevelItem(row)->text(column);
            rows.push_back(cells);
        }
        shown.reject();
    });
    window.findChild<QAction*>("HistoryMenuItem")->trigger();

    ASSERT_EQ(header.size(), 7);
    EXPECT_EQ(header[2], QStringLiteral("Outcome"));
    EXPECT_EQ(header[6], QStringLiteral("Reason"));
    // The completed start is not listed on its own; the killed one is.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][2], QStringLiteral("cancelled"));
    EXPECT_EQ(rows[0][6], QString::fromStdString(end.reason));
    EXPECT_EQ(rows[1][2], QStringLiteral("unfinished"));
    EXPECT_EQ(rows[2][2], QStringLiteral("done"));
}

}  // namespace
