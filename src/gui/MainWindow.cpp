#include "gui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "app/CommandTable.h"
#include "gui/Artwork.h"
#include "gui/MessageBoxes.h"
#include "gui/ProgrammingDialog.h"
#include "gui/RememberedChoices.h"

using kvr::Command;
using kvr::MainWindowController;
using kvr::PopupItem;

namespace {

std::vector<QIcon> TreeImages() {
    // By image index: 0 (unused), empty channel, channel in use, empty slot, slot in use.
    return {QIcon(), kvr::ArtworkIcon(kvr::Picture::ChannelEmpty),
            kvr::ArtworkIcon(kvr::Picture::ChannelInUse), kvr::ArtworkIcon(kvr::Picture::SlotEmpty),
            kvr::ArtworkIcon(kvr::Picture::SlotInUse)};
}

// The tree's given width is its least: it widens, with the font, to show an
// eight-character user ID below its channel without cutting it short.
int TreeWidthFor(QTreeView& tree, int least) {
    // A style sheet's font reaches the tree only when it is polished.
    tree.ensurePolished();
    const QStyle* style = tree.style();
    const int itemMargins =
        4 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1);
    const int needed =
        2 * tree.frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &tree) +
        3 * tree.indentation() + style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tree) +
        itemMargins + tree.fontMetrics().horizontalAdvance(QString(8, QLatin1Char('N')));
    return std::max(least, needed);
}

// Whether the key reaches the lists' key-press handlers as a character. Tab and
// Backtab move the focus on, and Delete types nothing, whatever text Qt gives them.
bool TypesCharacter(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return false;
        default:
            return !key.text().isEmpty();
    }
}

// A row's keys; "Delete" is the platform's delete keys.
QList<QKeySequence> KeysOf(const kvr::CommandRow& row) {
    QList<QKeySequence> keys;
    if (std::strcmp(row.shortcut, "Delete") == 0)
        keys = QKeySequence::keyBindings(QKeySequence::Delete);
    else if (*row.shortcut != '\0')
        keys << QKeySequence(QString::fromLatin1(row.shortcut));
    if (*row.otherShortcut != '\0') keys << QKeySequence(QString::fromLatin1(row.otherShortcut));
    return keys;
}

}  // namespace

MainWindow::MainWindow(std::unique_ptr<kvr::ProgrammingWindowFactory> programmingWindows,
                       QWidget* parent)
    : QMainWindow(parent), programmingWindows_(std::move(programmingWindows)) {
    setObjectName(QStringLiteral("MainWindow"));
    EnsureArtwork();
    setWindowIcon(QIcon(QStringLiteral(":/kvrprog/kvrprog.png")));
    if (!programmingWindows_) programmingWindows_ = std::make_unique<QtProgrammingWindowFactory>();
    editorOperator_ = std::make_unique<QtEditorOperator>(this);

    BuildActions();
    BuildMenus();
    BuildToolBar();
    BuildViews();
    BuildPopupMenu();
    BuildStatusBar();
    setAcceptDrops(true);
    resize(kClientWidth,
           kClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    CenterOnScreen();
    // Size, place, tree and column widths as the window was last closed.
    RestoreWindowState();

    controller_ = std::make_unique<MainWindowController>(
        kvr::MainWindowUi{*this, messages_, fileChoosers_, dialogs_, clipboard_, listingOutput_,
                          recentFiles_},
        *workspace_, *editorOperator_, *programmingWindows_);
    // The controller hears the operator's choices; the program's own changes are quiet.
    workspace_->OnChoice(
        {[this](kvr::NodeAddress node) { controller_->TreeSelectionChanged(node); },
         [this](int row) { controller_->ChannelSelectionChanged(row); },
         [this](int row) { controller_->UserSelectionChanged(row); }});
}

MainWindow::~MainWindow() {
    if (busy_) QApplication::restoreOverrideCursor();
}

void MainWindow::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void MainWindow::BuildActions() {
    for (const kvr::CommandRow& row : kvr::CommandTable()) {
        if (row.kind != kvr::RowKind::Command) continue;
        auto* action = new QAction(QString::fromLatin1(row.caption), this);
        action->setObjectName(QString::fromLatin1(row.name));
        action->setShortcuts(KeysOf(row));
        const kvr::CommandRow* run = &row;
        connect(action, &QAction::triggered, this, [this, run] { controller_->Run(*run); });
        if (row.menu == kvr::MenuName::Context)
            popupItems_[row.item] = action;
        else
            actions_[row.command] = action;
    }
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    for (const kvr::MenuTitle& title : kvr::kMenuTitles) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(title.caption));
        menu->setObjectName(QString::fromLatin1(title.name) + QStringLiteral("Menu"));
        for (const kvr::CommandRow& row : kvr::CommandTable()) {
            if (row.menu != title.menu) continue;
            if (row.separatorBefore) menu->addSeparator();
            if (row.kind == kvr::RowKind::RecentFiles) {
                recentMenu_ = menu->addMenu(QString::fromLatin1(row.caption));
                recentMenu_->setObjectName(QString::fromLatin1(row.name));
            } else {
                menu->addAction(actions_.at(row.command));
            }
        }
    }
}

void MainWindow::AddToolButton(QToolBar& toolBar, const kvr::ToolButton& tool, Command command) {
    QAction* action = actions_.at(command);
    action->setIcon(kvr::ArtworkIcon(tool.picture));
    action->setToolTip(QString::fromLatin1(tool.hint));
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(tool.name));
    button->setDefaultAction(action);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);  // flat until the pointer is over it
    button->setFocusPolicy(Qt::NoFocus);
    toolBar.addWidget(button);
}

// A sunken line in the palette's dark and light colours, which follow the theme.
void MainWindow::AddSeparator(QToolBar& toolBar, const QString& name) {
    auto* line = new QFrame;
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(25);
    toolBar.addWidget(line);
}

void MainWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    const char* names[] = {"ModelStatus", "InUseStatus", "ModifiedStatus"};
    for (std::size_t i = 0; i < statusLabels_.size(); ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QString::fromLatin1(names[i]));
        statusLabels_[i] = label;
    }
    bar->addWidget(statusLabels_[0]);
    bar->addWidget(statusLabels_[1], 1);
    bar->addPermanentWidget(statusLabels_[2]);
}

void MainWindow::BuildToolBar() {
    auto* toolBar = new QToolBar(QStringLiteral("Tools"), this);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setFixedHeight(33);
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, toolBar);

    // Each menu's buttons, in menu order, then a line.
    for (const kvr::MenuTitle& title : kvr::kMenuTitles) {
        bool any = false;
        for (const kvr::CommandRow& row : kvr::CommandTable()) {
            if (row.menu != title.menu || row.button.name == nullptr) continue;
            AddToolButton(*toolBar, row.button, row.command);
            any = true;
        }
        if (any)
            AddSeparator(*toolBar,
                         QString::fromLatin1(title.name) + QStringLiteral("ButtonsSeparator"));
    }
}

void MainWindow::BuildViews() {
    auto* splitter = splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("TreeAndListsSplitter"));
    splitter->setChildrenCollapsible(false);

    tree_ = new QTreeView(splitter);
    tree_->setObjectName(QStringLiteral("ConfigurationTree"));
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    tree_->setMinimumWidth(60);
    tree_->setAccessibleName(QStringLiteral("Repeater, channels and users"));

    auto* lists = new QWidget(splitter);
    auto* layout = new QVBoxLayout(lists);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    channelList_ = new QTreeView(lists);
    channelList_->setObjectName(QStringLiteral("ChannelList"));
    userList_ = new QTreeView(lists);
    userList_->setObjectName(QStringLiteral("UserList"));
    channelList_->setAccessibleName(QStringLiteral("Channels"));
    userList_->setAccessibleName(QStringLiteral("Users of the channel"));
    for (QTreeView* list : {channelList_, userList_}) {
        kvr::ListColumnFitter::SetUpList(*list);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        layout->addWidget(list);
    }
    workspace_ =
        std::make_unique<kvr::WorkspaceWidgets>(*tree_, *channelList_, *userList_, TreeImages());

    splitter->addWidget(tree_);
    splitter->addWidget(lists);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    const int treeWidth = TreeWidthFor(*tree_, kTreeWidth);
    splitter->setSizes({treeWidth, kClientWidth - treeWidth});
    setCentralWidget(splitter);

    connect(channelList_, &QAbstractItemView::doubleClicked, this,
            [this] { controller_->OpenSelectedChannel(); });
    connect(userList_, &QAbstractItemView::doubleClicked, this,
            [this] { controller_->OpenSelectedUser(); });

    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // A right click selects the node under the pointer first.
        const QModelIndex node = tree_->indexAt(position);
        if (node.isValid()) tree_->setCurrentIndex(node);
        OpenContextMenuFor(tree_, kvr::MenuOrigin::Tree, position);
    });
    connect(channelList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) {
                OpenContextMenuFor(channelList_, kvr::MenuOrigin::ChannelList, position);
            });
    connect(userList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        OpenContextMenuFor(userList_, kvr::MenuOrigin::UserList, position);
    });
    for (QTreeView* view : {tree_, channelList_, userList_}) view->installEventFilter(this);
}

void MainWindow::OpenContextMenuFor(QTreeView* view, kvr::MenuOrigin origin,
                                    const QPoint& position) {
    const QPoint global = view->viewport()->mapToGlobal(position);
    ShowContextMenu(global.x(), global.y(), origin);
}

void MainWindow::BuildPopupMenu() {
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName(QStringLiteral("ContextMenu"));
    for (const kvr::CommandRow& row : kvr::CommandTable()) {
        if (row.menu != kvr::MenuName::Context) continue;
        if (row.separatorBefore) contextMenu_->addSeparator();
        QAction* action = popupItems_.at(row.item);
        // The menu shows the keys the window answers (Delete, Ctrl+C, Ctrl+V),
        // and answers them itself while open (eventFilter): Qt does not fire
        // shortcuts of a menu that hangs from no menu bar, whatever their context.
        action->setShortcutContext(Qt::WidgetShortcut);
        contextMenu_->addAction(action);
    }
    connect(contextMenu_, &QMenu::aboutToShow, this, [this] { controller_->PrepareContextMenu(); });
    contextMenu_->installEventFilter(this);
}

void MainWindow::OpenFileFromCommandLine(const QString& path) {
    // The whole path, as the open dialog gives it.
    controller_->OpenFile(kvr::ToPath(path.isEmpty() ? path : QFileInfo(path).absoluteFilePath()));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only local files are taken; what they are is decided at the drop.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() &&
        std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(kvr::ToPath(url.toLocalFile()));
    if (paths.empty()) return;
    event->acceptProposedAction();
    // The questions and the open run after the drop has ended, so the
    // program that dragged the file is not kept waiting for the answers.
    QTimer::singleShot(0, this, [this, paths] { controller_->FilesDropped(paths); });
}

// --- WindowFrame ---------------------------------------------------------

void MainWindow::SetCaption(const std::string& caption) {
    setWindowTitle(kvr::FromShownText(caption));
}

void MainWindow::ShowDocumentStatus(const kvr::DocumentStatus& status) {
    statusLabels_[0]->setText(kvr::FromLatin1(status.model));
    // The site, where the document has one, beside what is in use; it is a
    // history text, UTF-8.
    statusLabels_[1]->setText(kvr::FromLatin1(status.inUse) +
                              (status.site.empty()
                                   ? QString()
                                   : QStringLiteral("    ") + kvr::FromHistoryText(status.site)));
    statusLabels_[2]->setText(kvr::FromLatin1(status.modified));
}

void MainWindow::ShowRecentFiles(const std::vector<std::string>& paths) {
    recentMenu_->clear();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QFileInfo file(kvr::FromPath(paths[i]));
        // "&1 site.rpt — /home/ann/sites": the name first, then where it is.
        QString text = QStringLiteral("&%1 ").arg(i + 1) +
                       QString(file.fileName()).replace(QLatin1Char('&'), QStringLiteral("&&")) +
                       QStringLiteral(" \u2014 ") +
                       QDir::toNativeSeparators(file.absolutePath())
                           .replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* open = recentMenu_->addAction(text);
        open->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        // The command rebuilds this menu, deleting the action: it runs once
        // the action has finished triggering.
        connect(open, &QAction::triggered, this, [this, i] {
            QTimer::singleShot(0, this, [this, i] { controller_->OpenRecentFile(i); });
        });
    }
    recentMenu_->addSeparator();
    QAction* clear = recentMenu_->addAction(QStringLiteral("&Clear List"));
    clear->setObjectName(QStringLiteral("ClearRecentFiles"));
    clear->setEnabled(!paths.empty());
    connect(clear, &QAction::triggered, this,
            [this] { QTimer::singleShot(0, this, [this] { controller_->ClearRecentFiles(); }); });
}

void MainWindow::SetCommandEnabled(Command command, bool enabled) {
    const auto found = actions_.find(command);
    if (found != actions_.end()) found->second->setEnabled(enabled);
}

void MainWindow::SetCommandText(Command command, const std::string& text) {
    const auto found = actions_.find(command);
    if (found == actions_.end()) return;
    // The step names a channel or user as typed: an "&" in it is no mnemonic.
    QString shown = kvr::FromLatin1(text);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    found->second->setText(QLatin1Char('&') + shown);
}

void MainWindow::SetBusyCursor(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::ShowContextMenu(int x, int y, kvr::MenuOrigin origin) {
    menuOrigin_ = origin;
    QPoint at(x, y);
    if (menuView_ != nullptr) {
        const QModelIndex row = menuView_->currentIndex();
        const QRect place = row.isValid() ? menuView_->visualRect(row) : QRect();
        at =
            menuView_->viewport()->mapToGlobal(place.isValid() ? place.bottomLeft() : QPoint(0, 0));
    }
    contextMenu_->popup(at);
}

void MainWindow::SetPopupItemEnabled(PopupItem item, bool enabled) {
    const auto found = popupItems_.find(item);
    if (found != popupItems_.end()) found->second->setEnabled(enabled);
}

// --- events ---------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    if (controller_->MayClose()) {
        KeepWindowState();
        event->accept();
    } else {
        event->ignore();
    }
}

namespace {

constexpr const char* kGeometryKey = "MainWindow/Geometry";
constexpr const char* kSplitterKey = "MainWindow/Splitter";
constexpr const char* kChannelColumnsKey = "MainWindow/ChannelColumns";
constexpr const char* kUserColumnsKey = "MainWindow/UserColumns";

QVariantList AsVariants(const std::vector<int>& widths) {
    QVariantList list;
    for (const int width : widths) list << width;
    return list;
}

std::vector<int> AsWidths(const QVariant& kept) {
    std::vector<int> widths;
    for (const QVariant& width : kept.toList()) widths.push_back(width.toInt());
    return widths;
}

}  // namespace

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Laid out now: a tree kept narrow, or narrowed by the restored splitter,
    // still shows whole names in today's font.
    if (!event->spontaneous()) WidenTreeForItsFont();
}

void MainWindow::KeepWindowState() const {
    RememberedChoices kept;
    kept.setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
    kept.setValue(QString::fromLatin1(kSplitterKey), splitter_->saveState());
    // A list shows its columns only while a document is open.
    const std::vector<int> channelWidths = workspace_->ChannelColumns().ColumnWidths();
    if (!channelWidths.empty())
        kept.setValue(QString::fromLatin1(kChannelColumnsKey), AsVariants(channelWidths));
    const std::vector<int> userWidths = workspace_->UserColumns().ColumnWidths();
    if (!userWidths.empty())
        kept.setValue(QString::fromLatin1(kUserColumnsKey), AsVariants(userWidths));
}

void MainWindow::RestoreWindowState() {
    const RememberedChoices kept;
    // Qt moves a window kept on a screen that is gone back onto one that is there.
    const QByteArray geometry = kept.value(QString::fromLatin1(kGeometryKey)).toByteArray();
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    const QByteArray splitter = kept.value(QString::fromLatin1(kSplitterKey)).toByteArray();
    if (!splitter.isEmpty()) splitter_->restoreState(splitter);
    workspace_->ChannelColumns().RememberWidths(
        AsWidths(kept.value(QString::fromLatin1(kChannelColumnsKey))));
    workspace_->UserColumns().RememberWidths(
        AsWidths(kept.value(QString::fromLatin1(kUserColumnsKey))));
}

void MainWindow::WidenTreeForItsFont() {
    const int needed = TreeWidthFor(*tree_, kTreeWidth);
    QList<int> sizes = splitter_->sizes();
    if (sizes.size() != 2 || sizes[0] >= needed) return;
    const int total = sizes[0] + sizes[1];
    if (total <= needed) return;  // not laid out yet, or no room to give
    splitter_->setSizes({needed, total - needed});
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A font or style set while the window is open (a style sheet, the
    // desktop's settings) may need a wider tree; it never gets narrower.
    if (watched == tree_ &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        WidenTreeForItsFont();
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    kvr::ViewKey viewKey = kvr::ViewKey::Other;
    if (key->matches(QKeySequence::Delete))
        viewKey = kvr::ViewKey::Delete;
    else if (key->key() == Qt::Key_F2)
        viewKey = kvr::ViewKey::F2;
    else if (key->key() == Qt::Key_Menu ||
             (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier))
        viewKey = kvr::ViewKey::Menu;
    const bool asksForMenu = viewKey == kvr::ViewKey::F2 || viewKey == kvr::ViewKey::Menu;

    if (watched == contextMenu_) {
        const QKeySequence pressed(key->keyCombination());
        for (const auto& [item, action] : popupItems_) {
            if (!action->isEnabled() || !action->shortcuts().contains(pressed)) continue;
            contextMenu_->hide();  // the question opens over the window, not the menu
            action->trigger();
            return true;
        }
    } else if (watched == tree_ || ((watched == channelList_ || watched == userList_) &&
                                    (viewKey == kvr::ViewKey::Delete || asksForMenu))) {
        // The keyboard's menu opens at the row it is for, not at a fixed
        // place on the screen that may lie outside the window.
        menuView_ = asksForMenu ? static_cast<QTreeView*>(watched) : nullptr;
        const kvr::MenuOrigin view = watched == tree_          ? kvr::MenuOrigin::Tree
                                     : watched == channelList_ ? kvr::MenuOrigin::ChannelList
                                                               : kvr::MenuOrigin::UserList;
        const bool consumed = controller_->KeyPressed(view, viewKey);
        menuView_ = nullptr;
        if (consumed) return true;
    } else if ((watched == channelList_ || watched == userList_) && TypesCharacter(*key)) {
        const char character = key->text().at(0).toLatin1();
        const bool consumed = watched == channelList_ ? controller_->TypedInChannelList(character)
                                                      : controller_->TypedInUserList(character);
        if (consumed) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
