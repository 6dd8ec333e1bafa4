// The tree and the lists as a screen reader meets them: named, their nodes and
// cells readable through Qt's accessibility interfaces, and reachable by Tab.

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QHeaderView>

#include "WindowFixture.h"

namespace {

using AccessibilityTest = MainWindowFixture;

// Collects the Name text of the interface's direct accessible children, skipping any null child.
QStringList ChildNames(QAccessibleInterface* parent) {
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i)) names << child->text(QAccessible::Name);
    return names;
}

TEST_F(AccessibilityTest, TreeIsNamedAndReadsItsNodes) {
    Load(OneChannelOneUser());
    // The first top node is expanded so its children are shown and reported as accessible items
    // too.
    Tree()->expand(Node(Tree(), 0));
    // The view lays out its rows once events run, as they have before a reader asks.
    QCoreApplication::processEvents();

    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(Tree());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::Tree);
    EXPECT_FALSE(tree->text(QAccessible::Name).isEmpty());
    // The names must include the repeater, channel, user and slot labels loaded from
    // OneChannelOneUser.
    const QStringList names = ChildNames(tree);
    for (const char* node : {"KVR-A1", "CHAN01", "CHAN16", "ALICE", "USER01"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(node))) << node;
}

TEST_F(AccessibilityTest, ListsAreNamedAndReadCellByCell) {
    Load(OneChannelOneUser());
    struct Case {
        const char* list;
        std::function<void()> show;
    };
    // The channel list shows as loaded, and the user list shows once the first channel node is
    // current.
    const Case cases[] = {
        {"ChannelList", [] {}},
        {"UserList", [this] { Tree()->setCurrentIndex(Node(Tree(), 0)); }},
    };
    QStringList listNames;
    for (const Case& c : cases) {
        c.show();
        QCoreApplication::processEvents();  // the rows are laid out before a reader asks
        auto* list = Find<QTreeView>(c.list);
        ASSERT_FALSE(list->isHidden()) << c.list;
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(view, nullptr) << c.list;
        listNames << view->text(QAccessible::Name);
        QAccessibleTableInterface* table = view->tableInterface();
        ASSERT_NE(table, nullptr) << c.list;
        const int columns = list->model()->columnCount(list->rootIndex());
        ASSERT_EQ(table->columnCount(), columns) << c.list;
        // The table interface must report as many columns as the model and as many rows as the
        // list shows. Each column's description must match the model's header, and each cell's
        // name must match the text the list shows there.
        ASSERT_EQ(table->rowCount(), RowCount(list)) << c.list;
        for (int column = 0; column < columns; ++column)
            EXPECT_EQ(table->columnDescription(column),
                      list->model()->headerData(column, Qt::Horizontal).toString())
                << c.list;
        for (int row = 0; row < RowCount(list); ++row) {
            for (int column = 0; column < columns; ++column) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                ASSERT_NE(cell, nullptr) << c.list << " " << row << "," << column;
                EXPECT_EQ(cell->text(QAccessible::Name), Text(Row(list, row), column))
                    << c.list << " " << row << "," << column;
            }
        }
    }
    // Each list must have a name, and the two names must differ, so a reader can tell the lists
    // apart.
    EXPECT_FALSE(listNames.contains(QString())) << listNames.join('|').toStdString();
    EXPECT_NE(listNames.first(), listNames.last());
}

TEST_F(AccessibilityTest, TabMovesBetweenTheTreeAndTheShownList) {
    Load(OneChannelOneUser());
    // The window has to be active before the tree can hold the focus that Tab moves.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case {
        const char* shown;
        std::function<void()> select;
    };
    const Case cases[] = {
        {"ChannelList", [this] { Tree()->setCurrentIndex(Node(Tree())); }},
        {"UserList", [this] { Tree()->setCurrentIndex(Node(Tree(), 0)); }},
    };
    for (const Case& c : cases) {
        c.select();
        Tree()->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), Tree()) << c.shown;
        // Tab goes from the tree to whichever list is shown and round to the tree again, and
        // Backtab goes back to the list.
        QTest::keyClick(Tree(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Find<QTreeView>(c.shown)) << c.shown;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Tree()) << c.shown << ", and round again";
        QTest::keyClick(Tree(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), Find<QTreeView>(c.shown)) << c.shown;
    }
}

}  // namespace
