// Undo and Redo, Copy and Paste and Import CSV through the real window: the
// Edit menu's texts, the shortcuts, the clipboard and the context menu.

#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>

#include "ModalScript.h"
#include "SampleRecords.h"
#include "TempDir.h"
#include "WindowFixture.h"
#include "app/ClipboardContent.h"
#include "app/TreeAndListPresenter.h"
#include "gui/ImportProblemsDialog.h"
#include "model/ExportBuilder.h"

namespace {

class EditingPowerTest : public MainWindowFixture {
  protected:
    // Channel 1 "LOCAL" with ALICE in its first slot, every field filled as the
    // editors fill them, so that a paste passes their checks.
    static kvr::RepeaterSystem CompleteChannelOneUser() {
        kvr::RepeaterSystem system = kvrtest::SystemOf("KVR-A1");
        kvr::RepeaterChannel channel = kvrtest::ChannelInUse(0, "LOCAL");
        channel.SetUser(0, kvrtest::CtcssUser(0, "ALICE"));
        channel.SetField(kvr::ChannelField::CtcssDecode, "YES");
        system.SetChannel(0, channel);
        return system;
    }

    void SetUp() override {
        MainWindowFixture::SetUp();
        Load(CompleteChannelOneUser());
        window.Controller().GetWorkspace().StartHistory();
        QApplication::setActiveWindow(&window);
    }

    QAction* Action(const char* name) { return Find<QAction>(name); }
    QModelIndex ChannelNode(int channel) { return Node(Tree(), channel); }
    QModelIndex SlotNode(int channel, int slot) { return Node(Tree(), channel, slot); }
    const kvr::RepeaterSystem& System() { return window.Controller().State().CurrentSystem; }
    bool Changed() { return window.Controller().State().DataChanged; }

    // Shortcuts reach the active window, which a message box may have taken.
    void Press(const char* keys) {
        QApplication::setActiveWindow(&window);
        QTest::keySequence(&window, QKeySequence(QString::fromLatin1(keys)));
    }
    // The tree has the focus with `item` current, as a click leaves it.
    void Choose(const QModelIndex& item) {
        if (item.parent().isValid()) Tree()->expand(item.parent());
        Tree()->setFocus();
        Tree()->setCurrentIndex(item);
    }
};

TEST_F(EditingPowerTest, UndoAndRedoThroughTheEditMenuAndEveryShortcut) {
    EXPECT_FALSE(Action("UndoAction")->isEnabled());
    EXPECT_EQ(Action("UndoAction")->text(), "&Undo");

    // Delete ALICE as the Delete key does, answering its question.
    Choose(SlotNode(0, 0));
    {
        ModalScript script;
        script.Answer(QMessageBox::Yes);
        QTest::keyClick(Tree(), Qt::Key_Delete);
    }
    EXPECT_TRUE(System().User(0, 0).IsEmpty());
    EXPECT_TRUE(Changed());
    EXPECT_TRUE(Action("UndoAction")->isEnabled());
    EXPECT_EQ(Action("UndoAction")->text(), "&Undo Delete User ALICE");

    struct Case {
        const char* undo;
        const char* redo;
    };
    for (const Case c : {Case{"Ctrl+Z", "Ctrl+Shift+Z"}, Case{"Ctrl+Z", "Ctrl+Y"}}) {
        Choose(ChannelNode(5));
        Press(c.undo);
        EXPECT_EQ(System().User(0, 0).Field(kvr::UserField::UserId), "ALICE") << c.undo;
        EXPECT_FALSE(Changed()) << "back to the state it was opened in";
        EXPECT_EQ(Text(SlotNode(0, 0)), "ALICE");
        EXPECT_EQ(Tree()->currentIndex(), SlotNode(0, 0)) << "the changed node is selected";
        EXPECT_FALSE(Action("UndoAction")->isEnabled());
        EXPECT_EQ(Action("RedoAction")->text(), "&Redo Delete User ALICE");

        Press(c.redo);
        EXPECT_TRUE(System().User(0, 0).IsEmpty()) << c.redo;
        EXPECT_TRUE(Changed());
        EXPECT_EQ(Action("RedoAction")->text(), "&Redo");
    }

    // Closing after undoing everything asks nothing.
    Press("Ctrl+Z");
    EXPECT_TRUE(window.close());
}

TEST_F(EditingPowerTest, AnAmpersandInAStepNameIsShownNotAMnemonic) {
    kvr::RepeaterSystem system = CompleteChannelOneUser();
    kvr::RepeaterUser user = system.User(0, 0);
    user.SetField(kvr::UserField::UserId, "R&D");
    system.SetUser(0, 0, user);
    Load(system);
    window.Controller().GetWorkspace().StartHistory();
    Choose(SlotNode(0, 0));
    {
        ModalScript script;
        script.Answer(QMessageBox::Yes);
        QTest::keyClick(Tree(), Qt::Key_Delete);
    }
    EXPECT_EQ(Action("UndoAction")->text(), "&Undo Delete User R&&D");
}

TEST_F(EditingPowerTest, CopyAndPasteThroughTheClipboardAndTheContextMenu) {
    QGuiApplication::clipboard()->clear();
    Choose(ChannelNode(0));
    Press("Ctrl+C");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QString type = QString::fromLatin1(kvr::kClipboardMimeType);
    ASSERT_TRUE(data->hasFormat(type));
    EXPECT_EQ(data->data(type).toStdString(), kvr::ExactFormOfChannel(System(), 0));
    // Text on the clipboard ends its lines in LF; Qt gives Windows its CR LF.
    EXPECT_EQ(data->text(), QString::fromLatin1(kvr::PlainTextOfChannel(System(), 0).c_str())
                                .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // Ctrl+V onto an empty channel: no question.
    Choose(ChannelNode(3));
    Press("Ctrl+V");
    EXPECT_FALSE(System().Channel(3).IsEmpty());
    EXPECT_EQ(kvr::WorkspaceContent::UserId(System().User(3, 0)), "ALICE");
    EXPECT_EQ(ChildCount(ChannelNode(3)), 24);
    EXPECT_EQ(Action("UndoAction")->text(), "&Undo Paste Channel " + Text(ChannelNode(0)));

    // The context menu's Paste onto a channel in use asks first.
    Choose(ChannelNode(3));
    RightClick(Tree(), ChannelNode(3));
    ASSERT_TRUE(Popup()->isVisible());
    EXPECT_TRUE(EnabledPopupItems().contains("ContextMenuCopy"));
    EXPECT_TRUE(EnabledPopupItems().contains("ContextMenuPaste"));
    {
        ModalScript script;
        script.Answer(QMessageBox::No);
        // As a click on the item does: the menu closes, then the item runs.
        Popup()->hide();
        Find<QAction>("ContextMenuPaste")->trigger();
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes()[0],
                  "Are you sure you want to replace this channel with the copied one?");
    }
    EXPECT_EQ(kvr::WorkspaceContent::ChannelName(System().Channel(3)),
              kvr::WorkspaceContent::ChannelName(System().Channel(0)))
        << "No keeps the channel";

    // A user copied in the user list goes to the slot chosen there.
    Choose(SlotNode(0, 0));
    Press("Ctrl+C");
    Choose(ChannelNode(0));
    Users()->setFocus();
    Users()->setCurrentIndex(Row(Users(), 6));
    Press("Ctrl+V");
    EXPECT_EQ(kvr::WorkspaceContent::UserId(System().User(0, 6)), "ALICE");
    EXPECT_EQ(Text(Row(Users(), 6), 1), "ALICE");

    // Undo takes the pastes back one by one.
    Press("Ctrl+Z");
    EXPECT_TRUE(System().User(0, 6).IsEmpty());
    Press("Ctrl+Z");
    EXPECT_TRUE(System().Channel(3).IsEmpty());
    EXPECT_FALSE(Changed());
}

TEST_F(EditingPowerTest, RowsCopiedFromASpreadsheetPasteWithCtrlV) {
    // Two user lines as a spreadsheet copies them: tabs between the cells.
    QGuiApplication::clipboard()->setText(QStringLiteral(
        "00\tBOB\tYES\tCTCSS\t100.0\tN/A\tCTCSS\t100.0\tN/A\t500 Hz\t250\tNO\t0\t0\n"
        "01\tCAROL\tYES\tCTCSS\t100.0\tN/A\tCTCSS\t100.0\tN/A\t500 Hz\t250\tNO\t0\t0\n"));
    Choose(SlotNode(0, 3));
    Press("Ctrl+V");
    EXPECT_EQ(kvr::WorkspaceContent::UserId(System().User(0, 3)), "BOB");
    EXPECT_EQ(kvr::WorkspaceContent::UserId(System().User(0, 4)), "CAROL");
    EXPECT_EQ(Text(SlotNode(0, 4)), "CAROL");
    EXPECT_EQ(Action("UndoAction")->text(), "&Undo Paste 2 Users");

    Press("Ctrl+Z");
    EXPECT_TRUE(System().User(0, 3).IsEmpty());
    EXPECT_TRUE(System().User(0, 4).IsEmpty());
    EXPECT_FALSE(Changed());
}

TEST_F(EditingPowerTest, ImportCsvFromTheFileMenuIsOneStepOrListsTheRefusedLines) {
    kvrtest::TempDir folder;
    kvr::RepeaterSystem edited = CompleteChannelOneUser();
    kvr::RepeaterUser bob = edited.User(0, 0);
    bob.SetField(kvr::UserField::UserId, "BOB");
    bob.SetField(kvr::UserField::Slot, kvr::RepeaterUser::SlotText(2));
    edited.SetUser(0, 2, bob);
    const std::string good = kvr::BuildExport(edited, true);
    kvrtest::WriteWholeFile(folder / "good.csv", good);
    std::string bad = good;
    bad.replace(bad.find("446.000000"), 10, "999.000000");
    kvrtest::WriteWholeFile(folder / "bad.csv", bad);

    {
        ModalScript script;
        script.ChooseFile(QString::fromStdString((folder / "bad.csv").string()));
        script.On<ImportProblemsDialog>([](ImportProblemsDialog& form) {
            auto* list = form.findChild<QTreeWidget*>("ImportProblemList");
            ASSERT_NE(list, nullptr);
            ASSERT_GE(list->topLevelItemCount(), 1);
            EXPECT_EQ(list->topLevelItem(0)->text(0), "2") << "the channel's line";
            form.accept();
        });
        Action("ImportCsvAction")->trigger();
    }
    EXPECT_TRUE(System().User(0, 2).IsEmpty());
    EXPECT_FALSE(Changed());

    {
        ModalScript script;
        script.ChooseFile(QString::fromStdString((folder / "good.csv").string()));
        Action("ImportCsvAction")->trigger();
    }
    EXPECT_EQ(kvr::WorkspaceContent::UserId(System().User(0, 2)), "BOB");
    EXPECT_EQ(Text(SlotNode(0, 2)), "BOB");
    EXPECT_EQ(Action("UndoAction")->text(), "&Undo Import CSV");
    Press("Ctrl+Z");
    EXPECT_TRUE(System().User(0, 2).IsEmpty());
    EXPECT_FALSE(Changed());
}

}  // namespace
