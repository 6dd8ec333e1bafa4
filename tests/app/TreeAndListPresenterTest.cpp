/*
 * Tests how the presenter turns the document in MainWindowState into FakeViews: a tree with the
 * model at the root, sixteen channel nodes and twenty-four slot nodes under each channel in use,
 * plus a channel list and a user list, only one of which is visible. A test first puts a system
 * into state.CurrentSystem and rebuilds the views (Show), then selects nodes or stores edited
 * records. Selecting writes SelectedChannel and SelectedUser back into the shared state. Storing
 * changes the state and updates the affected nodes and rows in place. Every check is on what is
 * shown, while the stored data must stay exactly as it was given.
 */
#include <gtest/gtest.h>

#include <string>

#include "ControllerRig.h"
#include "app/TreeAndListPresenter.h"

namespace {

using kvr::ChannelField;
using kvr::MainWindowState;
using kvr::TreeAndListPresenter;
using kvr::UserField;
using kvrtest::FakeViews;

// state and views are declared before presenter, so they are built before it is, as its
// initializer needs them.
class PresenterTest : public ::testing::Test {
  protected:
    PresenterTest() : presenter(state, views.Bind()) {}

    // The system has to be in state before RebuildViews, because the rebuild reads it from there.
    void Show(const kvr::RepeaterSystem& system) {
        state.CurrentSystem = system;
        presenter.RebuildViews();
    }

    MainWindowState state;
    FakeViews views;
    TreeAndListPresenter presenter;
};

TEST_F(PresenterTest, NewDocumentShowsSixteenEmptyChannelsUnderTheModel) {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-A1");
    // A selection made before the rebuild; it must be cleared to -1 by the rebuild.
    state.SelectedChannel = 4;
    Show(system);

    const kvrtest::FakeNode* root = views.tree.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(views.tree.TopNodes().size(), 1u);
    EXPECT_EQ(root->text, "KVR-A1");
    // The root is expanded. Empty channels have no slot nodes and stay collapsed.
    EXPECT_TRUE(root->expanded);
    ASSERT_EQ(root->children.size(), 16u);
    EXPECT_EQ(root->children[0]->text, "CHAN01");
    EXPECT_EQ(root->children[15]->text, "CHAN16");
    for (const auto& channel : root->children) {
        EXPECT_EQ(channel->image, kvr::TreeImages::EmptyChannel);
        EXPECT_TRUE(channel->children.empty());
        EXPECT_FALSE(channel->expanded);
    }
    ASSERT_EQ(views.channelList.RowCount(), 16);
    EXPECT_EQ(views.channelList.Row(3).caption, "CHAN04");
    // An empty channel's row shows its default name as the caption, with all eight other cells
    // blank.
    EXPECT_EQ(views.channelList.Row(3).subItems, std::vector<std::string>(8, ""));
    // With nothing selected, the channel list is shown and the user list is hidden.
    EXPECT_TRUE(views.channelList.visible);
    EXPECT_FALSE(views.userList.visible);
    EXPECT_EQ(state.SelectedChannel, -1);
    EXPECT_EQ(state.SelectedUser, -1);
}

TEST_F(PresenterTest, RootShowsTheModelDisplayName) {
    const std::pair<const char*, const char*> cases[] = {
        {"KVR-B0", "KVR-B1"}, {"KVR-MB", "KVR-MB"}, {"", "KVR-PROG"}, {"KVR-Z9", "KVR-PROG"}};
    // A known model code is mapped to its display name. An empty or unknown code falls back to
    // KVR-PROG.
    for (const auto& [model, shown] : cases) {
        kvr::RepeaterSystem system;
        system.Reset();
        system.SetField(kvr::SystemField::Model, model);
        Show(system);
        EXPECT_EQ(views.tree.Root()->text, shown) << model;
    }
}

TEST_F(PresenterTest, ListColumnsCarryTitlesAndWidths) {
    Show(kvrtest::SampleSystem());
    std::vector<int> channelWidths, userWidths;
    for (const auto& c : views.channelList.columns) channelWidths.push_back(c.width);
    for (const auto& c : views.userList.columns) userWidths.push_back(c.width);
    EXPECT_EQ(channelWidths, (std::vector<int>{105, 77, 77, 60, 45, 75, 55, 80, 50}));
    EXPECT_EQ(userWidths,
              (std::vector<int>{35, 75, 45, 55, 70, 45, 55, 70, 40, 60, 45, 35, 50, 40}));
    EXPECT_EQ(views.channelList.columns[1].caption, "Rx (Mhz)");
}

// A channel in use always has twenty-four slot nodes. An empty slot shows its default name and the
// empty-slot image.
TEST_F(PresenterTest, ChannelInUseHasTwentyFourSlotNodesAndRows) {
    Show(kvrtest::SampleSystem());
    const kvrtest::FakeNode* local = views.tree.ChannelNode(0);
    EXPECT_EQ(local->image, kvr::TreeImages::ChannelInUse);
    ASSERT_EQ(local->children.size(), 24u);
    EXPECT_EQ(local->children[1]->text, "ALICE");
    EXPECT_EQ(local->children[1]->image, kvr::TreeImages::SlotInUse);
    EXPECT_EQ(local->children[5]->text, "USER05");
    EXPECT_EQ(local->children[5]->image, kvr::TreeImages::EmptySlot);

    presenter.SelectNode(kvr::NodeAddress::Channel(0));
    ASSERT_EQ(views.userList.RowCount(), 24);
    // The caption is the slot number in two digits, and the remaining thirteen of the fourteen
    // columns are sub-items. An empty slot shows only its default name.
    EXPECT_EQ(views.userList.Row(5).caption, "05");
    EXPECT_EQ(views.userList.Row(5).subItems[0], "USER05");
    EXPECT_EQ(views.userList.Row(5).subItems[1], "");
    EXPECT_EQ(views.userList.Row(1).subItems.size(), 13u);
    EXPECT_TRUE(views.userList.visible);
    EXPECT_FALSE(views.channelList.visible);
}

TEST_F(PresenterTest, SelectingTheShownChannelAgainDoesNotRefillItsList) {
    Show(kvrtest::SampleSystem());
    const auto node = kvr::NodeAddress::Channel(0);
    presenter.SelectNode(node);
    // The hide count tells whether the user list was refilled.
    const int hidesAfterFirst = views.userList.hides;
    // Selecting the same channel again leaves the list as it is.
    presenter.SelectNode(node);
    EXPECT_EQ(views.userList.hides, hidesAfterFirst);

    presenter.SelectNode(kvr::NodeAddress::Repeater());
    EXPECT_TRUE(views.channelList.visible);
    // Once the repeater node has shown the channel list, selecting the channel refills its user
    // list. Choosing a channel node clears SelectedUser to -1.
    presenter.SelectNode(node);
    EXPECT_GT(views.userList.hides, hidesAfterFirst);
    EXPECT_EQ(state.SelectedChannel, 0);
    EXPECT_EQ(state.SelectedUser, -1);
}

TEST_F(PresenterTest, SelectingASlotNodeSetsChannelAndSlot) {
    Show(kvrtest::SampleSystem());
    presenter.SelectNode(kvr::NodeAddress::User(0, 7));
    EXPECT_EQ(state.SelectedChannel, 0);
    EXPECT_EQ(state.SelectedUser, 7);
    EXPECT_TRUE(views.userList.visible);
}

// The channel's DCS flag disagrees with its users. Showing the list must not write any correction
// back into the document.
TEST_F(PresenterTest, ShowingAUserListLeavesTheDocumentAsItWas) {
    // Decode fields that disagree with the users, as a file may hold them.
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    kvr::RepeaterChannel channel = system.Channel(0);
    channel.SetUser(2, kvrtest::CtcssUser(2, "BOB"));
    channel.SetUser(7, kvrtest::DcsUser(7, "CAROL", "023"));
    channel.SetField(ChannelField::TxUserDcs, "YES");
    system.SetChannel(0, channel);
    Show(system);
    presenter.SelectNode(kvr::NodeAddress::Channel(0));

    EXPECT_TRUE(views.userList.visible);
    EXPECT_EQ(views.userList.Row(7).caption, "07");
    EXPECT_TRUE(state.CurrentSystem == system);
}

// The channel's user-defined codes stand in for the codes a user's record
// cannot hold (the marker a decoded record gives them): the receive code for
// the slot the channel names, the transmit code for any. A code of the list
// is the user's own and shows as it is.
TEST_F(PresenterTest, UserDefinedCodesShowInTheRowsOnly) {
    struct Case {
        const char* userDcsSlot;
        const char* code;  // the user's receive and transmit code
        const char* rxShown;
        const char* txShown;
    };
    // The slot is matched as written: "7" matches slot 7 but "07" does not. The transmit code
    // stands in regardless of slot, and a listed code such as 023 shows as it is.
    for (const Case c : {Case{"7", "UDC", "777", "765"}, Case{"07", "UDC", "UDC", "765"},
                         Case{"3", "UDC", "UDC", "765"}, Case{"7", "023", "023", "023"}}) {
        SCOPED_TRACE(std::string(c.userDcsSlot) + " " + c.code);
        kvr::RepeaterSystem system;
        system.Reset();
        system.SetField(kvr::SystemField::Model, "KVR-A1");
        kvr::RepeaterChannel channel = kvrtest::ChannelInUse(0, "DCS");
        kvr::RepeaterUser user = kvrtest::DcsUser(7, "CAROL", c.code);
        user.SetField(UserField::TxType, "DCS");
        user.SetField(UserField::TxCode, c.code);
        channel.SetUser(7, user);
        channel.SetField(ChannelField::RxUserDcs, "YES");
        channel.SetField(ChannelField::TxUserDcs, "YES");
        channel.SetField(ChannelField::UserDcsSlot, c.userDcsSlot);
        channel.SetField(ChannelField::RxUserDcsCode, "777");
        channel.SetField(ChannelField::TxUserDcsCode, "765");
        system.SetChannel(0, channel);
        Show(system);
        presenter.SelectNode(kvr::NodeAddress::Channel(0));

        const auto& row = views.userList.Row(7).subItems;
        EXPECT_EQ(row[3], c.rxShown);
        EXPECT_EQ(row[6], c.txShown) << "the transmit code needs no slot match";
        EXPECT_EQ(state.CurrentSystem.User(0, 7).Field(UserField::RxCode), c.code);
    }
}

// Covers the three cases of storing a channel: empty over in use, in use over empty, and in use
// over in use.
TEST_F(PresenterTest, StoringAChannelAddsOrRemovesItsSlotNodes) {
    Show(kvrtest::SampleSystem());
    // Empty over in use: the slots go.
    kvr::RepeaterChannel empty;
    empty.Reset(0);
    presenter.StoreChannel(0, empty);
    EXPECT_TRUE(views.tree.ChannelNode(0)->children.empty());
    EXPECT_EQ(views.tree.ChannelNode(0)->image, kvr::TreeImages::EmptyChannel);
    EXPECT_EQ(views.tree.ChannelNode(0)->text, "CHAN01");
    EXPECT_EQ(views.channelList.Row(0).caption, "CHAN01");

    // In use over empty: 24 slots appear.
    presenter.StoreChannel(5, kvrtest::ChannelInUse(5, "NEW"));
    EXPECT_EQ(views.tree.ChannelNode(5)->children.size(), 24u);
    EXPECT_EQ(views.tree.ChannelNode(5)->text, "NEW");
    EXPECT_EQ(views.channelList.Row(5).subItems[0], "446.000000");

    // In use over in use: the slot nodes stay and show the users the channel brought.
    const kvrtest::FakeNode* slot = views.tree.SlotNode(5, 3);
    kvr::RepeaterChannel renamed = state.CurrentSystem.Channel(5);
    renamed.SetField(ChannelField::Name, "OTHER");
    renamed.SetUser(3, kvrtest::CtcssUser(3, "DAVE"));
    presenter.StoreChannel(5, renamed);
    EXPECT_EQ(views.tree.ChannelNode(5)->children.size(), 24u);
    // The node object is the same one as before, so storing updates the existing nodes instead of
    // rebuilding them.
    EXPECT_EQ(views.tree.SlotNode(5, 3), slot);
    EXPECT_EQ(slot->text, "DAVE");
    EXPECT_EQ(views.tree.ChannelNode(5)->text, "OTHER");
}

TEST_F(PresenterTest, NamesShowWithoutTheirTrailingBlanksAndAreStoredAsTheyAre) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Only trailing blanks are cut for display. A name of blanks alone shows as an empty string.
    const Case cases[] = {
        {"CHAN01    ", "CHAN01"},                    // padded as decoded from a file
        {"DCSCH   ", "DCSCH"},    {"A B  ", "A B"},  // blanks inside stay
        {"  LEAD", "  LEAD"},                        // and leading ones
        {"        ", ""},         {"PLAIN", "PLAIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        kvr::RepeaterSystem system = kvrtest::SampleSystem();
        kvr::RepeaterChannel channel = system.Channel(0);
        channel.SetField(ChannelField::Name, c.stored);
        kvr::RepeaterUser user = kvrtest::CtcssUser(1, c.stored);
        channel.SetUser(1, user);
        system.SetChannel(0, channel);
        Show(system);
        EXPECT_EQ(views.tree.ChannelNode(0)->text, c.shown);
        EXPECT_EQ(views.tree.SlotNode(0, 1)->text, c.shown);
        EXPECT_EQ(views.channelList.Row(0).caption, c.shown);
        presenter.SelectNode(kvr::NodeAddress::Channel(0));
        EXPECT_EQ(views.userList.Row(1).subItems[0], c.shown);

        // Stored by an editor: shown the same way, kept as typed.
        presenter.StoreChannel(5, kvrtest::ChannelInUse(5, c.stored));
        presenter.StoreUser(5, 2, kvrtest::CtcssUser(2, c.stored));
        EXPECT_EQ(views.tree.ChannelNode(5)->text, c.shown);
        EXPECT_EQ(views.tree.SlotNode(5, 2)->text, c.shown);
        EXPECT_EQ(views.channelList.Row(5).caption, c.shown);
        EXPECT_EQ(state.CurrentSystem.Channel(0).Field(ChannelField::Name), c.stored);
        EXPECT_EQ(state.CurrentSystem.User(0, 1).Field(UserField::UserId), c.stored);
        EXPECT_EQ(state.CurrentSystem.Channel(5).Field(ChannelField::Name), c.stored);
        EXPECT_EQ(state.CurrentSystem.User(5, 2).Field(UserField::UserId), c.stored);
    }
}

TEST_F(PresenterTest, SelectingANodeThatIsNotInTheTreeChangesNothing) {
    Show(kvrtest::SampleSystem());
    // Channel 1 is empty and has no slot nodes, channel 16 is past the sixteenth channel and slot
    // 24 is past the twenty-fourth slot. Selecting any of them selects nothing and leaves the
    // state as it was.
    for (const kvr::NodeAddress node : {kvr::NodeAddress::User(1, 0), kvr::NodeAddress::Channel(16),
                                        kvr::NodeAddress::User(0, 24)}) {
        presenter.SelectNode(node);
        EXPECT_FALSE(views.tree.selected) << node.channel << "/" << node.slot;
        EXPECT_EQ(state.SelectedChannel, -1);
        EXPECT_TRUE(views.channelList.visible);
    }
    // The last slot, 23, can be selected.
    presenter.SelectNode(kvr::NodeAddress::User(0, 23));
    EXPECT_EQ(views.tree.selected, kvr::NodeAddress::User(0, 23));
}

}  // namespace
