// The main window's own behaviour: its start-up state, which context menu items
// each place offers, F2 in the tree, and the About box.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "ModalScript.h"
#include "TempDir.h"
#include "WindowFixture.h"
#include "app/MainWindowState.h"
#include "gui/AboutDialog.h"
#include "gui/ApplicationShell.h"
#include "gui/ProgrammingDialog.h"
#include "image/ImageCodec.h"

namespace {

// Actions that need a document: each is disabled while nothing is loaded.
const char* const kDocumentControls[] = {
    "SaveAction",
    "SaveAsAction",
    "ProgramAction",
    "ExportAsTextAction",
    "ExportAsCsvAction",
    "UndoAction",
    "RedoAction",
    "CopyAction",
    "PasteAction",
    "ImportCsvAction",
    "CompareWithFileAction",
    "CompareWithRepeaterAction",
    "PrintAction",
    "PrintPreviewAction",
    "ExportPdfAction",
};
// Tool buttons that need a document, disabled along with their actions.
const char* const kDocumentButtons[] = {
    "SaveButton",
    "ProgramButton",
    "ExportAsTextButton",
    "ExportAsCsvButton",
};
// Actions that work with no document and stay enabled from start-up.
const char* const kAlwaysControls[] = {"NewAction", "OpenAction", "ReadAction", "ExitAction",
                                       "AboutAction"};

using MainWindowTest = MainWindowFixture;

// The title the desktop shows for `widget`: its platform window's title, with the
// application's display name after it where one is set, as Qt's Linux platforms
// format it (the offscreen platform keeps the bare title).
QString ShownTitle(QWidget& widget) {
    // Before the widget is shown it may have no platform window; its own windowTitle is then used
    // instead.
    QWindow* handle = widget.windowHandle();
    QString title = handle != nullptr ? handle->title() : widget.windowTitle();
    const QString displayName = QGuiApplication::applicationDisplayName();
    // The display name is added only when it differs from the application name and the title does
    // not already end with it. For example, with display name "D" and application name "A", "New
    // System" reads "New System — D", while "New System — D" stays as it is.
    if (displayName != QCoreApplication::applicationName() && !title.endsWith(displayName))
        title += QStringLiteral(" \u2014 ") + displayName;
    return title;
}

TEST_F(MainWindowTest, StartsEmptyWithTheDesignCaptionAndOnlyTheAlwaysCommandsEnabled) {
    // A new window carries the fixed design caption, not "Untitled", until a document is loaded.
    EXPECT_EQ(window.windowTitle(), "KVR Repeater Rodedudeve Ver 3.1");
    EXPECT_EQ(Tree()->model()->rowCount(), 0);
    // With no document, the channel list model has no columns at all, not just no rows.
    EXPECT_EQ(Channels()->model()->columnCount(Channels()->rootIndex()), 0);
    EXPECT_TRUE(Users()->isHidden());
    for (const char* name : kDocumentControls)
        EXPECT_FALSE(Find<QAction>(name)->isEnabled()) << name;
    for (const char* name : kDocumentButtons)
        EXPECT_FALSE(Find<QToolButton>(name)->isEnabled()) << name;
    for (const char* name : kAlwaysControls) EXPECT_TRUE(Find<QAction>(name)->isEnabled()) << name;
    EXPECT_TRUE(Find<QToolButton>("NewButton")->isEnabled());
    EXPECT_TRUE(Find<QToolButton>("ReadButton")->isEnabled());
    // The tool tip is checked as text, so the button shows the menu's caption without the
    // mnemonic.
    EXPECT_EQ(Find<QToolButton>("ExportAsCsvButton")->toolTip(), "Export as CSV");

    // Nothing unsaved: closing asks nothing.
    EXPECT_TRUE(window.close());
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsInOrder) {
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions()) menus << menu->text();
    // The bar's order and mnemonics; Export keeps "x" here, and File's Exit also uses "x" inside
    // its own menu, which is allowed because mnemonics only need to be unique within one menu.
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Repeater", "E&xport", "&Help"}));
    QStringList file;
    // Separators are recorded as "-", so a misplaced or missing separator changes the list.
    for (QAction* item : window.menuBar()->actions().first()->menu()->actions())
        file << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(file, QStringList({"&New", "&Open...", "Open &Recent", "&Save", "Save &As...", "-",
                                 "&Import CSV...", "Co&mpare with File...", "-", "&Print...",
                                 "Print Pre&view...", "Export as P&DF...", "-", "E&xit"}));
    QStringList edit;
    for (QAction* item : window.menuBar()->actions().at(1)->menu()->actions())
        edit << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(edit, QStringList({"&Undo", "&Redo", "-", "&Copy", "&Paste"}));
    EXPECT_EQ(Find<QAction>("SaveAsAction")->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+S")));
}

// The letter after "&" in a caption, lower case; 0 when it has none.
QChar MnemonicOf(const QString& caption) {
    // The loop stops one character early, so a trailing "&" with no letter after it counts as
    // none. "Save &As..." gives 'a'; "&&" skips both characters and the search goes on.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toLower();
        ++i;  // "&&" is an ampersand shown as itself
    }
    return QChar();
}

// Alt and a letter reach exactly one menu of the bar and, in an open menu, one item.
TEST_F(MainWindowTest, EveryMenuAndMenuItemHasAMnemonicOfItsOwn) {
    // Maps each letter to the caption that took it. A missing mnemonic fails and is then skipped,
    // so it is not also reported as a clash; a second caption with the same letter names both
    // captions.
    auto expectOwnMnemonics = [](const QString& where, const QList<QAction*>& actions) {
        QMap<QChar, QString> taken;
        for (const QAction* action : actions) {
            if (action->isSeparator()) continue;
            const QChar letter = MnemonicOf(action->text());
            EXPECT_FALSE(letter.isNull())
                << where.toStdString() << ": " << action->text().toStdString() << " has none";
            if (letter.isNull()) continue;
            EXPECT_FALSE(taken.contains(letter))
                << where.toStdString() << ": " << action->text().toStdString() << " and "
                << taken.value(letter).toStdString() << " share Alt+"
                << QString(letter).toStdString();
            taken.insert(letter, action->text());
        }
    };
    expectOwnMnemonics(QStringLiteral("menu bar"), window.menuBar()->actions());
    for (QAction* menu : window.menuBar()->actions())
        expectOwnMnemonics(menu->text(), menu->menu()->actions());
    // The context menu is checked as one menu over all its items, since they can all be in it at
    // once.
    expectOwnMnemonics(QStringLiteral("context menu"), Popup()->actions());
}

// The status bar names the model, counts what is in use and says "Modified"
// while the document differs from its file; the caption stays as it was.
TEST_F(MainWindowTest, StatusBarShowsTheModelWhatIsInUseAndModified) {
    auto shown = [this] {
        return QStringList{Find<QLabel>("ModelStatus")->text(), Find<QLabel>("InUseStatus")->text(),
                           Find<QLabel>("ModifiedStatus")->text()};
    };
    // With no document, all three labels are empty.
    EXPECT_EQ(shown(), QStringList({"", "", ""}));
    Load(OneChannelOneUser());
    EXPECT_EQ(shown(), QStringList({"KVR-A1", "1 channel, 1 user", ""}));
    const QString caption = window.windowTitle();

    Tree()->setCurrentIndex(Node(Tree(), 0));
    ModalScript script;
    // Answers Yes to the delete question, so the channel really goes.
    script.On<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    Find<QAction>("ContextMenuDeleteChannel")->trigger();
    // Deleting the only channel takes its user with it, hence "0 channels, 0 users"; the document
    // now differs from its source, so "Modified" shows.
    EXPECT_EQ(shown(), QStringList({"KVR-A1", "0 channels, 0 users", "Modified"}));
    EXPECT_EQ(window.windowTitle(), caption);
    EXPECT_TRUE(Find<QStatusBar>("StatusBar")->isVisible());
}

// Drops the files at `paths` on the window, as a file manager does.
void DropFiles(QWidget& window, const QStringList& paths) {
    // The MIME data lives on this frame; both events only point to it, and they are handled
    // synchronously by sendEvent.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at(window.width() / 2, window.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // A drop is only sent after the enter event is accepted, as a real drag does; a refused enter
    // fails here.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // The short wait lets any work the drop queued finish before the test reads the state.
    QTest::qWait(50);
}

TEST_F(MainWindowTest, ARepeaterFileDroppedOpensAndAnotherFileIsRefused) {
    kvrtest::TempDir dir;
    kvr::RepeaterImage image{};
    kvr::EncodeImage(OneChannelOneUser(), image);
    const std::filesystem::path site = dir / "site.rpt";
    kvrtest::WriteWholeFile(site, std::string(image.begin(), image.end()));
    DropFiles(window, {QString::fromStdString(site.string())});
    EXPECT_EQ(window.Controller().State().FileName, site.string());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KVR Repeater Rodedudeve - site.rpt"));
    ASSERT_EQ(Tree()->model()->rowCount(), 1);

    ModalScript script;
    script.Answer(QMessageBox::Ok);
    kvrtest::WriteWholeFile(dir / "photo.png", "png");
    DropFiles(window, {QString::fromStdString((dir / "photo.png").string())});
    // A file that is not a repeater file gives exactly one message box, and the document opened
    // before stays loaded.
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_NE(script.Boxes()[0].find("'photo.png' is neither a repeater file"), std::string::npos);
    EXPECT_EQ(window.Controller().State().FileName, site.string());
}

// File > Open Recent lists the file opened with its folder, and the next
// start of the program shows the same list.
TEST_F(MainWindowTest, OpenRecentListsTheFilesOpenedAcrossStarts) {
    // The list is emptied first, so the file opened here is entry 1.
    window.Controller().ClearRecentFiles();
    kvrtest::TempDir dir;
    kvr::RepeaterImage image{};
    kvr::EncodeImage(OneChannelOneUser(), image);
    const std::filesystem::path site = dir / "site.rpt";
    kvrtest::WriteWholeFile(site, std::string(image.begin(), image.end()));
    window.Controller().OpenFile(site.string());

    // Each entry reads "&<n> " (its number, also its mnemonic), the file name, an em dash, and the
    // folder in the platform's separators.
    const QString expected = QStringLiteral("&1 site.rpt \u2014 ") +
                             QDir::toNativeSeparators(QString::fromStdString(dir.Path().string()));
    auto* recent = Find<QMenu>("OpenRecentMenu");
    ASSERT_FALSE(recent->actions().isEmpty());
    EXPECT_EQ(recent->actions().first()->text(), expected);
    {
        // A second window builds its menu from what the first one remembered, without the file
        // being opened again.
        MainWindow next;
        auto* listed = next.findChild<QMenu*>(QStringLiteral("OpenRecentMenu"));
        ASSERT_FALSE(listed->actions().isEmpty());
        EXPECT_EQ(listed->actions().first()->text(), expected);
        // Chosen from the menu, the entry opens its file (and the menu, rebuilt
        // with it, loses the entry that was chosen).
        listed->actions().first()->trigger();
        QTest::qWait(20);
        EXPECT_EQ(next.Controller().State().FileName, site.string());
    }
    Find<QAction>("ClearRecentFiles")->trigger();
    QTest::qWait(20);
    // After Clear List, only the separator and the Clear List item remain.
    EXPECT_EQ(recent->actions().size(), 2);  // the separator and Clear List
}

TEST_F(MainWindowTest, ContextMenuOffersTheItemsOfThePlaceClicked) {
    // An empty clipboard keeps Paste disabled, so no case lists it.
    QGuiApplication::clipboard()->clear();  // nothing to paste
    Load(OneChannelOneUser());
    const QModelIndex root = Node(Tree());
    ASSERT_TRUE(root.isValid());
    // The system node always has 16 channel children, in use or not; only channel 0 holds data in
    // this document.
    ASSERT_EQ(ChildCount(root), 16);
    Tree()->expand(Node(Tree(), 0));

    struct Case {
        const char* place;
        std::function<void()> click;
        QStringList enabled;
    };
    const Case cases[] = {
        {"system node", [&] { RightClick(Tree(), root); }, {"ContextMenuEditSystem"}},
        {"channel in use",
         [&] { RightClick(Tree(), Node(Tree(), 0)); },
         {"ContextMenuEditChannel", "ContextMenuDeleteChannel", "ContextMenuResetChannelAirtime",
          "ContextMenuCopy"}},
        {"empty channel", [&] { RightClick(Tree(), Node(Tree(), 1)); }, {"ContextMenuNewChannel"}},
        {"occupied slot",
         [&] { RightClick(Tree(), Node(Tree(), 0, 0)); },
         {"ContextMenuEditUser", "ContextMenuDeleteUser", "ContextMenuCopy"}},
        {"empty slot", [&] { RightClick(Tree(), Node(Tree(), 0, 5)); }, {"ContextMenuNewUser"}},
        {"channel list row in use",
         [&] {
             // Selecting the system node makes the channel list show every channel; row 3 in the
             // next case is one of the empty ones.
             Tree()->setCurrentIndex(root);
             RightClick(Channels(), Row(Channels(), 0));
         },
         {"ContextMenuEditChannel", "ContextMenuDeleteChannel", "ContextMenuCopy"}},
        {"channel list empty row",
         [&] { RightClick(Channels(), Row(Channels(), 3)); },
         {"ContextMenuNewChannel"}},
    };
    for (const Case& c : cases) {
        c.click();
        EXPECT_TRUE(Popup()->isVisible()) << c.place;
        EXPECT_EQ(EnabledPopupItems(), c.enabled) << c.place;
        Popup()->hide();
    }

    // The user list of the channel in use.
    Tree()->setCurrentIndex(Node(Tree(), 0));
    ASSERT_FALSE(Users()->isHidden());
    // Each channel has 24 user slots; only slot 0 is taken, so row 9 is empty.
    ASSERT_EQ(RowCount(Users()), 24);
    RightClick(Users(), Row(Users(), 0));
    EXPECT_EQ(EnabledPopupItems(),
              QStringList({"ContextMenuEditUser", "ContextMenuDeleteUser", "ContextMenuCopy"}));
    Popup()->hide();
    RightClick(Users(), Row(Users(), 9));
    EXPECT_EQ(EnabledPopupItems(), QStringList({"ContextMenuNewUser"}));
    Popup()->hide();
}

TEST_F(MainWindowTest, EmptyTreeOffersOnlyNewSystem) {
    // A click on no node, with no document loaded, offers only New System.
    RightClick(Tree(), QModelIndex());
    EXPECT_EQ(EnabledPopupItems(), QStringList({"ContextMenuNewSystem"}));
    Popup()->hide();
}

TEST_F(MainWindowTest, F2InTheTreeOpensTheMenuAtTheSelectedNode) {
    Load(OneChannelOneUser());
    Tree()->setFocus();
    const QModelIndex node = Node(Tree(), 2);
    Tree()->setCurrentIndex(node);
    // F2 opens the context menu of the current node, here an empty channel.
    QTest::keyClick(Tree(), Qt::Key_F2);
    ASSERT_TRUE(Popup()->isVisible());
    // Below the node; a menu that would start left of the screen is moved onto it.
    const QPoint below = Tree()->viewport()->mapToGlobal(Tree()->visualRect(node).bottomLeft());
    const QRect screen = Tree()->screen()->geometry();
    // The menu sits at the node's bottom-left corner, with x raised to the screen's left edge when
    // the corner lies left of the screen.
    EXPECT_EQ(Popup()->pos(), QPoint(std::max(below.x(), screen.left()), below.y()));
    EXPECT_EQ(EnabledPopupItems(), QStringList({"ContextMenuNewChannel"}));
    Popup()->hide();
}

// The keyboard's ways of asking for the context menu work alike in the tree
// and both lists: the menu opens below the selected row, prepared for it.
TEST_F(MainWindowTest, MenuKeysOpenTheMenuAtTheSelectedRowOfEveryView) {
    Load(OneChannelOneUser());
    const QModelIndex root = Node(Tree());
    struct View {
        const char* name;
        std::function<QTreeView*()> select;  // shows the view, selects a row, gives the view
        QStringList enabled;
    };
    const View views[] = {
        {"tree",
         [&] {
             Tree()->setCurrentIndex(Node(Tree(), 2));
             return Tree();
         },
         {"ContextMenuNewChannel"}},
        {"channel list",
         [&] {
             Tree()->setCurrentIndex(root);
             Channels()->setCurrentIndex(Row(Channels(), 0));
             return Channels();
         },
         {"ContextMenuEditChannel", "ContextMenuDeleteChannel", "ContextMenuCopy"}},
        {"user list",
         [&] {
             Tree()->setCurrentIndex(Node(Tree(), 0));
             Users()->setCurrentIndex(Row(Users(), 9));
             return Users();
         },
         {"ContextMenuNewUser"}},
    };
    // F2, Shift+F10 and the Menu key are the three keyboard ways to ask for the context menu.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F2, Qt::NoModifier},
                                                              {Qt::Key_F10, Qt::ShiftModifier},
                                                              {Qt::Key_Menu, Qt::NoModifier}};
    for (const View& view : views) {
        for (const auto& [key, modifiers] : keys) {
            // The row is selected again before every key, since showing and hiding the menu may
            // move the current row.
            QTreeView* list = view.select();
            list->setFocus();
            QTest::keyClick(list, key, modifiers);
            const std::string what = std::string(view.name) + " key " + std::to_string(key);
            ASSERT_TRUE(Popup()->isVisible()) << what;
            const QPoint below =
                list->viewport()->mapToGlobal(list->visualRect(list->currentIndex()).bottomLeft());
            // Only y is compared, because x may be moved onto the screen as in the F2 test.
            EXPECT_EQ(Popup()->pos().y(), below.y()) << what;
            EXPECT_EQ(EnabledPopupItems(), view.enabled) << what;
            Popup()->hide();
        }
    }
}

// Enter on a slot of the user list opens the user editor, typed as a keyboard types it.
TEST_F(MainWindowTest, EnterInTheUserListOpensTheUserEditor) {
    Load(OneChannelOneUser());
    Tree()->setCurrentIndex(Node(Tree(), 0));
    for (const int row : {0, 9}) {
        Users()->setCurrentIndex(Row(Users(), row));
        Users()->setFocus();
        QString opened;
        // A modal editor blocks keyClick until it closes, so a timer set beforehand runs inside
        // its loop, records its class and rejects it. If nothing modal opens, `opened` stays
        // empty.
        QTimer::singleShot(20, &window, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                static_cast<QDialog*>(modal)->reject();
            }
        });
        QTest::keyClick(Users(), Qt::Key_Return);
        // The 40 ms wait outlasts the 20 ms timer, so `opened` is final when checked.
        QTest::qWait(40);
        EXPECT_EQ(opened.toStdString(), "UserEditorDialog") << "row " << row;
    }
}

TEST_F(MainWindowTest, ShortcutsAndToolButtonsTriggerTheMenuItemsAction) {
    Load(OneChannelOneUser());
    struct Case {
        const char* keys;
        const char* action;
        const char* button;
        bool programmingWindow;  // else a file chooser
    };
    const Case cases[] = {
        {"Ctrl+R", "ReadAction", "ReadButton", true},
        {"Ctrl+Shift+P", "ProgramAction", "ProgramButton", true},
        {"Ctrl+E", "ExportAsTextAction", "ExportAsTextButton", false},
        {"Ctrl+Shift+E", "ExportAsCsvAction", "ExportAsCsvButton", false},
    };
    for (const Case& c : cases) {
        const QKeySequence keys(QString::fromLatin1(c.keys));
        QAction* action = Find<QAction>(c.action);
        EXPECT_EQ(action->shortcut(), keys) << c.action;
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"shortcut",
             [&] {
                 // Back from the last command's window: shortcuts reach the active window.
                 QApplication::setActiveWindow(&window);
                 QTest::keySequence(&window, keys);
             }},
            {"tool button", [&] { Find<QToolButton>(c.button)->click(); }},
        };
        for (const auto& [way, press] : ways) {
            // Counting triggered shows that both the shortcut and the button go through the same
            // action, exactly once.
            QSignalSpy triggered(action, &QAction::triggered);
            bool opened = false;
            ModalScript script;
            if (c.programmingWindow) {
                script.On<ProgrammingDialog>([&](ProgrammingDialog& form) {
                    opened = true;
                    form.findChild<QPushButton*>("CancelButton")->click();
                });
            } else {
                script.On<QFileDialog>([&](QFileDialog& dialog) {
                    opened = true;
                    dialog.reject();
                });
            }
            press();
            EXPECT_TRUE(opened) << c.keys << " by " << way;
            EXPECT_EQ(triggered.count(), 1) << c.action << " by " << way;
        }
    }
}

TEST_F(MainWindowTest, CharacterKeysOpenTheChannelEditorAndOnlyEnterTheUserEditor) {
    Load(OneChannelOneUser());
    Tree()->setCurrentIndex(Node(Tree()));
    Channels()->setCurrentIndex(Row(Channels(), 0));

    struct Case {
        const char* list;
        Qt::Key key;
        const char* text;   // what the platform types with it
        const char* opens;  // the modal window's class, "" for none
    };
    const Case cases[] = {
        {"ChannelList", Qt::Key_E, "e", "ChannelEditorDialog"},
        {"ChannelList", Qt::Key_Return, "\r", "ChannelEditorDialog"},
        {"ChannelList", Qt::Key_Escape, "\x1b", "ChannelEditorDialog"},
        {"ChannelList", Qt::Key_Tab, "\t", ""},
        {"ChannelList", Qt::Key_Backtab, "\t", ""},
        {"ChannelList", Qt::Key_Delete, "\x7f", "QMessageBox"},  // the delete question
        {"UserList", Qt::Key_Return, "\r", "UserEditorDialog"},
        {"UserList", Qt::Key_Enter, "\r", "UserEditorDialog"},
        {"UserList", Qt::Key_E, "e", ""},
    };
    for (const Case& c : cases) {
        auto* list = Find<QTreeView>(c.list);
        // The user list is hidden until a channel is selected; once selected, it stays shown for
        // the remaining user-list cases.
        if (list == Users() && Users()->isHidden()) {
            Tree()->setCurrentIndex(Node(Tree(), 0));
            Users()->setCurrentIndex(Row(Users(), 0));
        }
        ASSERT_FALSE(list->isHidden()) << c.list;
        QString opened;
        QTimer::singleShot(20, &window, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                static_cast<QDialog*>(modal)->reject();
            }
        });
        list->setFocus();
        // A hand-made key event carries the exact text the platform types with the key, which the
        // lists act on; Tab and Backtab carry "\t" and must open nothing.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        QApplication::sendEvent(list, &press);
        QTest::qWait(40);
        EXPECT_EQ(opened.toStdString(), c.opens) << c.list << " key " << c.key;
    }
}

TEST_F(MainWindowTest, TitlesReadExactlyTheCaptionTheProgramSets) {
    // Start-up gives the application its title, as kvrprog does.
    QApplication& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
    // The shell sets the application's titles as the real program does, so ShownTitle sees the
    // same display name a user would.
    QtApplicationShell shell(app, QString());
    shell.SetApplicationTitle(kvr::Titles::ApplicationTitle);

    QStringList shown;
    shown << ShownTitle(window);
    ModalScript script;
    // Any dialog is caught here; the one opened by New must be the "New System" editor, which is
    // left through its Cancel button.
    script.On<QDialog>([&shown](QDialog& editor) {
        shown << ShownTitle(editor);
        editor.findChild<QPushButton*>("CancelButton")->click();
    });
    Find<QAction>("NewAction")->trigger();
    script.On<AboutDialog>([&shown](AboutDialog& about) {
        shown << ShownTitle(about);
        about.close();
    });
    Find<QAction>("AboutAction")->trigger();
    // A caption set by the workspace must reach the desktop unchanged.
    window.Controller().GetWorkspace().SetCaption("KVR Repeater Rodedudeve - site.rpt");
    shown << ShownTitle(window);

    EXPECT_EQ(shown,
              QStringList({"KVR Repeater Rodedudeve Ver 3.1", "New System",
                           "About KVR Repeater Rodedudeve", "KVR Repeater Rodedudeve - site.rpt"}));
}

TEST_F(MainWindowTest, ReadOpensTheProgrammingWindowOverTheMainWindow) {
    kvrtest::TempDir settings;
    // The device resolver gives a path that does not exist for every port, so no real serial
    // device is touched; settings go to a temporary folder.
    MainWindow reader(std::make_unique<QtProgrammingWindowFactory>(
        [](int) { return std::string("/nonexistent/ttyKVR"); }, settings.Path()));
    reader.show();
    QWidget* owner = nullptr;
    {
        ModalScript script;
        script.On<ProgrammingDialog>([&owner](ProgrammingDialog& form) {
            owner = form.parentWidget();
            // The designed size at least, wider where a status needs it and
            // taller by the Site row.
            EXPECT_GE(form.width(), 350);
            EXPECT_GE(form.height(), 107);
            EXPECT_TRUE(form.findChild<QComboBox*>("SiteComboBox")->isVisible());
            EXPECT_EQ(form.windowTitle(), "Read Data from Repeater");
            form.findChild<QPushButton*>("CancelButton")->click();
        });
        reader.findChild<QAction*>("ReadAction")->trigger();
    }
    // The programming window's parent is the window that opened it; cancelling loads nothing, so
    // the tree stays empty.
    EXPECT_EQ(owner, &reader);
    EXPECT_EQ(reader.findChild<QTreeView*>("ConfigurationTree")->model()->rowCount(), 0);
}

TEST_F(MainWindowTest, AboutShowsItsTextsAndChangesNothing) {
    Load(OneChannelOneUser());
    const QString caption = window.windowTitle();
    QStringList seen;
    ModalScript script;
    // The box's frame stands at the screen's centre, not the main window's.
    window.move(0, 0);
    const QPoint screenCentre = window.screen()->availableGeometry().center();
    script.On<AboutDialog>([&seen, screenCentre](AboutDialog& about) {
        seen << about.windowTitle() << about.findChild<QLabel*>("VersionLabel")->text();
        // Its client size is the least it has; a larger font makes it larger.
        EXPECT_GE(about.width(), AboutDialog::kClientWidth);
        EXPECT_GE(about.height(), AboutDialog::kClientHeight);
        EXPECT_LE((about.frameGeometry().center() - screenCentre).manhattanLength(), 2);
        about.close();  // the close box counts as OK
    });
    Find<QAction>("AboutAction")->trigger();
    // The version label keeps its leading spaces exactly as given.
    EXPECT_EQ(seen, QStringList({"About KVR Repeater Rodedudeve", "               Version 3.1"}));
    EXPECT_EQ(window.windowTitle(), caption);
    // Opening and closing About leaves the document unchanged.
    EXPECT_FALSE(window.Controller().State().DataChanged);
}

}  // namespace
