#pragma once
// A main window of its own for each test, with the views filled from a
// configuration built in code.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "ViewItems.h"
#include "app/AboutBox.h"
#include "gui/MainWindow.h"

class MainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    template <typename W>
    W* Find(const char* name) {
        W* widget = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTreeView* Tree() { return Find<QTreeView>("ConfigurationTree"); }
    QTreeView* Channels() { return Find<QTreeView>("ChannelList"); }
    QTreeView* Users() { return Find<QTreeView>("UserList"); }
    QMenu* Popup() { return Find<QMenu>("ContextMenu"); }

    // KVR-A1 with channel 1 (index 0) in use and its slot 1 (index 0) occupied.
    static kvr::RepeaterSystem OneChannelOneUser() {
        kvr::RepeaterSystem system;
        system.Reset();
        system.SetField(kvr::SystemField::Model, "KVR-A1");
        kvr::RepeaterChannel channel = system.Channel(0);
        channel.SetField(kvr::ChannelField::RxFreq, "440.000000");
        channel.SetField(kvr::ChannelField::TxFreq, "445.000000");
        kvr::RepeaterUser user = channel.User(0);
        user.SetField(kvr::UserField::UserId, "ALICE");
        user.SetField(kvr::UserField::RxType, "CTCSS");
        user.SetField(kvr::UserField::RxCode, "100.0");
        channel.SetUser(0, user);
        system.SetChannel(0, channel);
        return system;
    }

    // As a completed Open leaves the window, without a file.
    void Load(const kvr::RepeaterSystem& system) {
        kvr::Workspace& workspace = window.Controller().GetWorkspace();
        workspace.State().CurrentSystem = system;
        workspace.Presenter().RebuildViews();
        workspace.EnableDocumentCommands(true);
    }

    // The names of the context menu's enabled items.
    QStringList EnabledPopupItems() {
        QStringList names;
        for (QAction* action : Popup()->actions())
            if (!action->isSeparator() && action->isEnabled()) names << action->objectName();
        return names;
    }

    // A right click at `item` of `view`, as the platform delivers it.
    void RightClick(QTreeView* view, const QModelIndex& item) {
        const QPoint at = item.isValid() ? view->visualRect(item).center()
                                         : QPoint(5, view->viewport()->height() - 5);
        QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &menu);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
    }

    MainWindow window;
};
