/*
 * Exercises the controller's editing commands on a rig loaded with the sample system: which
 * context-menu items are enabled for each control and selection, the Delete and F2 keys, and the
 * channel, user and system editors driven through scripted callbacks. Each test selects something
 * through the tree, the lists or the controller's selection events, runs a PopupItem, key or
 * command, and then checks the stored system, the refreshed tree and list views, the messages
 * shown and the DataChanged flag. Answers to any question are queued in ui.answers before the
 * command that asks it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ControllerRig.h"
#include "app/MessageCatalogue.h"

namespace {

using kvr::Answer;
using kvr::ChannelField;
using kvr::MenuOrigin;
using kvr::PopupItem;
using kvr::UserField;
using kvrtest::ControllerRig;

// Every EditingTest starts with the sample system loaded; in it channels 0 and 2 are in use,
// channel 1 is empty, and channel 0 has users in slots 0 and 1 while slot 5 is empty.
class EditingTest : public ::testing::Test, public ControllerRig {
  public:
    EditingTest() { Load(kvrtest::SampleSystem()); }

    const kvr::RepeaterChannel& Channel(int c) const { return State().CurrentSystem.Channel(c); }
};

// Each case starts from a cleared selection, picks a node or row, sets the control the menu came
// from, and compares the enabled items in popup order.
TEST_F(EditingTest, ContextMenuOffersWhatFitsTheControlAndItsSelection) {
    struct Case {
        const char* name;
        MenuOrigin origin;
        std::function<void(EditingTest&)> select;
        std::vector<PopupItem> offered;
    };
    const Case cases[] = {
        {"tree, nothing selected", MenuOrigin::Tree, [](EditingTest&) {}, {PopupItem::NewSystem}},
        {"tree, system",
         MenuOrigin::Tree,
         [](EditingTest& t) { t.views.tree.Select(kvr::NodeAddress::Repeater()); },
         {PopupItem::EditSystem}},
        {"tree, empty channel",
         MenuOrigin::Tree,
         [](EditingTest& t) { t.views.tree.Select(kvr::NodeAddress::Channel(1)); },
         {PopupItem::NewChannel}},
        {"tree, channel in use",
         MenuOrigin::Tree,
         [](EditingTest& t) { t.views.tree.Select(kvr::NodeAddress::Channel(0)); },
         {PopupItem::EditChannel, PopupItem::DeleteChannel, PopupItem::ResetChannelAirtime,
          PopupItem::Copy}},
        {"tree, empty slot",
         MenuOrigin::Tree,
         [](EditingTest& t) { t.views.tree.Select(kvr::NodeAddress::User(0, 5)); },
         {PopupItem::NewUser}},
        {"tree, slot in use",
         MenuOrigin::Tree,
         [](EditingTest& t) { t.views.tree.Select(kvr::NodeAddress::User(0, 1)); },
         {PopupItem::EditUser, PopupItem::DeleteUser, PopupItem::Copy}},
        {"channel list, channel in use",
         MenuOrigin::ChannelList,
         [](EditingTest& t) { t.controller.ChannelSelectionChanged(0); },
         {PopupItem::EditChannel, PopupItem::DeleteChannel, PopupItem::Copy}},
        {"channel list, empty channel",
         MenuOrigin::ChannelList,
         [](EditingTest& t) { t.controller.ChannelSelectionChanged(1); },
         {PopupItem::NewChannel}},
        {"channel list, no row", MenuOrigin::ChannelList, [](EditingTest&) {}, {}},
        {"user list, slot in use",
         MenuOrigin::UserList,
         [](EditingTest& t) { t.PickUserRow(0, 1); },
         {PopupItem::EditUser, PopupItem::DeleteUser, PopupItem::Copy}},
        {"user list, empty slot",
         MenuOrigin::UserList,
         [](EditingTest& t) { t.PickUserRow(0, 5); },
         {PopupItem::NewUser}},
        {"user list, no row",
         MenuOrigin::UserList,
         [](EditingTest& t) { t.SelectChannelNode(0); },
         {}},
        {"another control", MenuOrigin::Other, [](EditingTest& t) { t.PickUserRow(0, 1); }, {}},
    };
    // Every case reuses this fixture, so the selection left by the previous case must be cleared
    // first.
    for (const Case& c : cases) {
        EditingTest& rig = *this;
        // The tree is cleared, the repeater reported through TreeSelectionChanged, and the tree
        // cleared again, so each case begins from the same selection whatever the previous one
        // chose.
        rig.views.tree.Select(std::nullopt);
        rig.controller.TreeSelectionChanged(kvr::NodeAddress::Repeater());
        rig.views.tree.Select(std::nullopt);
        c.select(rig);
        rig.ui.origin = c.origin;
        // PrepareContextMenu reads the origin set on the ui together with the current selection
        // and sets the enabled state of the popup items.
        rig.controller.PrepareContextMenu();
        EXPECT_EQ(rig.ui.EnabledPopupItems(), c.offered) << c.name;
        // One entry per popup item is required, so an item enabled by an earlier case cannot stay
        // enabled without being set again.
        EXPECT_EQ(rig.ui.popupEnabled.size(), static_cast<std::size_t>(kvr::kPopupItemCount))
            << "every item is set each time";
    }
}

TEST_F(EditingTest, F2InTheTreeOpensThePreparedMenuAtAFixedPlace) {
    // The empty slot 5 of channel 0 is selected, so F2 should prepare a menu offering only
    // NewUser, make 5 the selected user and show the menu at 100,100.
    views.tree.Select(kvr::NodeAddress::User(0, 5));
    EXPECT_TRUE(controller.KeyPressed(kvr::MenuOrigin::Tree, kvr::ViewKey::F2));
    EXPECT_EQ(ui.menusShown, (std::vector<std::pair<int, int>>{{100, 100}}));
    EXPECT_EQ(ui.origin, MenuOrigin::Tree);
    EXPECT_EQ(ui.EnabledPopupItems(), std::vector<PopupItem>{PopupItem::NewUser});
    EXPECT_EQ(State().SelectedUser, 5);
    // Any key other than F2 returns false, so the tree handles it itself.
    EXPECT_FALSE(controller.KeyPressed(kvr::MenuOrigin::Tree, kvr::ViewKey::Other));
}

// A plain TEST rather than the fixture, because each case needs its own rig: a delete in one case
// would otherwise empty what the next case selects.
TEST(EditingDeleteKey, DeletesWhatTheContextMenuWouldOfferToDeleteAfterItsQuestion) {
    using Rig = ControllerRig;
    struct Case {
        const char* name;
        // The key counts as consumed only when it leads to a question.
        std::function<bool(Rig&)> selectAndPress;  // returns whether the key was consumed
        std::string question;                      // "" for none
        int emptiedChannel;                        // -1 for none
        int emptiedSlot;                           // of channel 0; -1 for none
    };
    // Selects the given fake node in the tree and presses Delete with the tree as origin,
    // returning whether the controller consumed the key.
    const auto treeNode = [](Rig& r, kvrtest::FakeNode* node) {
        r.views.tree.Select(node->address);
        return r.controller.KeyPressed(kvr::MenuOrigin::Tree, kvr::ViewKey::Delete);
    };
    // The expected questions are taken from the message catalogue, so a change in wording there
    // does not break these cases.
    const std::string deleteChannel =
        kvr::MessageText(kvr::Message{kvr::MessageId::DeleteChannelQuestion});
    const std::string deleteUser =
        kvr::MessageText(kvr::Message{kvr::MessageId::DeleteUserQuestion});
    // Only channels and slots in use can be deleted; empty ones, the system node, no selection, no
    // row and other keys all expect no question and an unconsumed key.
    const Case cases[] = {
        {"tree, channel in use", [&](Rig& r) { return treeNode(r, r.views.tree.ChannelNode(0)); },
         deleteChannel, 0, -1},
        {"tree, slot in use", [&](Rig& r) { return treeNode(r, r.views.tree.SlotNode(0, 1)); },
         deleteUser, -1, 1},
        {"tree, empty channel", [&](Rig& r) { return treeNode(r, r.views.tree.ChannelNode(1)); },
         "", -1, -1},
        {"tree, empty slot", [&](Rig& r) { return treeNode(r, r.views.tree.SlotNode(0, 5)); }, "",
         -1, -1},
        {"tree, system", [&](Rig& r) { return treeNode(r, r.views.tree.Root()); }, "", -1, -1},
        {"tree, nothing selected",
         [](Rig& r) {
             return r.controller.KeyPressed(kvr::MenuOrigin::Tree, kvr::ViewKey::Delete);
         },
         "", -1, -1},
        {"channel list, channel in use",
         [](Rig& r) {
             r.controller.ChannelSelectionChanged(0);
             return r.controller.KeyPressed(kvr::MenuOrigin::ChannelList, kvr::ViewKey::Delete);
         },
         deleteChannel, 0, -1},
        {"channel list, no row",
         [](Rig& r) {
             return r.controller.KeyPressed(kvr::MenuOrigin::ChannelList, kvr::ViewKey::Delete);
         },
         "", -1, -1},
        {"channel list, another key",
         [](Rig& r) {
             // A key other than Delete is passed on even with a channel in use selected.
             r.controller.ChannelSelectionChanged(0);
             return r.controller.KeyPressed(kvr::MenuOrigin::ChannelList, kvr::ViewKey::Other);
         },
         "", -1, -1},
        {"user list, slot in use",
         [](Rig& r) {
             r.SelectChannelNode(0);
             r.controller.UserSelectionChanged(1);
             return r.controller.KeyPressed(kvr::MenuOrigin::UserList, kvr::ViewKey::Delete);
         },
         deleteUser, -1, 1},
        {"user list, empty slot",
         [](Rig& r) {
             r.SelectChannelNode(0);
             r.controller.UserSelectionChanged(5);
             return r.controller.KeyPressed(kvr::MenuOrigin::UserList, kvr::ViewKey::Delete);
         },
         "", -1, -1},
    };
    for (const Case& c : cases) {
        // A fresh rig per case keeps the sample system whole for every selection.
        Rig rig;
        rig.Load(kvrtest::SampleSystem());
        // One Yes is queued for the question; cases that ask nothing leave it unanswered.
        rig.ui.answers = {Answer::Yes};
        const bool consumed = c.selectAndPress(rig);
        const bool asks = !c.question.empty();
        // Consumed exactly when a question was expected, and that question comes with a single
        // beep.
        EXPECT_EQ(consumed, asks) << c.name;
        EXPECT_EQ(rig.ui.MessageTexts(),
                  asks ? std::vector<std::string>{c.question} : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(rig.ui.beeps, asks ? 1 : 0) << c.name;
        const kvr::RepeaterSystem& now = rig.State().CurrentSystem;
        // Channels 0 and 2 are the in-use channels of the sample; only the one named by
        // emptiedChannel may be empty afterwards.
        for (int channel : {0, 2})
            EXPECT_EQ(now.Channel(channel).IsEmpty(), channel == c.emptiedChannel)
                << c.name << " channel " << channel;
        // The slot expectations describe a channel 0 that still stands, so they are skipped when
        // channel 0 itself was deleted.
        if (c.emptiedChannel != 0) {
            for (int slot : {0, 1})
                EXPECT_EQ(now.User(0, slot).IsEmpty(), slot == c.emptiedSlot)
                    << c.name << " slot " << slot;
        }
        // DataChanged is set exactly when a delete went ahead after its question.
        EXPECT_EQ(rig.State().DataChanged, asks) << c.name;
    }
}

TEST(EditingDeleteKey, AnsweringNoDeletesNothing) {
    ControllerRig rig;
    rig.Load(kvrtest::SampleSystem());
    rig.SelectSlotNode(0, 1);
    // With No answered, the key is still consumed because the question was asked, but the user in
    // slot 1 stays and nothing counts as changed.
    rig.ui.answers = {Answer::No};
    EXPECT_TRUE(rig.controller.KeyPressed(kvr::MenuOrigin::Tree, kvr::ViewKey::Delete));
    EXPECT_FALSE(rig.State().CurrentSystem.User(0, 1).IsEmpty());
    EXPECT_FALSE(rig.State().DataChanged);
}

// With an empty model the caption depends on whether the channel is empty or in use; a model name,
// shown here for empty channel 1, becomes the caption instead.
TEST_F(EditingTest, ChannelEditorCaptionFollowsEmptinessUnlessAModelNamesIt) {
    struct Case {
        const char* model;
        int channel;
        const char* caption;
    };
    for (const Case c : {Case{"", 1, "Create New Channel"}, Case{"", 0, "Edit Channel"},
                         Case{"KVR-A1", 1, "KVR-A1"}}) {
        // Each case gets its own rig so that only one dialog is recorded and dialogs[0] is the one
        // just opened.
        ControllerRig rig;
        rig.Load(kvrtest::SampleSystem());
        rig.MutableState().CurrentSystem.SetField(kvr::SystemField::Model, c.model);
        rig.controller.ChannelSelectionChanged(c.channel);
        rig.controller.Run(kvr::PopupItem::EditChannel);
        ASSERT_EQ(rig.ui.dialogs.size(), 1u);
        EXPECT_EQ(rig.ui.dialogs[0].caption, c.caption) << c.model << " " << c.channel;
    }
}

TEST_F(EditingTest, EditedChannelIsStoredAndItsUserListComesToTheFront) {
    // The channel list row is set directly, not through ChannelSelectionChanged, because
    // OpenSelectedChannel reads the selected row of the list.
    views.channelList.selectedRow = 0;
    // The script takes the place of the person at the dialog: it opens, renames the channel to
    // RELAY and finishes.
    ui.onChannelEditor = [](kvr::ChannelEditor& editor) {
        editor.Opened();
        editor.SetField(kvr::ChannelField::Name, "RELAY");
        editor.Finish();
    };
    controller.OpenSelectedChannel();

    ASSERT_EQ(ui.DialogCount("channel"), 1);
    // The streamed front() is evaluated only when the expectation fails, that is only when the
    // warnings vector is not empty.
    EXPECT_TRUE(editorOperator.warnings.empty()) << editorOperator.warnings.front();
    EXPECT_EQ(kvrtest::NameOf(State().CurrentSystem, 0), "RELAY");
    EXPECT_EQ(views.tree.ChannelNode(0)->text, "RELAY");
    EXPECT_EQ(views.channelList.Row(0).caption, "RELAY");
    // After the save, the user list for channel 0 is shown with its 24 slot rows.
    EXPECT_TRUE(views.userList.visible);
    EXPECT_EQ(views.userList.RowCount(), 24);
    EXPECT_TRUE(State().DataChanged);
}

TEST_F(EditingTest, CancelledEditorsChangeNothing) {
    // The whole system is copied so that slot 1 of channel 0 can be compared after both editors
    // close.
    const kvr::RepeaterSystem before = State().CurrentSystem;
    controller.ChannelSelectionChanged(0);
    controller.Run(kvr::PopupItem::EditChannel);
    PickUserRow(0, 1);
    controller.Run(kvr::PopupItem::EditUser);
    // No editor scripts are set, and both dialogs are expected to open and leave the system and
    // DataChanged untouched.
    EXPECT_EQ(ui.dialogs.size(), 2u);
    EXPECT_FALSE(State().DataChanged);
    EXPECT_TRUE(State().CurrentSystem.User(0, 1) == before.User(0, 1));
}

TEST_F(EditingTest, DeleteChannelAsksThenResetsTheChannel) {
    SelectChannelNode(0);
    // Two answers are queued: No for the first run, Yes for the second.
    ui.answers = {Answer::No, Answer::Yes};
    controller.Run(kvr::PopupItem::DeleteChannel);
    EXPECT_FALSE(Channel(0).IsEmpty());
    EXPECT_FALSE(State().DataChanged);

    controller.Run(kvr::PopupItem::DeleteChannel);
    // messages[0] is the question that the No answered.
    EXPECT_EQ(ui.messages[0].text, "Are you sure you want to delete this channel?");
    EXPECT_EQ(ui.messages[0].buttons, kvr::MessageButtons::YesNo);
    EXPECT_EQ(ui.messages[0].beepsBefore, 1);
    EXPECT_TRUE(Channel(0).IsEmpty());
    // A reset channel is empty yet keeps a default name, CHAN01 for channel 0, and the tree and
    // user list drop its slots.
    EXPECT_EQ(Channel(0).Field(ChannelField::Name), "CHAN01");
    EXPECT_TRUE(views.tree.ChannelNode(0)->children.empty());
    EXPECT_EQ(views.userList.RowCount(), 0);
    EXPECT_TRUE(State().DataChanged);
}

TEST_F(EditingTest, ResetAirtimeZeroesOccupiedSlotsAsAChangeToSave) {
    SelectChannelNode(0);
    ui.answers = {Answer::Yes};
    controller.Run(kvr::PopupItem::ResetChannelAirtime);
    // Occupied slot 1 gets "0" in both counters, while empty slot 5 keeps "".
    EXPECT_EQ(State().CurrentSystem.User(0, 1).Field(UserField::AirMinutes), "0");
    EXPECT_EQ(State().CurrentSystem.User(0, 1).Field(UserField::AirSeconds), "0");
    EXPECT_EQ(State().CurrentSystem.User(0, 5).Field(UserField::AirMinutes), "");
    // Column 11 of the user list row shows the zeroed counter at once.
    EXPECT_EQ(views.userList.Row(1).subItems[11], "0");
    // The zeroed counters are what Save and Program would write: closing asks.
    EXPECT_TRUE(State().DataChanged);
    // Cancel on the save question keeps the window open, which shows the reset counts as an
    // unsaved change.
    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(controller.MayClose());
}

TEST_F(EditingTest, SavedDcsUserWithItsOwnCodeDrivesTheChannelFields) {
    // A channel without users takes a DCS user with a user-defined code in slot 7.
    SelectChannelNode(2);
    PickUserRow(2, 7);
    // The script saves a DCS receive user named CAROL whose own code is 777, then finishes.
    ui.onUserEditor = [](kvr::UserEditor& editor) {
        editor.SetUserId("CAROL");
        editor.ChooseReceiveDcs();
        editor.UseReceiveOwnCode(true);
        editor.SetRxOwnCodeText("777");
        editor.Finish();
    };
    controller.Run(kvr::PopupItem::NewUser);

    ASSERT_EQ(ui.dialogs.size(), 1u);
    // The caption names the slot in two digits: slot 7 gives "Slot 07".
    EXPECT_EQ(ui.dialogs[0].caption, "Create New User -- Slot 07");
    const kvr::RepeaterUser stored = State().CurrentSystem.User(2, 7);
    EXPECT_EQ(stored.Field(UserField::UserId), "CAROL");
    EXPECT_EQ(stored.Field(UserField::RxCode), "777");
    EXPECT_EQ(stored.Field(UserField::AirMinutes), "");
    // Saving this user rewrites the channel: DCS decode on, CTCSS decode off, user DCS on, with
    // the slot number 7 and code 777 copied to the channel.
    EXPECT_EQ(Channel(2).Field(ChannelField::DcsDecode), "YES");
    EXPECT_EQ(Channel(2).Field(ChannelField::CtcssDecode), "NO");
    EXPECT_EQ(Channel(2).Field(ChannelField::RxUserDcs), "YES");
    EXPECT_EQ(Channel(2).Field(ChannelField::UserDcsSlot), "7");
    EXPECT_EQ(Channel(2).Field(ChannelField::RxUserDcsCode), "777");
    EXPECT_EQ(views.tree.SlotNode(2, 7)->text, "CAROL");
    EXPECT_EQ(views.tree.SlotNode(2, 7)->image, kvr::TreeImages::SlotInUse);
    EXPECT_TRUE(State().DataChanged);

    // Editing the slot again hands the editor its own code.
    ui.onUserEditor = [](kvr::UserEditor& editor) {
        // The editor's receive settings are rebuilt from the channel fields, so it sees own code
        // 777 again.
        EXPECT_TRUE(editor.Rx().ownCode);
        EXPECT_EQ(editor.Rx().ownCodeText, "777");
        editor.Cancel();
    };
    controller.Run(kvr::PopupItem::EditUser);
    EXPECT_EQ(ui.dialogs.back().caption, "Edit User -- Slot 07");
}

TEST_F(EditingTest, OtherSlotsOfTheChannelGetNoUserDefinedCode) {
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    kvr::RepeaterChannel channel = system.Channel(0);
    // Channel 0 names slot 0 as the slot with the user-defined DCS code 777; editing slot 1 must
    // not pick that code up.
    channel.SetField(ChannelField::RxUserDcs, "YES");
    channel.SetField(ChannelField::UserDcsSlot, "0");
    channel.SetField(ChannelField::RxUserDcsCode, "777");
    channel.SetField(ChannelField::CtcssDecode, "NO");
    system.SetChannel(0, channel);
    Load(system);
    PickUserRow(0, 1);
    ui.onUserEditor = [](kvr::UserEditor& editor) {
        EXPECT_FALSE(editor.Rx().ownCode);
        editor.Cancel();
    };
    controller.Run(kvr::PopupItem::EditUser);
    EXPECT_EQ(ui.DialogCount("user"), 1);
}

TEST_F(EditingTest, SavedCtcssUserMakesTheChannelACtcssChannel) {
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    kvr::RepeaterChannel channel = system.Channel(2);
    channel.SetField(ChannelField::DcsDecode, "YES");
    channel.SetUser(0, kvrtest::DcsUser(0, "DAN", "023"));
    system.SetChannel(2, channel);
    Load(system);
    PickUserRow(2, 0);
    ui.onUserEditor = [](kvr::UserEditor& editor) {
        editor.ChooseReceiveCtcss();
        // Tone index 0 is expected to be stored as "67.0" and to switch the channel from DCS to
        // CTCSS decode.
        editor.SetRxTone(0);
        editor.Finish();
    };
    controller.Run(kvr::PopupItem::EditUser);
    EXPECT_EQ(State().CurrentSystem.User(2, 0).Field(UserField::RxCode), "67.0");
    EXPECT_EQ(Channel(2).Field(ChannelField::CtcssDecode), "YES");
    EXPECT_EQ(Channel(2).Field(ChannelField::DcsDecode), "NO");
}

TEST_F(EditingTest, DcsChannelRefusesASecondUser) {
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    kvr::RepeaterChannel channel = system.Channel(2);
    channel.SetUser(0, kvrtest::DcsUser(0, "DAN", "023"));
    channel.SetField(ChannelField::DcsDecode, "YES");
    system.SetChannel(2, channel);
    Load(system);
    PickUserRow(2, 3);
    // A new user in slot 3 of a DCS channel that already has a user in slot 0 is refused before
    // any dialog opens.
    controller.Run(kvr::PopupItem::NewUser);

    EXPECT_EQ(ui.DialogCount("user"), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The text, trailing space included, is compared exactly; the information message comes
    // without a beep and changes nothing.
    EXPECT_EQ(ui.messages[0].text, "DCS Decode only allows 1 user. ");
    EXPECT_EQ(ui.messages[0].kind, kvr::MessageKind::Information);
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_FALSE(State().DataChanged);
}

TEST_F(EditingTest, DcsChannelStillRefusesNewUsersAfterItsOnlyUserWasDeleted) {
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    kvr::RepeaterChannel channel = system.Channel(2);
    channel.SetUser(0, kvrtest::DcsUser(0, "DAN", "023"));
    channel.SetField(ChannelField::DcsDecode, "YES");
    system.SetChannel(2, channel);
    Load(system);
    PickUserRow(2, 0);
    ui.answers = {Answer::Yes};
    controller.Run(kvr::PopupItem::DeleteUser);
    // Deleting the only user keeps DcsDecode at YES, so the channel still counts as a DCS channel
    // and refuses the next new user.
    EXPECT_EQ(Channel(2).Field(ChannelField::DcsDecode), "YES")
        << "a delete keeps the decode fields";

    PickUserRow(2, 3);
    controller.Run(kvr::PopupItem::NewUser);
    EXPECT_EQ(ui.DialogCount("user"), 0);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, "DCS Decode only allows 1 user. ");
}

TEST_F(EditingTest, CtcssChannelHidesTheReceiveDcsChoiceExceptForItsOnlyUser) {
    struct Case {
        const char* name;
        int occupiedSlots;  // CTCSS users in slots 0..n-1
        int slot;           // the slot edited
        bool dcsVisible;
    };
    // The DCS choice is shown only when editing the single occupied slot; a new user beside
    // others, one of two users, or the first user of a channel with none all hide it.
    const Case cases[] = {
        {"new user beside two", 2, 5, false},
        {"one of two users", 2, 1, false},
        {"the only user", 1, 0, true},
        {"first user of an emptied channel", 0, 0, false},
    };
    for (const Case& c : cases) {
        ControllerRig rig;
        kvr::RepeaterSystem system = kvrtest::SampleSystem();
        kvr::RepeaterChannel channel = kvrtest::ChannelInUse(3, "CT");
        for (int s = 0; s < c.occupiedSlots; ++s) channel.SetUser(s, kvrtest::CtcssUser(s, "U"));
        channel.SetField(ChannelField::CtcssDecode, "YES");
        system.SetChannel(3, channel);
        rig.Load(system);
        rig.SelectChannelNode(3);
        rig.controller.UserSelectionChanged(c.slot);
        bool visible = false;
        // The flag is captured by reference because the script runs inside Run and the result is
        // checked afterwards.
        rig.ui.onUserEditor = [&visible](kvr::UserEditor& editor) {
            visible = editor.ReceiveDcsShown();
            editor.Cancel();
        };
        rig.controller.Run(kvr::PopupItem::EditUser);
        ASSERT_EQ(rig.ui.DialogCount("user"), 1) << c.name;
        EXPECT_EQ(visible, c.dcsVisible) << c.name;
    }
}

TEST_F(EditingTest, DeleteUserEmptiesTheSlotAndItsViews) {
    PickUserRow(0, 1);
    ui.answers = {Answer::Yes};
    controller.Run(kvr::PopupItem::DeleteUser);
    EXPECT_EQ(ui.messages[0].text, "Are you sure you want to delete this user?");
    EXPECT_TRUE(State().CurrentSystem.User(0, 1).IsEmpty());
    // The emptied slot keeps a default id, USER01 for slot 1, which the tree shows with the
    // empty-slot image.
    EXPECT_EQ(State().CurrentSystem.User(0, 1).Field(UserField::UserId), "USER01");
    EXPECT_EQ(views.tree.SlotNode(0, 1)->text, "USER01");
    EXPECT_EQ(views.tree.SlotNode(0, 1)->image, kvr::TreeImages::EmptySlot);
    // The list row keeps its slot number as caption but blanks the user's columns.
    EXPECT_EQ(views.userList.Row(1).caption, "01");
    EXPECT_EQ(views.userList.Row(1).subItems[2], "");
    EXPECT_TRUE(State().DataChanged);
}

TEST_F(EditingTest, CommandsWithoutACurrentChannelOrSlotDoNothing) {
    SelectChannelNode(0);  // a channel but no slot
    const kvr::RepeaterSystem before = State().CurrentSystem;
    controller.Run(kvr::PopupItem::EditUser);
    controller.Run(kvr::PopupItem::DeleteUser);
    // Selecting the repeater drops the current channel as well, so the channel commands that
    // follow find nothing to act on either.
    controller.TreeSelectionChanged(kvr::NodeAddress::Repeater());
    controller.Run(kvr::PopupItem::EditChannel);
    controller.Run(kvr::PopupItem::DeleteChannel);
    controller.Run(kvr::PopupItem::ResetChannelAirtime);
    controller.Run(kvr::PopupItem::EditUser);
    controller.Run(kvr::PopupItem::DeleteUser);
    controller.OpenSelectedChannel();  // no row selected
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_TRUE(ui.messages.empty());
    // Neither dialogs nor questions appeared, and the system is unchanged.
    EXPECT_TRUE(State().CurrentSystem == before);
}

TEST_F(EditingTest, KeysInTheListsOpenTheEditors) {
    views.channelList.selectedRow = 2;
    // Any typed key opens the channel editor for the selected row 2 but returns false, so the list
    // still receives it.
    EXPECT_FALSE(controller.TypedInChannelList('x')) << "the key is passed on";
    EXPECT_EQ(ui.DialogCount("channel"), 1);
    EXPECT_EQ(State().SelectedChannel, 2);

    PickUserRow(0, 1);
    // In the user list only Enter ('\r') opens the editor; other keys are passed on.
    EXPECT_FALSE(controller.TypedInUserList('x'));
    EXPECT_EQ(ui.DialogCount("user"), 0);
    EXPECT_TRUE(controller.TypedInUserList('\r'));
    EXPECT_EQ(ui.DialogCount("user"), 1);
    // With no row selected, Enter is still consumed but opens nothing.
    views.userList.selectedRow = -1;
    EXPECT_TRUE(controller.TypedInUserList('\r')) << "Enter is consumed without a row too";
    EXPECT_EQ(ui.DialogCount("user"), 1);
}

TEST_F(EditingTest, ListChangesMoveTheSelection) {
    PickUserRow(0, 4);
    // Choosing another channel clears the slot selection to -1 until a user row is chosen.
    controller.ChannelSelectionChanged(2);
    EXPECT_EQ(State().SelectedChannel, 2);
    EXPECT_EQ(State().SelectedUser, -1);
    controller.UserSelectionChanged(9);
    EXPECT_EQ(State().SelectedUser, 9);
}

TEST_F(EditingTest, EditSystemKeepsTheFileAndShowsTheModelName) {
    kvr::RepeaterSystem system;
    // A reset system with only its model set keeps the other system fields at their reset values.
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-A1");
    Load(system);
    // A file name is set to show that editing the system keeps it.
    MutableState().FileName = "C:\\club.rpt";
    ui.onSystemEditor = kvrtest::ChooseSystem("KVR-B0", "abc");
    controller.Run(kvr::PopupItem::EditSystem);

    EXPECT_EQ(ui.dialogs[0].caption, "Edit System");
    EXPECT_EQ(State().CurrentSystem.Model(), "KVR-B0");
    EXPECT_EQ(State().CurrentSystem.Password(), "abc");
    // The tree root is expected to show KVR-B1 for the stored model KVR-B0, as the status bar
    // does.
    EXPECT_EQ(views.tree.Root()->text, "KVR-B1");
    EXPECT_EQ(State().FileName, "C:\\club.rpt");
    EXPECT_TRUE(State().DataChanged) << "a new password must not be lost on close";

    // The flag is cleared by hand so that the second run can show that finishing without a change
    // leaves it false.
    MutableState().DataChanged = false;
    ui.onSystemEditor = [](kvr::SystemEditor& editor) { editor.Finish(); };
    controller.Run(kvr::PopupItem::EditSystem);
    EXPECT_FALSE(State().DataChanged) << "nothing changed";
}

}  // namespace
