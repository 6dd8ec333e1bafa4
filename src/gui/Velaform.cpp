/*
 * Builds the programmer's main window, with its menus, toolbar, channel/slot tree, two report
 * lists and popup menu, and forwards every operator action to MainWindowController through
 * member-function pointers. The window also serves the controller's calls back to it: caption,
 * enabling commands and popup items, message boxes, file and backup choosers, the busy cursor, and
 * the modal editors and dialogs. commands_ maps each Command to its menu item and its toolbar
 * button so one call enables or disables both. The controller is built last, after the views it
 * takes, and key presses from the three views reach it through this window's event filter.
 */
#include "gui/Velaform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/AboutBox.h"
#include "app/DialogResults.h"
#include "gui/Aboutform.h"
#include "gui/Artwork.h"
#include "gui/BackupChooser.h"
#include "gui/Channelform.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBoxes.h"
#include "gui/Passwordform.h"
#include "gui/Programform.h"
#include "gui/Systemform.h"
#include "gui/Userform.h"

using kvr::Command;
using kvr::MainWindowController;
using kvr::PopupItem;

namespace {

// Any code but Accepted, including Rejected, counts as Cancel.
kvr::DialogResult ResultOf(int code) {
    return code == QDialog::Accepted ? kvr::DialogResult::Ok : kvr::DialogResult::Cancel;
}

// Slot 0 is a null icon so the real images start at index 1.
std::vector<QIcon> TreeImages() {
    // By image index: 0 (unused), empty channel, channel in use, empty slot, slot in use.
    return {QIcon(), QIcon(QStringLiteral(":/kvrprog/channel-empty.png")),
            QIcon(QStringLiteral(":/kvrprog/channel-in-use.png")),
            QIcon(QStringLiteral(":/kvrprog/slot-empty.png")),
            QIcon(QStringLiteral(":/kvrprog/slot-in-use.png"))};
}

// Whether the key reaches the lists' key-press handlers as a character. Tab and
// Backtab move the focus on, and Delete types nothing, whatever text Qt gives them.
bool TypesCharacter(const QKeyEvent& key) {
    // Keys that give no text, such as arrows or modifiers alone, return false as well.
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return false;
        default:
            return !key.text().isEmpty();
    }
}

}  // namespace

// A null factory is replaced by the Qt one. BuildToolBar must run before any AddSpeedButton call,
// because buttons find the toolbar by its object name.
TMainVelaForm::TMainVelaForm(std::unique_ptr<kvr::ProgrammingWindowFactory> programmingWindows,
                             QWidget* parent)
    : QMainWindow(parent), programmingWindows_(std::move(programmingWindows)) {
    setObjectName(QStringLiteral("MainVelaForm"));
    EnsureArtwork();
    setWindowIcon(QIcon(QStringLiteral(":/kvrprog/kvrprog.png")));
    if (!programmingWindows_) programmingWindows_ = std::make_unique<QtProgrammingWindowFactory>();
    editorOperator_ = std::make_unique<QtEditorOperator>(this);

    BuildMenus();
    BuildToolBar();
    BuildViews();
    BuildPopupMenu();
    // The height adds the menu bar's size hint to the client height. Resizing comes before
    // CenterOnScreen, which centres by size().
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    CenterOnScreen();

    // Built last because it takes the views, the editor operator and the factory. The signal
    // handlers connected above read controller_ only when they fire.
    controller_ = std::make_unique<MainWindowController>(
        *this, kvr::WorkspaceViews{*treeView_, *channelListView_, *userListView_}, *editorOperator_,
        *programmingWindows_);
}

// Puts back the application-wide wait cursor if the window is destroyed while busy; busy_
// guarantees at most one cursor is pushed.
TMainVelaForm::~TMainVelaForm() {
    if (busy_) QApplication::restoreOverrideCursor();
}

// With no primary screen the window stays where it is. Otherwise it is centred on the available
// area: for an 800 by 600 area, a 400 by 300 window gets its top-left corner at (200, 150).
void TMainVelaForm::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

// Creates the commands_ entry if it is new and stores the action there; the action is returned so
// the caller can chain a shortcut.
QAction* TMainVelaForm::AddMenuItem(QMenu* menu, const char* name, const char* caption,
                                    Command command, void (MainWindowController::*handler)()) {
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    // The handler runs on controller_ as it is at trigger time, so connecting before the
    // controller exists works.
    connect(item, &QAction::triggered, this, [this, handler] { (controller_.get()->*handler)(); });
    commands_[command].menuItem = item;
    return item;
}

void TMainVelaForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMainMenu"));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    AddMenuItem(file, "NewMenuItem", "&New", Command::New, &MainWindowController::NewMenuItemClick)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    AddMenuItem(file, "OpenMenuItem", "&Open...", Command::Open,
                &MainWindowController::OpenMenuItemClick)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    AddMenuItem(file, "SaveMenuItem", "&Save", Command::Save,
                &MainWindowController::SaveMenuItemClick)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    AddMenuItem(file, "SaveAsMenuItem", "Save &As...", Command::SaveAs,
                &MainWindowController::SaveAsMenuItemClick)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    file->addSeparator();
    AddMenuItem(file, "ExitMenuItem", "E&xit", Command::Exit,
                &MainWindowController::ExitMenuItemClick)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));

    QMenu* repeater = bar->addMenu(QStringLiteral("&Repeater"));
    // Ctrl+P is left for printing and Ctrl+W, which closes windows, is left alone.
    AddMenuItem(repeater, "ReadMenuItem", "&Read", Command::Read,
                &MainWindowController::ReadMenuItemClick)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    AddMenuItem(repeater, "ProgramMenuItem", "&Program", Command::Program,
                &MainWindowController::ProgramMenuItemClick)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    repeater->addSeparator();
    AddMenuItem(repeater, "RestoreBackupMenuItem", "Restore &Backup...", Command::RestoreBackup,
                &MainWindowController::RestoreBackupMenuItemClick);

    QMenu* exports = bar->addMenu(QStringLiteral("&Export"));
    AddMenuItem(exports, "ExportAsTextMenuItem", "Export As Text", Command::ExportAsText,
                &MainWindowController::ExportAsTextMenuItemClick)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    AddMenuItem(exports, "ExportAsCSVMenuItem", "Export As CSV", Command::ExportAsCsv,
                &MainWindowController::ExportAsCSVMenuItemClick)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+E")));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    AddMenuItem(help, "AboutMenuItem", "About...", Command::About,
                &MainWindowController::AboutMenuItemClick);
}

// NoFocus keeps a click from taking the keyboard focus away from the tree or the lists. The button
// joins the same commands_ entry as its menu item.
void TMainVelaForm::AddSpeedButton(const char* name, const char* hint, const char* icon,
                                   Command command, void (MainWindowController::*handler)()) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    button->setIcon(QIcon(QStringLiteral(":/kvrprog/%1.png").arg(QString::fromLatin1(icon))));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);  // flat until the pointer is over it
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this,
            [this, handler] { (controller_.get()->*handler)(); });
    // Relies on BuildToolBar having made the toolbar named Panel1; findChild would return null
    // otherwise.
    findChild<QToolBar*>(QStringLiteral("Panel1"))->addWidget(button);
    commands_[command].speedButton = button;
}

// A 1 by 25 silver bar between button groups; autoFillBackground is needed for the palette's
// window colour to be painted.
void TMainVelaForm::AddSeparator(const char* name) {
    auto* shape = new QFrame;
    shape->setObjectName(QString::fromLatin1(name));
    shape->setFixedSize(1, 25);
    shape->setAutoFillBackground(true);
    QPalette silver = shape->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    shape->setPalette(silver);
    auto* toolBar = findChild<QToolBar*>(QStringLiteral("Panel1"));
    toolBar->addWidget(shape);
}

// Fixed in place and height, with the main window's toolbar context menu suppressed so the bar
// can't be hidden from it.
void TMainVelaForm::BuildToolBar() {
    auto* toolBar = new QToolBar(QStringLiteral("Tools"), this);
    toolBar->setObjectName(QStringLiteral("Panel1"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setFixedHeight(33);
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, toolBar);

    AddSpeedButton("NewFileSpeedButton", "New", "new", Command::New,
                   &MainWindowController::NewFileSpeedButtonClick);
    AddSpeedButton("OpenFileSpeedButton", "Open", "open", Command::Open,
                   &MainWindowController::OpenFileSpeedButtonClick);
    AddSpeedButton("SaveFileSpeedButton", "Save", "save", Command::Save,
                   &MainWindowController::SaveFileSpeedButtonClick);
    AddSeparator("Shape1");
    AddSpeedButton("ReadSpeedButton", "Read", "read", Command::Read,
                   &MainWindowController::ReadSpeedButtonClick);
    AddSpeedButton("ProgramSpeedButton", "Program", "program", Command::Program,
                   &MainWindowController::ProgramSpeedButtonClick);
    AddSeparator("Shape2");
    AddSpeedButton("ExportAsTextSpeedButton", "Export as Text", "export-text",
                   Command::ExportAsText, &MainWindowController::ExportAsTextSpeedButtonClick);
    AddSpeedButton("ExportAsCSVSpeedButton", "Export as CSV", "export-csv", Command::ExportAsCsv,
                   &MainWindowController::ExportAsCSVSpeedButtonClick);
    AddSeparator("Shape3");
}

// The tree and the two lists sit in a splitter whose panes can't be collapsed. The channel and
// user lists share one column, with the user list hidden at first.
void TMainVelaForm::BuildViews() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);

    MainTreeView = new QTreeWidget(splitter);
    MainTreeView->setObjectName(QStringLiteral("MainTreeView"));
    MainTreeView->setHeaderHidden(true);
    MainTreeView->setColumnCount(1);
    MainTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MainTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    MainTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    MainTreeView->setMinimumWidth(60);
    treeView_ = std::make_unique<kvr::TreeWidgetView>(*MainTreeView, TreeImages());

    auto* lists = new QWidget(splitter);
    auto* layout = new QVBoxLayout(lists);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ChannelListView = new QTreeWidget(lists);
    ChannelListView->setObjectName(QStringLiteral("ChannelListView"));
    UserListView = new QTreeWidget(lists);
    UserListView->setObjectName(QStringLiteral("UserListView"));
    for (QTreeWidget* list : {ChannelListView, UserListView}) {
        kvr::ReportListWidgetView::SetUpWidget(*list);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        layout->addWidget(list);
    }
    UserListView->hide();
    channelListView_ = std::make_unique<kvr::ReportListWidgetView>(*ChannelListView);
    userListView_ = std::make_unique<kvr::ReportListWidgetView>(*UserListView);

    splitter->addWidget(MainTreeView);
    splitter->addWidget(lists);
    // Only the lists' pane grows when the window is resized; at first the tree gets kTreeWidth and
    // the lists get the rest of the client width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kTreeWidth, kClientWidth - kTreeWidth});
    setCentralWidget(splitter);

    // The controller hears the operator's changes; the views' own refills are silent.
    connect(MainTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // A null current item, as when a view is cleared, is not forwarded.
        if (current != nullptr) controller_->MainTreeViewChange(kvr::TreeWidgetView::Node(current));
    });
    connect(
        ChannelListView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
            // The lists report the current row as its top-level index.
            if (current != nullptr)
                controller_->ChannelListViewChange(ChannelListView->indexOfTopLevelItem(current));
        });
    connect(UserListView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current != nullptr)
            controller_->UserListViewChange(UserListView->indexOfTopLevelItem(current));
    });
    connect(ChannelListView, &QTreeWidget::itemDoubleClicked, this,
            [this] { controller_->ChannelListViewDblClick(); });
    connect(UserListView, &QTreeWidget::itemDoubleClicked, this,
            [this] { controller_->UserListViewDblClick(); });

    connect(MainTreeView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) {
                // A right click selects the node under the pointer first.
                if (QTreeWidgetItem* item = MainTreeView->itemAt(position))
                    MainTreeView->setCurrentItem(item);
                // The menu opens at the pointer even when no node is under it.
                OpenContextMenuFor(MainTreeView, kvr::MenuOrigin::Tree, position);
            });
    connect(ChannelListView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) {
                OpenContextMenuFor(ChannelListView, kvr::MenuOrigin::ChannelList, position);
            });
    connect(UserListView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) {
                OpenContextMenuFor(UserListView, kvr::MenuOrigin::UserList, position);
            });
    // Key presses from all three views go through eventFilter before the views handle them.
    for (QTreeWidget* view : {MainTreeView, ChannelListView, UserListView})
        view->installEventFilter(this);
}

// Item views give the position in viewport coordinates, so it is mapped from the viewport, not
// from the view itself.
void TMainVelaForm::OpenContextMenuFor(QTreeWidget* view, kvr::MenuOrigin origin,
                                       const QPoint& position) {
    const QPoint global = view->viewport()->mapToGlobal(position);
    ShowContextMenu(global.x(), global.y(), origin);
}

// One table drives every popup item; the separators after Edit System and Reset Channel Airtime
// split the system, channel and user items.
void TMainVelaForm::BuildPopupMenu() {
    MainPopupMenu = new QMenu(this);
    MainPopupMenu->setObjectName(QStringLiteral("MainPopupMenu"));
    struct Item {
        PopupItem item;
        const char* name;
        const char* caption;
        void (MainWindowController::*handler)();
        bool separatorAfter;
    };
    const Item items[] = {
        {PopupItem::NewSystem, "NewSystemPopup", "New System",
         &MainWindowController::NewSystemPopupClick, false},
        {PopupItem::EditSystem, "EditSystemPopup", "Edit System",
         &MainWindowController::EditSystemPopupClick, true},
        {PopupItem::NewChannel, "NewChannelPopup", "New Channel",
         &MainWindowController::NewChannelPopupClick, false},
        {PopupItem::EditChannel, "EditChannelPopup", "Edit Channel",
         &MainWindowController::EditChannelPopupClick, false},
        {PopupItem::DeleteChannel, "DeleteChannelPopup", "Delete Channel",
         &MainWindowController::DeleteChannelPopupClick, false},
        {PopupItem::ResetChannelAirtime, "ResetChannelAirtimePopup", "Reset Channel Airtime",
         &MainWindowController::ResetChannelAirtimePopupClick, true},
        {PopupItem::NewUser, "NewUserPopup", "New User", &MainWindowController::NewUserPopupClick,
         false},
        {PopupItem::EditUser, "EditUserPopup", "Edit User",
         &MainWindowController::EditUserPopupClick, false},
        {PopupItem::DeleteUser, "DeleteUserPopup", "Delete User",
         &MainWindowController::DeleteUserPopupClick, false},
    };
    for (const Item& item : items) {
        QAction* action = MainPopupMenu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // The handler is copied out so the lambda captures it by value, not through the loop
        // reference into the local array, which ends with this function.
        const auto handler = item.handler;
        connect(action, &QAction::triggered, this,
                [this, handler] { (controller_.get()->*handler)(); });
        popupItems_[item.item] = action;
        if (item.separatorAfter) MainPopupMenu->addSeparator();
    }
    // The controller is called each time, just before the menu appears.
    connect(MainPopupMenu, &QMenu::aboutToShow, this,
            [this] { controller_->MainPopupMenuPopup(); });
}

void TMainVelaForm::OpenFileFromCommandLine(const QString& path) {
    // The whole path, as the open dialog gives it.
    controller_->OpenFile(kvr::ToPath(path.isEmpty() ? path : QFileInfo(path).absoluteFilePath()));
}

// --- MainWindowUi ---------------------------------------------------------

void TMainVelaForm::SetCaption(const std::string& caption) {
    setWindowTitle(kvr::FromShownText(caption));
}

// Commands never added are ignored. Either control may be missing, since Restore Backup and About
// have no toolbar button.
void TMainVelaForm::SetCommandEnabled(Command command, bool enabled) {
    const auto found = commands_.find(command);
    if (found == commands_.end()) return;
    if (found->second.menuItem != nullptr) found->second.menuItem->setEnabled(enabled);
    if (found->second.speedButton != nullptr) found->second.speedButton->setEnabled(enabled);
}

kvr::Answer TMainVelaForm::ShowMessage(kvr::MessageKind kind, const std::string& text,
                                       kvr::MessageButtons buttons) {
    return kvr::ShowMessageBox(this, kind, text, buttons);
}

void TMainVelaForm::Beep() {
    QApplication::beep();
}

// An error box with OK alone; its answer is dropped.
void TMainVelaForm::ReportError(const std::string& message) {
    kvr::ShowMessageBox(this, kvr::MessageKind::Error, message, kvr::MessageButtons::Ok);
}

std::optional<std::string> TMainVelaForm::ChooseFileToOpen(const kvr::FileChooser& chooser) {
    return kvr::ChooseFile(this, chooser, false);
}

std::optional<std::string> TMainVelaForm::ChooseFileToSave(const kvr::FileChooser& chooser) {
    return kvr::ChooseFile(this, chooser, true);
}

std::optional<std::string> TMainVelaForm::ChooseBackup(
    const std::vector<kvr::BackupEntry>& backups) {
    return kvr::ChooseBackupToRestore(this, backups);
}

void TMainVelaForm::SetBusyCursor(bool busy) {
    // Repeated calls with the same state do nothing, so each pushed override cursor is matched by
    // exactly one restore.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Each editor is a modal dialog on the stack, destroyed once exec returns.
kvr::DialogResult TMainVelaForm::ShowSystemEditor(kvr::SystemEditor& editor) {
    TMainSystemForm form(editor, this);
    return ResultOf(form.exec());
}

kvr::DialogResult TMainVelaForm::ShowChannelEditor(kvr::ChannelEditor& editor) {
    TMainChannelForm form(editor, this);
    return ResultOf(form.exec());
}

kvr::DialogResult TMainVelaForm::ShowUserEditor(kvr::UserEditor& editor) {
    TMainUserForm form(editor, this);
    return ResultOf(form.exec());
}

kvr::DialogResult TMainVelaForm::ShowPasswordPrompt(kvr::PasswordPrompt& prompt) {
    TMainPasswordForm form(prompt, this);
    return ResultOf(form.exec());
}

kvr::DialogResult TMainVelaForm::ShowProgrammingWindow(kvr::ProgrammingWindow& window) {
    // Windows that are not TMainProgramForm are not shown and count as Cancel.
    auto* form = dynamic_cast<TMainProgramForm*>(&window);
    if (form == nullptr) return kvr::DialogResult::Cancel;
    // Owned by the command, yet over this window, so that it stays in front of it.
    if (form->parentWidget() == nullptr) form->setParent(this, form->windowFlags());
    return ResultOf(form->exec());
}

kvr::DialogResult TMainVelaForm::ShowAboutBox(const kvr::AboutBox& box) {
    TMainAboutForm form(box, this);
    return ResultOf(form.exec());
}

// The origin is recorded for later. While an F2 key is being handled, the given point is ignored
// and the menu goes below the current tree node's left edge, or to the viewport's top-left when
// there is no visible node. The popup does not block.
void TMainVelaForm::ShowContextMenu(int x, int y, kvr::MenuOrigin origin) {
    menuOrigin_ = origin;
    QPoint at(x, y);
    if (menuAtSelection_) {
        const QTreeWidgetItem* node = MainTreeView->currentItem();
        const QRect place = node != nullptr ? MainTreeView->visualItemRect(node) : QRect();
        at = MainTreeView->viewport()->mapToGlobal(place.isValid() ? place.bottomLeft()
                                                                   : QPoint(0, 0));
    }
    MainPopupMenu->popup(at);
}

// Items not in popupItems_ are ignored.
void TMainVelaForm::SetPopupItemEnabled(PopupItem item, bool enabled) {
    const auto found = popupItems_.find(item);
    if (found != popupItems_.end()) found->second->setEnabled(enabled);
}

// --- events ---------------------------------------------------------------

void TMainVelaForm::closeEvent(QCloseEvent* event) {
    // The controller decides whether the window may close; an ignored event keeps it open.
    if (controller_->FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// Only key presses are handled here; other events go on to the base class.
bool TMainVelaForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == MainTreeView) {
        const auto viewKey = key->key() == Qt::Key_F2 ? kvr::ViewKey::F2 : kvr::ViewKey::Other;
        // The keyboard's menu opens at the node it is for, not at a fixed
        // place on the screen that may lie outside the window.
        menuAtSelection_ = viewKey == kvr::ViewKey::F2;
        const bool consumed = controller_->MainTreeViewKeyDown(viewKey);
        menuAtSelection_ = false;
        // Unconsumed keys fall through, so the tree still gets arrows and other navigation keys.
        if (consumed) return true;
    } else if ((watched == ChannelListView || watched == UserListView) && TypesCharacter(*key)) {
        // Only the first character is passed; a character outside Latin-1 becomes 0 under
        // toLatin1.
        const char character = key->text().at(0).toLatin1();
        const bool consumed = watched == ChannelListView
                                  ? controller_->ChannelListViewKeyPress(character)
                                  : controller_->UserListViewKeyPress(character);
        if (consumed) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
