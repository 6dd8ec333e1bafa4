// The Delete key on the selected channel or user, in the tree and in the lists:
// the context menu's delete with its question, or nothing where the menu would
// offer no delete.

#include <QMessageBox>
#include <QTimer>

#include "WindowFixture.h"

namespace {

using DeleteKeyTest = MainWindowFixture;

// Presses Delete on `target` and answers every message box it opens with
// `answer`; returns the questions asked. A key that opens no box returns at
// once, before the answering timer has ever run.
QStringList PressDeleteAnswering(QWidget* target, QMessageBox::StandardButton answer) {
    QStringList asked;
    // keyClick blocks inside the message box's modal loop; the timer fires from that loop every 10
    // ms to answer the box.
    QTimer answering;
    answering.setInterval(10);
    QObject::connect(&answering, &QTimer::timeout, [&asked, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Returns when no modal box is visible, or when this box was already answered, so a box
        // still shown on the next tick is not recorded or clicked twice.
        if (box == nullptr || !box->isVisible() || box->property("answered").toBool()) return;
        box->setProperty("answered", true);
        asked << box->text();
        box->button(answer)->click();
    });
    answering.start();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Delete);
    // The timer is destroyed here, so nothing is answered after the key has been handled.
    return asked;
}

TEST_F(DeleteKeyTest, DeleteAsksThenDeletesTheSelectedChannelOrUser) {
    const QString channelQuestion = "Are you sure you want to delete this channel?";
    const QString userQuestion = "Are you sure you want to delete this user?";
    struct Case {
        const char* place;
        std::function<QWidget*()> select;  // returns the widget that gets the key
        QMessageBox::StandardButton answer;
        QString question;  // empty: none is asked
        bool channelEmptied;
        bool userEmptied;
    };
    // path lists child rows from the repeater node: {} is the system, {0} is channel 0 and {0, 3}
    // is its slot 3. The parent is expanded and the item made current, and the tree is returned to
    // receive the key.
    const auto node = [this](std::initializer_list<int> path) {
        QModelIndex item = Node(Tree());
        for (int index : path) item = Tree()->model()->index(index, 0, item);
        if (item.parent().isValid()) Tree()->expand(item.parent());
        Tree()->setCurrentIndex(item);
        return static_cast<QWidget*>(Tree());
    };
    const Case cases[] = {
        {"tree, channel in use", [&] { return node({0}); }, QMessageBox::Yes, channelQuestion, true,
         true},
        {"tree, channel in use, No", [&] { return node({0}); }, QMessageBox::No, channelQuestion,
         false, false},
        {"tree, occupied slot",
         [&] {
             // Slot 0 of channel 0 holds ALICE in the loaded document.
             return node({0, 0});
         },
         QMessageBox::Yes, userQuestion, false, true},
        {"tree, empty slot",
         [&] {
             return node({0, 3});
         },
         QMessageBox::Yes, QString(), false, false},
        {"tree, empty channel", [&] { return node({1}); }, QMessageBox::Yes, QString(), false,
         false},
        {"tree, system", [&] { return node({}); }, QMessageBox::Yes, QString(), false, false},
        {"channel list, channel in use",
         [&] {
             // The system node is selected first, so the channel list holds the channels before
             // its row is chosen.
             node({});
             Channels()->setCurrentIndex(Row(Channels(), 0));
             return static_cast<QWidget*>(Channels());
         },
         QMessageBox::Yes, channelQuestion, true, true},
        {"channel list, empty channel",
         [&] {
             node({});
             Channels()->setCurrentIndex(Row(Channels(), 2));
             return static_cast<QWidget*>(Channels());
         },
         QMessageBox::Yes, QString(), false, false},
        {"user list, occupied slot",
         [&] {
             // Channel 0 is selected in the tree, so the user list holds that channel's slots.
             node({0});
             Users()->setCurrentIndex(Row(Users(), 0));
             return static_cast<QWidget*>(Users());
         },
         QMessageBox::Yes, userQuestion, false, true},
        {"user list, empty slot",
         [&] {
             node({0});
             Users()->setCurrentIndex(Row(Users(), 4));
             return static_cast<QWidget*>(Users());
         },
         QMessageBox::Yes, QString(), false, false},
    };
    for (const Case& c : cases) {
        // A fresh document for each case, so earlier deletions don't carry over.
        Load(OneChannelOneUser());
        // Cleared so the DataChanged check below sees only this case's delete.
        window.Controller().GetWorkspace().State().DataChanged = false;
        QWidget* target = c.select();
        const QStringList asked = PressDeleteAnswering(target, c.answer);
        // An empty question means no box may be asked at all.
        EXPECT_EQ(asked, c.question.isEmpty() ? QStringList() : QStringList{c.question}) << c.place;
        const kvr::RepeaterSystem& now = window.Controller().State().CurrentSystem;
        EXPECT_EQ(now.Channel(0).IsEmpty(), c.channelEmptied) << c.place;
        EXPECT_EQ(now.User(0, 0).IsEmpty(), c.userEmptied) << c.place;
        // The document counts as changed only when something was emptied, so answering No leaves
        // it unchanged.
        EXPECT_EQ(window.Controller().State().DataChanged, c.channelEmptied || c.userEmptied)
            << c.place;
        // The views follow: the deleted channel's slots or the deleted user's name are gone.
        const QModelIndex channel = Node(Tree(), 0);
        EXPECT_EQ(ChildCount(channel), c.channelEmptied ? 0 : 24) << c.place;
        if (!c.channelEmptied) {
            // Once ALICE is deleted, slot 0 shows "SYS-OP" in the tree.
            EXPECT_EQ(Text(Node(Tree(), 0, 0)), c.userEmptied ? "SYS-OP" : "ALICE") << c.place;
        }
        // The Delete key never leaves the context menu open.
        EXPECT_FALSE(Popup()->isVisible()) << c.place;
    }
}

// Both context-menu delete actions carry the platform's Delete key, and Delete pressed while the
// menu is open asks the channel question; answering No keeps the channel.
TEST_F(DeleteKeyTest, ContextMenuShowsTheDeleteKeyAndAnswersItWhileOpen) {
    for (const char* name : {"ContextMenuDeleteChannel", "ContextMenuDeleteUser"})
        EXPECT_EQ(Find<QAction>(name)->shortcut(), QKeySequence(QKeySequence::Delete)) << name;

    Load(OneChannelOneUser());
    RightClick(Tree(), Node(Tree(), 0));
    ASSERT_TRUE(Popup()->isVisible());
    // Here the key goes to the open popup, not the tree.
    const QStringList asked = PressDeleteAnswering(Popup(), QMessageBox::No);
    EXPECT_EQ(asked, QStringList{"Are you sure you want to delete this channel?"});
    EXPECT_FALSE(window.Controller().State().CurrentSystem.Channel(0).IsEmpty());
}

}  // namespace
