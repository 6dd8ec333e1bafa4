// The Help and Repeater commands added to the main window: the user guide
// (F1 there and in each editor, at the editor's own section), the history of
// named sites, and the diagnostics report shown before it is saved.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <filesystem>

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
#include "link/history/HistoryStore.h"

namespace {

// The guide window open now, and the anchor it shows.
UserGuideWindow* OpenGuide() {
    // Walks every top-level widget and returns the first guide window that is visible, so a guide
    // that was closed but still exists is not taken for the one open now; nullptr when none shows.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* guide = qobject_cast<UserGuideWindow*>(widget); guide && guide->isVisible())
            return guide;
    return nullptr;
}
QString ShownAnchor(UserGuideWindow& guide) {
    // The section shown is the fragment of the browser's source URL, which is why an anchor such
    // as "contents" can be compared as plain text.
    return guide.findChild<QTextBrowser*>()->source().fragment();
}

class HelpTest : public MainWindowFixture {
  protected:
    // Closes any guide left open, so a later test's OpenGuide does not find this test's window.
    void TearDown() override {
        if (UserGuideWindow* guide = OpenGuide()) guide->close();
    }
};

TEST_F(HelpTest, F1OpensTheGuideAtTheContentsAndInAnEditorAtItsSection) {
    // F1 sent to the main window itself, with no document and no editor, must land on the contents
    // anchor.
    QTest::keyClick(&window, Qt::Key_F1);
    UserGuideWindow* guide = OpenGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(ShownAnchor(*guide), QStringLiteral("contents"));
    guide->close();

    Load(OneChannelOneUser());
    // Selecting the first channel node gives the Edit Channel action a channel to open.
    Tree()->setCurrentIndex(Node(Tree(), 0));
    QString editorAnchor;
    {
        ModalScript script;
        // The handler runs while the editor's modal loop is running, so the guide opened from it
        // is read and closed before the editor is rejected; if no guide shows, editorAnchor stays
        // empty and the final check fails.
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
        // The context-menu action opens the editor on the current tree node and returns only after
        // the handler has rejected it.
        window.findChild<QAction*>("ContextMenuEditChannel")->trigger();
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
            // The save button leads to a file chooser, which the ChooseFile step that follows
            // answers with `path`.
            report.findChild<QPushButton*>("SaveButton")->click();
        })
        .ChooseFile(path);
    window.findChild<QAction*>("SaveDiagnosticsAction")->trigger();
    for (const char* section : {"Program: kvrprog", "Serial devices", "Settings", "Last transfers"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(section))) << section;
    // The saved file must match the text shown in the window character for character, so the
    // report is not built a second time with different content.
    EXPECT_EQ(QString::fromStdString(kvrtest::ReadWholeFile(dir / "report.txt")), shown);
}

// A main window whose programming windows keep their backups and history in a
// folder of the test's own.
class HistoryWindowTest : public ::testing::Test {
  protected:
    // A system whose first channel is in use under `name`, so the document opened from an entry
    // shows which entry it came from.
    kvr::RepeaterSystem Named(const std::string& name) {
        kvr::RepeaterSystem system = kvrtest::SystemOf("KVR-A1");
        system.SetChannel(0, kvrtest::ChannelInUse(0, name));
        return system;
    }
    // Encodes `system` into an image, keeps the image in the store and records one entry. The key
    // returned by KeepImage serves as both `after` and `held`. The entry is returned so a test can
    // format or change it.
    kvr::HistoryEntry Keep(std::int64_t time, kvr::HistoryAction action,
                           const kvr::RepeaterSystem& system, const std::string& site = "Hilltop",
                           const std::string& user = "alice", const std::string& file = "") {
        kvr::RepeaterImage image{};
        kvr::EncodeImage(system, image);
        kvr::HistoryEntry entry;
        entry.time = time;
        entry.site = site;
        entry.action = action;
        entry.user = user;
        entry.file = file;
        entry.model = "KVR-A1";
        entry.after = entry.held = history.KeepImage(image);
        history.Record(entry);
        return entry;
    }

    kvrtest::TempDir dir;
    // The store is opened on dir / "history", inside the folder given to the window's factory, so
    // the window lists the entries these tests record.
    kvr::HistoryStore history{dir / "history"};
    MainWindow window{std::make_unique<QtProgrammingWindowFactory>(
        kvr::QtSerialPort::DeviceResolver{}, dir.Path(), dir / "backups")};
};

// Two transfers of the same site: a read of OLD, then a later program of NEW. The table lists the
// newest first, so row 0 is the program and row 1 is the read.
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
            // With both rows selected, Compare opens a CompareDialog named after the site.
            // Selecting only row 1 and pressing Open loads OLD as a new, untitled document.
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
    window.findChild<QAction*>("HistoryAction")->trigger();

    EXPECT_EQ(sites, QStringList{QStringLiteral("Hilltop")});
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(compareCaption, QStringLiteral("Compare History of Hilltop"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KVR Repeater Rodedudeve - Untitled"));
    const auto* channels = window.findChild<QTreeView*>("ChannelList");
    ASSERT_GT(RowCount(channels), 0);
    EXPECT_TRUE(Text(Row(channels, 0)).contains(QStringLiteral("OLD")))
        << Text(Row(channels, 0)).toStdString();
}

// Four entries are recorded: a completed read, a Started program that nothing completes, a second
// Started program whose record key `end.completes` points to, and that Cancelled end. The
// completed start is folded into its end, which leaves three rows: cancelled, unfinished, done.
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
    // The end holds no image, because the cancelled write left the repeater unchanged.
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
    window.findChild<QAction*>("HistoryAction")->trigger();

    // There are seven columns; Outcome (2) and Reason (6) are addressed by position below.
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

// Site names, users and paths are UTF-8 wherever the window shows or takes
// them, whatever Latin-1 can hold; an earlier version's Latin-1 entry is the
// same site as the UTF-8 one.
TEST_F(HistoryWindowTest, ShowsAndTakesSitesUsersAndPathsAsUtf8) {
    const std::string hill = "H\xc3\xbcgel Nord";
    const std::string mountain = "\xd0\x93\xd0\xbe\xd1\x80\xd0\xb0";
    const std::string user = "J\xc3\xbcrgen";
    const std::string file =
        "/home/j/\xc3\x9c"
        "bung.rpt";
    // The site of this entry is the UTF-8 name; the edits below turn its formatted text into the
    // form the existing comment describes.
    kvr::HistoryEntry latin1 = Keep(1765800000, kvr::HistoryAction::Read, Named("OLD"), hill);
    // As kvrprog wrote it before: Latin-1, under a name of the clock.
    std::string text = kvr::FormatHistoryEntry(latin1);
    text.replace(text.find(hill), hill.size(), "H\xfcgel Nord");
    // 11 is the length of "user: alice", so only the user's name is swapped and the prefix is
    // written again.
    text.replace(text.find("user: alice"), 11, "user: J\xfcrgen");
    // 6 is the length of "file: "; the entry's file was left empty, so the path is inserted right
    // after the prefix.
    text.replace(text.find("file: "), 6,
                 "file: /home/j/\xdc"
                 "bung.rpt");
    // Every stored entry is removed first, so the edited file is the only record of that read.
    for (const auto& found : std::filesystem::directory_iterator(dir / "history/entries"))
        std::filesystem::remove(found.path());
    kvrtest::WriteWholeFile(dir / "history/entries/01765800000000000-00000001.entry", text);
    // Its time lies past the current clock, so the window marks it "(in the future)"; being the
    // newest, it is row 0 of its site.
    Keep(4102444800, kvr::HistoryAction::Program, Named("NEW"), hill, user, file);  // a fast clock
    Keep(1765900000, kvr::HistoryAction::Read, Named("GORA"), mountain, user, file);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QStringList sites;
    QList<QStringList> cells;
    ModalScript script;
    script.On<HistoryWindow>([&](HistoryWindow& shown) {
        auto* siteList = shown.findChild<QListWidget*>("SiteList");
        for (int i = 0; i < siteList->count(); ++i) sites << siteList->item(i)->text();
        // Sites are listed with the mountain first (see the check below), so row 1 is the hill
        // site. The hill site holds both the edited old entry and the future one, giving two rows.
        siteList->setCurrentRow(1);
        auto* table = shown.findChild<QTreeWidget*>("EntryTable");
        for (int row = 0; row < table->topLevelItemCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < table->columnCount(); ++column)
                texts << table->topLevelItem(row)->text(column);
            cells << texts;
        }
        // Row 0 is the mountain site, whose only entry is the GORA read; opening it loads that
        // document.
        siteList->setCurrentRow(0);
        table->topLevelItem(0)->setSelected(true);
        shown.findChild<QPushButton*>("OpenButton")->click();
    });
    window.findChild<QAction*>("HistoryAction")->trigger();

    const QString hillShown = QString::fromUtf8(hill.c_str());
    EXPECT_EQ(sites, QStringList({QStringLiteral("Гора"), hillShown}));
    ASSERT_EQ(cells.size(), 2);
    EXPECT_TRUE(cells[0][0].endsWith(QStringLiteral(" (in the future)")))
        << cells[0][0].toStdString();
    EXPECT_FALSE(cells[1][0].contains(QStringLiteral("future")));
    // Both hill rows show the same user and path, so the old single-byte entry is read as the same
    // text as the UTF-8 one.
    for (const QStringList& row : cells) {
        EXPECT_EQ(row[3], QStringLiteral("Jürgen"));
        EXPECT_EQ(row[5], QStringLiteral("/home/j/Übung.rpt"));
    }

    // The document opened from the entry is Гора's; the Site box shows it and
    // takes any name as typed.
    QString siteShown;
    QStringList siteItems;
    std::string siteTaken;
    // Read opens the programming window: its Site box starts at the opened document's site, lists
    // every known site, and takes a name it has never seen.
    script.On<ProgrammingDialog>([&](ProgrammingDialog& form) {
        auto* box = form.findChild<QComboBox*>("SiteComboBox");
        siteShown = box->currentText();
        for (int i = 0; i < box->count(); ++i) siteItems << box->itemText(i);
        box->setCurrentText(QStringLiteral("Ἄθως"));
        // Site() is a std::string, so the typed name is compared as the exact bytes the logic
        // keeps.
        siteTaken = form.Logic().Site();
        form.findChild<QPushButton*>("CancelButton")->click();
    });
    window.findChild<QAction*>("ReadAction")->trigger();
    EXPECT_EQ(siteShown, QStringLiteral("Гора"));
    EXPECT_EQ(siteItems, QStringList({QStringLiteral("Гора"), hillShown}));
    EXPECT_EQ(siteTaken, "\xe1\xbc\x8c\xce\xb8\xcf\x89\xcf\x82");
}

}  // namespace
