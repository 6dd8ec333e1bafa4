// The import refusals window: how many lines were refused, every reason with its
// line and column, Copy putting them on the clipboard as text, and OK or Escape
// closing it.

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "OwnedWindowPlacement.h"
#include "gui/ImportProblemsDialog.h"

namespace {

using kvr::ImportProblem;

// Two reasons on line 12, one on line 14 for the whole line, one on line 20
// with a Latin-1 text in its reason.
std::vector<ImportProblem> Problems() {
    // Each problem is line, column, field caption and reason. Column 0 with an empty caption
    // stands for a problem with the whole line.
    return {{12, 3, "Rx (Mhz)", "Rx is a frequency in MHz."},
            {12, 5, "Power", "Power is a number from 1 to 50."},
            {14, 0, "", "A configuration holds at most 16 channels; this is the 17th."},
            {20, 2, "User ID", "User ID J\xd6RG is listed twice."}};
}

// As UTF-8 text, which a failed comparison prints readably.
std::string SummaryOf(const QWidget& form) {
    return Find<QLabel>(form, "SummaryLabel")->text().toStdString();
}

std::vector<std::string> Rows(const QWidget& form) {
    const auto* list = Find<QTreeWidget>(form, "ImportProblemList");
    std::vector<std::string> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        // Joins the three cells with " | ". The column cell holds the column and the field caption
        // together, so a whole-line problem leaves that cell empty.
        rows.push_back((row->text(0) + " | " + row->text(1) + " | " + row->text(2)).toStdString());
    }
    return rows;
}

TEST(ImportProblemsDialog, CountsTheRefusedLinesNotTheReasons) {
    struct Case {
        const char* name;
        std::vector<ImportProblem> problems;
        std::string summary;
    };
    const std::vector<Case> cases = {
        {"one reason",
         {{7, 1, "Slot", "Slot is a slot number from 00 to 23."}},
         "Nothing was imported: 1 line of the CSV file was refused."},
        {"two reasons on one line",
         {{7, 3, "Rx (Mhz)", "a"}, {7, 4, "Tx (Mhz)", "b"}},
         "Nothing was imported: 1 line of the CSV file was refused."},
        {"four reasons on three lines", Problems(),
         "Nothing was imported: 3 lines of the CSV file were refused."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportProblemsDialog form(c.problems);
        EXPECT_EQ(SummaryOf(form), c.summary);
        EXPECT_EQ(form.windowTitle().toStdString(), "Import CSV");
        EXPECT_FALSE(Find<QLabel>(form, "WarningIcon")->pixmap().isNull());
    }
}

TEST(ImportProblemsDialog, ListsEveryReasonInOrderWithItsLineAndColumn) {
    ImportProblemsDialog form(Problems());
    const auto* list = Find<QTreeWidget>(form, "ImportProblemList");
    const QTreeWidgetItem* header = list->headerItem();
    // The column count is asserted first, so that reading the header texts and rows cannot index
    // past the columns.
    ASSERT_EQ(list->columnCount(), 3);
    EXPECT_EQ(header->text(0), QStringLiteral("Line"));
    EXPECT_EQ(header->text(1), QStringLiteral("Column"));
    EXPECT_EQ(header->text(2), QStringLiteral("Reason"));
    // The last reason is compared in UTF-8, which toStdString produces, rather than in the Latin-1
    // bytes Problems passed in.
    EXPECT_EQ(Rows(form),
              (std::vector<std::string>{
                  "12 | 3 Rx (Mhz) | Rx is a frequency in MHz.",
                  "12 | 5 Power | Power is a number from 1 to 50.",
                  "14 |  | A configuration holds at most 16 channels; this is the 17th.",
                  "20 | 2 User ID | User ID J\xc3\x96RG is listed twice."}));
}

// 100000 refused lines, each with one whole-line reason. The summary still counts them all, but
// the list stops at kListedProblemLimit rows plus one summing-up row.
TEST(ImportProblemsDialog, ALongListShowsTheFirstReasonsAndHowManyMore) {
    std::vector<ImportProblem> problems;
    for (int line = 1; line <= 100000; ++line)
        problems.push_back({line, 0, "", "Expected the channel title line."});
    ImportProblemsDialog form(problems);
    EXPECT_EQ(SummaryOf(form), "Nothing was imported: 100000 lines of the CSV file were refused.");
    const std::vector<std::string> rows = Rows(form);
    ASSERT_EQ(rows.size(), kvr::kListedProblemLimit + 1);
    EXPECT_EQ(rows.front(), "1 |  | Expected the channel title line.");
    EXPECT_EQ(rows[kvr::kListedProblemLimit - 1], "20 |  | Expected the channel title line.");
    // The summing-up row has empty line and column cells.
    EXPECT_EQ(rows.back(), " |  | ... and 99980 more problems");

    ShowActive(form);
    QTest::mouseClick(Find<QPushButton>(form, "CopyButton"), Qt::LeftButton);
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(copied.substr(copied.rfind("Line 20:")),
              "Line 20: Expected the channel title line.\n... and 99980 more problems\n");
}

// availableGeometry leaves out the parts of the screen that panels and taskbars take, so the test
// measures against room a window can really use.
TEST(ImportProblemsDialog, OpensWideEnoughToReadEachReasonWholeWithinTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        std::string reason;
        bool fits;  // whole at opening, else the list scrolls sideways
    };
    const std::vector<Case> cases = {
        {"a long reason", "A configuration holds at most 16 channels; this is the 17th.", true},
        {"a reason wider than the screen", std::string(400, 'W'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportProblemsDialog form({{3, 3, "Rx (Mhz)", c.reason}});
        ShowActive(form);
        const auto* list = Find<QTreeWidget>(form, "ImportProblemList");
        // Taken through the base class because sizeHintForColumn is public there, while the call
        // still dispatches to the tree view's own override.
        const QAbstractItemView& view = *list;
        EXPECT_GE(list->columnWidth(2), view.sizeHintForColumn(2));
        // The header is no longer than the viewport only when every column shows whole without
        // scrolling sideways. A reason of 400 W characters is meant to break that.
        EXPECT_EQ(list->header()->length() <= list->viewport()->width(), c.fits);
        // Even for the over-wide reason, the window's frame stays no wider than the usable screen.
        EXPECT_LE(form.frameGeometry().width(), area.width());
    }
}

TEST(ImportProblemsDialog, CopyPutsEveryReasonOnTheClipboardAsTextAndLeavesTheWindowOpen) {
    // Seeds the clipboard so that text left from an earlier test cannot pass as the copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ImportProblemsDialog form(Problems());
    ShowActive(form);
    QTest::mouseClick(Find<QPushButton>(form, "CopyButton"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              std::string("Line 12, column 3 (Rx (Mhz)): Rx is a frequency in MHz.\n"
                          "Line 12, column 5 (Power): Power is a number from 1 to 50.\n"
                          "Line 14: A configuration holds at most 16 channels; this is "
                          "the 17th.\n"
                          "Line 20, column 2 (User ID): User ID J\xc3\x96RG is listed "
                          "twice.\n"));
    // Copy leaves the window open.
    EXPECT_TRUE(form.isVisible());
}

TEST(ImportProblemsDialog, OKEnterAndEscapeCloseIt) {
    enum class Way { OK, Enter, Escape };
    for (const Way way : {Way::OK, Way::Enter, Way::Escape}) {
        // The trace prints the way as its number: 0 for OK, 1 for Enter, 2 for Escape.
        SCOPED_TRACE(static_cast<int>(way));
        ImportProblemsDialog form(Problems());
        // The lambda's click or key ends the modal run, and RunModal returns the code the dialog
        // finished with.
        const int result = RunModal(form, [&] {
            auto* list = Find<QTreeWidget>(form, "ImportProblemList");
            switch (way) {
                case Way::OK:
                    QTest::mouseClick(Find<QPushButton>(form, "OKButton"), Qt::LeftButton);
                    break;
                case Way::Enter:
                    // The key goes to the list, not to the button, and the window is still
                    // expected to accept.
                    QTest::keyClick(list, Qt::Key_Return);
                    break;
                case Way::Escape:
                    QTest::keyClick(list, Qt::Key_Escape);
                    break;
            }
        });
        // Escape is the only one of the three ways that rejects.
        EXPECT_EQ(result, way == Way::Escape ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(ImportProblemsDialog, IsResizableAndOpensCentredOverTheMainWindow) {
    ImportProblemsDialog form(Problems());
    ShowActive(form);
    // Growing the window by 100x60 must take effect. The width check then also needs the window to
    // have opened at least at kMinimumWidth.
    form.resize(form.width() + 100, form.height() + 60);
    EXPECT_GE(form.width(), ImportProblemsDialog::kMinimumWidth + 100);
    // The factory hands the owner on as the parent, so the window opens over it. The owner is null
    // when only the size is being measured.
    ExpectCentredOverOwnerAndKeptOnScreen(
        [](QWidget* owner) { return std::make_unique<ImportProblemsDialog>(Problems(), owner); });
}

TEST(ImportProblemsDialog, ScreenReadersFindTheListByNameAndHearTheCount) {
    ImportProblemsDialog form(Problems());
    ShowActive(form);
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(Find<QTreeWidget>(form, "ImportProblemList"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->text(QAccessible::Name).isEmpty());
    // The accessible description repeats the summary label word for word, so a screen reader on
    // the list hears the refused-line count.
    EXPECT_EQ(list->text(QAccessible::Description).toStdString(), SummaryOf(form));
}

}  // namespace
