// One action per command: the menu item, the tool button and the shortcut are
// the same QAction, so they are enabled together and do the same thing.

#include <QMenuBar>
#include <QSignalSpy>
#include <cstring>
#include <map>

#include "WindowFixture.h"
#include "app/CommandTable.h"

namespace {

using CommandActionsTest = MainWindowFixture;

// Every action the menu bar's menus hold, by object name.
QMap<QString, QAction*> MenuActions(QMainWindow& window) {
    // QMap::insert replaces an entry with the same object name, so two items sharing a name count
    // once, which the size check in the first test then notices.
    QMap<QString, QAction*> items;
    // Each top-level action of the menu bar is taken to carry a menu, since its menu() is used
    // without a null check.
    for (QAction* menu : window.menuBar()->actions())
        for (QAction* item : menu->menu()->actions())
            // Open Recent is a list of files, not a command.
            if (!item->isSeparator() && item->menu() == nullptr)
                items.insert(item->objectName(), item);
    return items;
}

// For each command this checks three things: the menu item exists, its tool button uses that same
// QAction as default action, and SetCommandEnabled switches both.
TEST_F(CommandActionsTest, MenuItemAndToolButtonAreOneActionEnabledInOnePlace) {
    struct Case {
        kvr::Command command;
        const char* menuItem;
        const char* toolButton;  // nullptr: the command has none
    };
    // One row per menu command; the size check below compares the menu's item count with this
    // table, so every new menu command needs a row here.
    const Case cases[] = {
        {kvr::Command::New, "NewAction", "NewButton"},
        {kvr::Command::Open, "OpenAction", "OpenButton"},
        {kvr::Command::Save, "SaveAction", "SaveButton"},
        {kvr::Command::SaveAs, "SaveAsAction", nullptr},
        {kvr::Command::Exit, "ExitAction", nullptr},
        {kvr::Command::Read, "ReadAction", "ReadButton"},
        {kvr::Command::Program, "ProgramAction", "ProgramButton"},
        {kvr::Command::RestoreBackup, "RestoreBackupAction", nullptr},
        {kvr::Command::ExportAsText, "ExportAsTextAction", "ExportAsTextButton"},
        {kvr::Command::ExportAsCsv, "ExportAsCsvAction", "ExportAsCsvButton"},
        {kvr::Command::About, "AboutAction", nullptr},
        {kvr::Command::Undo, "UndoAction", nullptr},
        {kvr::Command::Redo, "RedoAction", nullptr},
        {kvr::Command::Copy, "CopyAction", nullptr},
        {kvr::Command::Paste, "PasteAction", nullptr},
        {kvr::Command::ImportCsv, "ImportCsvAction", nullptr},
        {kvr::Command::CompareWithFile, "CompareWithFileAction", nullptr},
        {kvr::Command::CompareWithRepeater, "CompareWithRepeaterAction", nullptr},
        {kvr::Command::Print, "PrintAction", nullptr},
        {kvr::Command::PrintPreview, "PrintPreviewAction", nullptr},
        {kvr::Command::ExportPdf, "ExportPdfAction", nullptr},
        {kvr::Command::History, "HistoryAction", nullptr},
        {kvr::Command::UserGuide, "UserGuideAction", nullptr},
        {kvr::Command::SaveDiagnostics, "SaveDiagnosticsAction", nullptr},
    };
    const QMap<QString, QAction*> items = MenuActions(window);
    EXPECT_EQ(items.size(), static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        QAction* item = items.value(QString::fromLatin1(c.menuItem));
        ASSERT_NE(item, nullptr) << c.menuItem;
        // A null toolButton means the command has no button, so no lookup is made; the button
        // checks below run only when a button is found.
        QToolButton* button = c.toolButton != nullptr ? Find<QToolButton>(c.toolButton) : nullptr;
        if (button != nullptr) {
            EXPECT_EQ(button->defaultAction(), item) << c.toolButton;
        }
        // Starting with false means the first check cannot pass on the item's initial state; the
        // false, true, false steps show the switch works both ways.
        for (const bool enabled : {false, true, false}) {
            window.SetCommandEnabled(c.command, enabled);
            EXPECT_EQ(item->isEnabled(), enabled) << c.menuItem;
            if (button != nullptr) {
                EXPECT_EQ(button->isEnabled(), enabled) << c.toolButton;
            }
        }
        // Each command is left enabled before the next case runs.
        window.SetCommandEnabled(c.command, true);
    }
}

// With nothing loaded, each listed command's shortcut and button must neither fire triggered nor
// open a modal dialog.
TEST_F(CommandActionsTest, ADisabledCommandIgnoresItsShortcutAndButton) {
    // Nothing loaded: Save and both exports are disabled.
    QApplication::setActiveWindow(&window);
    struct Case {
        const char* keys;
        const char* action;
        const char* button;  // nullptr: the command has none
    };
    // Each row names a command expected to be disabled in the fixture's starting state; the button
    // is clicked only where one exists.
    const Case cases[] = {
        {"Ctrl+S", "SaveAction", "SaveButton"},
        {"Ctrl+E", "ExportAsTextAction", "ExportAsTextButton"},
        {"Ctrl+Shift+E", "ExportAsCsvAction", "ExportAsCsvButton"},
        {"Ctrl+Shift+P", "ProgramAction", "ProgramButton"},
        {"Ctrl+Z", "UndoAction", nullptr},
        {"Ctrl+Y", "RedoAction", nullptr},
        {"Ctrl+C", "CopyAction", nullptr},
        {"Ctrl+V", "PasteAction", nullptr},
        {"Ctrl+P", "PrintAction", nullptr},
    };
    for (const Case& c : cases) {
        // A new spy per case, so one command's count never carries into the next.
        QSignalSpy triggered(Find<QAction>(c.action), &QAction::triggered);
        // The key sequence goes to the window, which was made active above so that its shortcuts
        // can be reached.
        QTest::keySequence(&window, QKeySequence(QString::fromLatin1(c.keys)));
        // The button's default action is the same QAction (first test), so a click that got
        // through would show up on the same spy.
        if (c.button != nullptr) QTest::mouseClick(Find<QToolButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(triggered.count(), 0) << c.action;
        // Beyond not firing, no dialog may be left open; an open modal would also block the cases
        // after it.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.action;
    }
}

// The menu bar and context menu, read item by item, must match CommandTable's rows grouped by menu
// and in table order. Each Command row's action must also carry the row's caption, shortcut,
// button and tooltip.
TEST_F(CommandActionsTest, EveryRowOfTheCommandTableIsOneActionInItsMenuInTableOrder) {
    // Each menu's items by object name, in order; a submenu by its menu's name.
    std::map<kvr::MenuName, QStringList> shown;
    const QList<QAction*> bar = window.menuBar()->actions();
    // bar[m] is paired with kMenuTitles[m] by index, so the bar must hold exactly one menu per
    // title, in the same order.
    ASSERT_EQ(bar.size(), static_cast<int>(std::size(kvr::kMenuTitles)));
    for (int m = 0; m < bar.size(); ++m) {
        EXPECT_EQ(bar[m]->text(), QString::fromLatin1(kvr::kMenuTitles[m].caption));
        for (QAction* item : bar[m]->menu()->actions()) {
            if (item->isSeparator()) continue;
            // A submenu such as Open Recent is recorded by its menu's object name, so it can match
            // a non-command row of the table.
            shown[kvr::kMenuTitles[m].menu]
                << (item->menu() != nullptr ? item->menu()->objectName() : item->objectName());
        }
    }
    // The context popup is compared under MenuName::Context, like any other menu.
    for (QAction* item : Popup()->actions())
        if (!item->isSeparator()) shown[kvr::MenuName::Context] << item->objectName();

    std::map<kvr::MenuName, QStringList> table;
    // Every row is added to the expected lists, but only Command rows are checked as actions.
    for (const kvr::CommandRow& row : kvr::CommandTable()) {
        table[row.menu] << QString::fromLatin1(row.name);
        if (row.kind != kvr::RowKind::Command) continue;
        QAction* action = Find<QAction>(row.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(row.caption)) << row.name;
        // Rows with an empty shortcut or the text "Delete" get no shortcut comparison here.
        if (*row.shortcut != '\0' && std::strcmp(row.shortcut, "Delete") != 0) {
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut)))
                << row.name;
        }
        // A row with a button must have a tool button that shares the action, and the action's
        // tooltip must be the row's hint.
        if (row.button.name != nullptr) {
            QToolButton* button = Find<QToolButton>(row.button.name);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->defaultAction(), action) << row.button.name;
            EXPECT_EQ(action->toolTip(), QString::fromLatin1(row.button.hint)) << row.name;
        }
    }
    // std::map equality compares both the set of menus and each menu's list in order, so a
    // missing, extra or moved item fails.
    EXPECT_EQ(shown, table);
}

}  // namespace
