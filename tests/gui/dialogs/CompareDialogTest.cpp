// The compare window: the tree holds only the places that differ, captioned as
// the main tree captions them, the table beside it the differing fields of the
// chosen place, and it closes with Close or Escape.

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "OwnedWindowPlacement.h"
#include "SampleRecords.h"
#include "gui/CompareDialog.h"
#include "model/ConfigurationDiff.h"

namespace {

using kvr::ChannelField;
using kvr::UserField;

using kvrtest::ChannelInUse;
using kvrtest::CtcssUser;

// This side: KVR-A1; channel 0 "LOCAL" (padded as a decoded name is) with SYSOP and
// ALICE; channel 2 "LINK"; channel 7 "CAFÉ" (Latin-1); channel 9 named with spaces only.
kvr::RepeaterSystem ThisSystem() {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-A1");
    kvr::RepeaterChannel local = ChannelInUse(0, "LOCAL          ");
    local.SetUser(0, CtcssUser(0, "SYSOP"));
    local.SetUser(1, CtcssUser(1, "ALICE   "));
    system.SetChannel(0, local);
    system.SetChannel(2, ChannelInUse(2, "LINK"));
    system.SetChannel(7, ChannelInUse(7, "CAF\xc9"));
    system.SetChannel(9, ChannelInUse(9, "   "));
    return system;
}

// The other side: another model; LOCAL's power changed, ALICE's hold time
// changed and BOB added in slot 2; LINK and the unnamed channel empty; "FAR" in
// channel 5; CAFÉ's Morse rate changed.
kvr::RepeaterSystem OtherSystem() {
    kvr::RepeaterSystem system = ThisSystem();
    system.SetField(kvr::SystemField::Model, "KVR-B0");
    kvr::RepeaterChannel& local = system.MutableChannel(0);
    local.SetField(ChannelField::TxPower, "25");
    local.MutableUser(1).SetField(UserField::TxHoldTime, "300");
    local.SetUser(2, CtcssUser(2, "BOB"));
    system.MutableChannel(2).Reset(2);
    system.MutableChannel(9).Reset(9);
    system.SetChannel(5, ChannelInUse(5, "FAR"));
    system.MutableChannel(7).SetField(ChannelField::MorseRate, "25");
    return system;
}

kvr::ComparisonReport Report(const std::string& otherName = "other.rpt") {
    kvr::ComparisonReport report{otherName, ThisSystem(), OtherSystem(), {}};
    report.differences = kvr::CompareConfigurations(report.thisSystem, report.otherSystem);
    return report;
}

QTreeWidget* TreeOf(const QWidget& form) {
    return Find<QTreeWidget>(form, "CompareTreeView");
}
QTreeWidget* TableOf(const QWidget& form) {
    return Find<QTreeWidget>(form, "CompareFieldTable");
}

// The tree's captions top to bottom, a slot indented under its channel.
std::vector<std::string> Captions(const QTreeWidget& tree) {
    std::vector<std::string> captions;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* channel = tree.topLevelItem(i);
        captions.push_back(channel->text(0).toStdString());
        for (int k = 0; k < channel->childCount(); ++k)
            captions.push_back("  " + channel->child(k)->text(0).toStdString());
    }
    return captions;
}

// The table's rows as "field | this | other".
std::vector<std::string> Rows(const QTreeWidget& table) {
    std::vector<std::string> rows;
    for (int i = 0; i < table.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = table.topLevelItem(i);
        rows.push_back((row->text(0) + " | " + row->text(1) + " | " + row->text(2)).toStdString());
    }
    return rows;
}

// The report's differences at one place, as the table should list them.
std::vector<std::string> RowsAt(const kvr::ComparisonReport& report, int channel, int slot) {
    std::vector<std::string> rows;
    for (const kvr::ConfigurationDifference& d : report.differences) {
        if (d.channel == channel && d.slot == slot)
            rows.push_back(
                QString::fromLatin1((d.field + " | " + d.valueA + " | " + d.valueB).c_str())
                    .toStdString());
    }
    return rows;
}

QTreeWidgetItem* NodeCaptioned(const QTreeWidget& tree, const QString& caption) {
    const QList<QTreeWidgetItem*> found =
        tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << caption.toStdString();
    return found.isEmpty() ? nullptr : found.front();
}

void ClickNode(QTreeWidget& tree, QTreeWidgetItem& node) {
    tree.scrollToItem(&node);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree.visualItemRect(&node).center());
}

constexpr int kNone = kvr::ConfigurationDifference::kNone;

TEST(CompareDialogTree, HoldsOnlyThePlacesThatDifferCaptionedAsTheMainTreeDoes) {
    CompareDialog form(Report());
    // A slot or channel empty on this side takes its caption from the other side
    // (BOB, FAR); a name is shown without its padding and decoded as Latin-1; a
    // channel without a name is called by its number.
    EXPECT_EQ(Captions(*TreeOf(form)),
              (std::vector<std::string>{"System", "LOCAL", "  01 ALICE", "  02 BOB", "LINK", "FAR",
                                        "CAF\xc3\x89", "Channel 10"}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Compare with other.rpt"));
}

TEST(CompareDialogTree, OpensOnTheFirstNodeWithItsRows) {
    CompareDialog form(Report());
    ShowActive(form);
    QTreeWidget* tree = TreeOf(form);
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("System"));
    EXPECT_TRUE(tree->currentItem()->isSelected());
    EXPECT_EQ(Rows(*TableOf(form)), (std::vector<std::string>{"Model | KVR-A1 | KVR-B1"}));
}

// A channel whose only differences are in its slots has no rows of its own:
// the window opens on its first slot that has some.
TEST(CompareDialogTree, OpensOnTheFirstPlaceWithFieldsToShow) {
    kvr::RepeaterSystem other = ThisSystem();
    other.MutableChannel(0).MutableUser(1).SetField(UserField::TxHoldTime, "300");
    kvr::ComparisonReport report{"other.rpt", ThisSystem(), other, {}};
    report.differences = kvr::CompareConfigurations(report.thisSystem, report.otherSystem);
    CompareDialog form(report);
    ShowActive(form);
    ASSERT_NE(TreeOf(form)->currentItem(), nullptr);
    EXPECT_EQ(TreeOf(form)->currentItem()->text(0), QStringLiteral("01 ALICE"));
    EXPECT_EQ(Rows(*TableOf(form)), (std::vector<std::string>{"Tx HT | 250 | 300"}));
}

// Ctrl+C in the table puts its chosen rows on the clipboard, a line each with
// the columns parted by tabs, as a spreadsheet takes them.
TEST(CompareDialogTable, CopyPutsTheChosenRowsOnTheClipboard) {
    CompareDialog form(Report());
    ShowActive(form);
    QTreeWidget* tree = TreeOf(form);
    QTreeWidgetItem* bob = NodeCaptioned(*tree, QStringLiteral("02 BOB"));
    ASSERT_NE(bob, nullptr);
    ClickNode(*tree, *bob);
    QTreeWidget* table = TableOf(form);
    ASSERT_GE(table->topLevelItemCount(), 2);
    QGuiApplication::clipboard()->clear();
    table->setFocus();
    table->topLevelItem(0)->setSelected(true);
    table->topLevelItem(1)->setSelected(true);
    QTest::keySequence(table, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "User ID\tUSER02\tBOB\nActive\t\tYES\n");
}

TEST(CompareDialogTable, ClickingANodeShowsThatPlacesDifferencesInOrder) {
    const kvr::ComparisonReport report = Report();
    struct Case {
        const char* caption;
        int channel;
        int slot;
        std::vector<std::string> leadingRows;  // the first rows, spelled out
    };
    const std::vector<Case> cases = {
        {"LOCAL", 0, kNone, {"Power | 50 | 25"}},
        {"01 ALICE", 0, 1, {"Tx HT | 250 | 300"}},
        {"02 BOB", 0, 2, {"User ID | USER02 | BOB", "Active |  | YES"}},
        {"LINK", 2, kNone, {"Name | LINK | CHAN03", "Rx (Mhz) | 446.000000 | "}},
        {"FAR", 5, kNone, {"Name | CHAN06 | FAR", "Rx (Mhz) |  | 446.000000"}},
        {"CAF\xc3\x89", 7, kNone, {"Morse | 20 | 25"}},
        {"System", kNone, kNone, {"Model | KVR-A1 | KVR-B1"}},
    };
    CompareDialog form(report);
    ShowActive(form);
    QTreeWidget* tree = TreeOf(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QTreeWidgetItem* node = NodeCaptioned(*tree, QString::fromUtf8(c.caption));
        ASSERT_NE(node, nullptr);
        ClickNode(*tree, *node);
        EXPECT_EQ(tree->currentItem(), node);
        const std::vector<std::string> rows = Rows(*TableOf(form));
        EXPECT_EQ(rows, RowsAt(report, c.channel, c.slot));
        std::vector<std::string> leading = rows;
        leading.resize(std::min(rows.size(), c.leadingRows.size()));
        EXPECT_EQ(leading, c.leadingRows);
    }
}

TEST(CompareDialogTable, TheArrowKeysWalkTheTreeAndTheRowsFollow) {
    CompareDialog form(Report());
    ShowActive(form);
    QTreeWidget* tree = TreeOf(form);
    tree->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(Rows(*TableOf(form)), (std::vector<std::string>{"Power | 50 | 25"}));
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(Rows(*TableOf(form)), (std::vector<std::string>{"Tx HT | 250 | 300"}));
}

TEST(CompareDialogTable, TheThirdColumnIsNamedAfterTheOtherConfiguration) {
    struct Case {
        std::string otherName;
        std::string shown;  // UTF-8
    };
    const std::vector<Case> cases = {
        {"Repeater", "Repeater"},
        {"other.rpt", "other.rpt"},
        // A file name in UTF-8, as the main window hands file names over.
        {"R\xc3\xa9p\xc3\xa9teur.rpt", "R\xc3\xa9p\xc3\xa9teur.rpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherName);
        CompareDialog form(Report(c.otherName));
        const QTreeWidgetItem* header = TableOf(form)->headerItem();
        ASSERT_EQ(TableOf(form)->columnCount(), 3);
        EXPECT_EQ(header->text(0).toStdString(), "Field");
        EXPECT_EQ(header->text(1).toStdString(), "This configuration");
        EXPECT_EQ(header->text(2).toStdString(), c.shown);
        EXPECT_EQ(form.windowTitle().toStdString(), "Compare with " + c.shown);
    }
}

TEST(CompareDialogWindow, CloseAndEscapeCloseIt) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Close");
        CompareDialog form(Report());
        const int result = RunModal(form, [&] {
            if (escape)
                QTest::keyClick(TreeOf(form), Qt::Key_Escape);
            else
                QTest::mouseClick(Find<QPushButton>(form, "CloseButton"), Qt::LeftButton);
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(CompareDialogWindow, NoDifferencesShowAnEmptyTreeAndTable) {
    const kvr::RepeaterSystem same = ThisSystem();
    CompareDialog form(kvr::ComparisonReport{"Repeater", same, same, {}});
    ShowActive(form);
    QTreeWidget* tree = TreeOf(form);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(TableOf(form)->topLevelItemCount(), 0);
    tree->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(TableOf(form)->topLevelItemCount(), 0);
}

TEST(CompareDialogWindow, KeepsNothingOfTheReportItWasMadeFrom) {
    auto report = std::make_unique<kvr::ComparisonReport>(Report());
    CompareDialog form(*report);
    const std::vector<std::string> bobRows = RowsAt(*report, 0, 2);
    report.reset();
    ShowActive(form);
    QTreeWidget* tree = TreeOf(form);
    QTreeWidgetItem* bob = NodeCaptioned(*tree, QStringLiteral("02 BOB"));
    ASSERT_NE(bob, nullptr);
    ClickNode(*tree, *bob);
    EXPECT_EQ(Rows(*TableOf(form)), bobRows);
}

TEST(CompareDialogWindow, IsResizableFromASensibleLeastSize) {
    CompareDialog form(Report());
    ShowActive(form);
    EXPECT_GE(form.width(), 640);
    EXPECT_GE(form.height(), 420);
    EXPECT_EQ(form.minimumSize(), QSize(640, 420));
    form.resize(700, 500);
    EXPECT_EQ(form.size(), QSize(700, 500));
}

TEST(CompareDialogWindow, OpensCentredOverTheMainWindow) {
    ExpectCentredOverOwnerAndKeptOnScreen(
        [](QWidget* owner) { return std::make_unique<CompareDialog>(Report(), owner); });
}

TEST(CompareDialogWindow, ScreenReadersFindTheTreeAndTableByName) {
    CompareDialog form(Report());
    ShowActive(form);
    for (QWidget* view :
         {static_cast<QWidget*>(TreeOf(form)), static_cast<QWidget*>(TableOf(form))}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << view->objectName().toStdString();
    }
}

}  // namespace
