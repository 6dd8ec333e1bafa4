#pragma once
// The main window: menus, tool bar, context menu and status bar built from the
// command table, the tree and the two lists of the configuration. It shows
// what the workspace controller asks of its frame and forwards every event to
// it; message boxes, file choosers, dialogs, the clipboard, printing and the
// kept recent files are small helpers it owns.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <map>
#include <memory>

#include "app/CommandTable.h"
#include "app/MainWindowController.h"
#include "app/MainWindowUi.h"
#include "gui/Artwork.h"
#include "gui/QtClipboard.h"
#include "gui/QtDialogs.h"
#include "gui/QtEditorOperator.h"
#include "gui/QtFileChoosers.h"
#include "gui/QtListingOutput.h"
#include "gui/QtMessages.h"
#include "gui/QtRecentFilesStore.h"
#include "gui/WorkspaceWidgets.h"

class QAction;
class QMenu;
class QSplitter;
class QToolBar;
class QTreeView;

class MainWindow : public QMainWindow, public kvr::WindowFrame {
    Q_OBJECT

  public:
    static constexpr int kClientWidth = 1023;
    static constexpr int kClientHeight = 440;
    static constexpr int kTreeWidth = 145;

    // `programmingWindows` builds the window of each Read and Program; the
    // default one talks to the serial ports and keeps KVR.cfg in the current folder.
    explicit MainWindow(std::unique_ptr<kvr::ProgrammingWindowFactory> programmingWindows = nullptr,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    kvr::MainWindowController& Controller() { return *controller_; }

    // Opens a configuration named on the command line as Open would, with the
    // file already chosen.
    void OpenFileFromCommandLine(const QString& path);

    // WindowFrame
    void SetCaption(const std::string& caption) override;
    void ShowDocumentStatus(const kvr::DocumentStatus& status) override;
    void ShowRecentFiles(const std::vector<std::string>& paths) override;
    void SetCommandEnabled(kvr::Command command, bool enabled) override;
    void SetCommandText(kvr::Command command, const std::string& text) override;
    kvr::MenuOrigin ContextMenuOrigin() const override { return menuOrigin_; }
    void ShowContextMenu(int x, int y, kvr::MenuOrigin origin) override;
    void SetPopupItemEnabled(kvr::PopupItem item, bool enabled) override;
    void SetBusyCursor(bool busy) override;
    void CloseMainWindow() override { close(); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A .rpt file dropped is opened, a .csv imported after a question.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WidenTreeForItsFont();
    // The window's size, place, splitter and list columns, kept at close and
    // given back at the next start.
    void KeepWindowState() const;
    void RestoreWindowState();
    void BuildStatusBar();

  private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildViews();
    void BuildPopupMenu();
    void CenterOnScreen();
    // A flat button for the command's action, sharing its enabling and shortcut.
    void AddToolButton(QToolBar& toolBar, const kvr::ToolButton& tool, kvr::Command command);
    void AddSeparator(QToolBar& toolBar, const QString& name);
    void OpenContextMenuFor(QTreeView* view, kvr::MenuOrigin origin, const QPoint& position);

    QTreeView* tree_ = nullptr;
    QTreeView* channelList_ = nullptr;
    QTreeView* userList_ = nullptr;
    QMenu* contextMenu_ = nullptr;

    // One action per command, shared by its menu item, its tool button and its
    // shortcut: enabling a command is enabling its action.
    std::map<kvr::Command, QAction*> actions_;
    std::map<kvr::PopupItem, QAction*> popupItems_;
    kvr::MenuOrigin menuOrigin_ = kvr::MenuOrigin::Other;
    QSplitter* splitter_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    std::array<class QLabel*, 3> statusLabels_{};  // model, in use, modified
    QTreeView* menuView_ = nullptr;                // the view whose menu keys asked for the menu
    bool busy_ = false;

    std::unique_ptr<kvr::ProgrammingWindowFactory> programmingWindows_;
    std::unique_ptr<QtEditorOperator> editorOperator_;
    // The parts of the window the commands reach besides its frame.
    QtMessages messages_{this};
    QtFileChoosers fileChoosers_{this};
    QtDialogs dialogs_{this};
    QtClipboard clipboard_;
    QtListingOutput listingOutput_{this};
    QtRecentFilesStore recentFiles_;
    std::unique_ptr<kvr::WorkspaceWidgets> workspace_;
    std::unique_ptr<kvr::MainWindowController> controller_;
};
