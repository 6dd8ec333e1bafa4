// The channel's decode fields follow its users when one is stored, pasted,
// imported or deleted; a new user and receive DCS are offered by one rule.

#include <gtest/gtest.h>

#include "ControllerRig.h"
#include "app/ChannelUsers.h"

namespace {

using kvr::ChannelField;
using kvr::RepeaterChannel;
using kvr::UserField;
namespace ChannelUsers = kvr::ChannelUsers;

// Channel 0 in use as "ROOF", with both decode fields set directly to the given "YES" or "NO".
RepeaterChannel ChannelWith(const char* dcsDecode, const char* ctcssDecode) {
    RepeaterChannel channel = kvrtest::ChannelInUse(0, "ROOF");
    channel.SetField(ChannelField::DcsDecode, dcsDecode);
    channel.SetField(ChannelField::CtcssDecode, ctcssDecode);
    return channel;
}

// On a DCS-decoding channel only a new user is refused, not the slot already holding its user;
// receive DCS is offered with no decode set, on a DCS channel, or to a CTCSS channel's only user.
TEST(ChannelUsersTest, NewUsersAndReceiveDcsAreOfferedByTheDecodeFields) {
    struct Case {
        const char* what;
        const char* dcsDecode;
        const char* ctcssDecode;
        // Users fill slots 0 to users - 1, so OccupiedCount must equal this number.
        int users;  // in slots 0, 1, ...
        int slot;
        bool refused;
        bool receiveDcs;
    };
    const Case cases[] = {
        {"new user, no decode yet", "NO", "NO", 0, 0, false, true},
        {"new user on a DCS channel", "YES", "NO", 1, 5, true, true},
        {"the DCS channel's own user", "YES", "NO", 1, 0, false, true},
        {"new user on a CTCSS channel", "NO", "YES", 1, 5, false, false},
        {"the only user of a CTCSS channel", "NO", "YES", 1, 0, false, true},
        {"one of two users of a CTCSS channel", "NO", "YES", 2, 1, false, false},
    };
    for (const Case& c : cases) {
        RepeaterChannel channel = ChannelWith(c.dcsDecode, c.ctcssDecode);
        for (int slot = 0; slot < c.users; ++slot)
            channel.SetUser(slot, kvrtest::CtcssUser(slot, "U" + std::to_string(slot)));
        EXPECT_EQ(ChannelUsers::OccupiedCount(channel), c.users) << c.what;
        EXPECT_EQ(ChannelUsers::RefusesNewUser(channel, c.slot), c.refused) << c.what;
        EXPECT_EQ(ChannelUsers::ReceiveDcsOffered(channel, c.slot), c.receiveDcs) << c.what;
    }
}

// Users sit in slots 2 and 7 and slot 7's receive type sets the fields, except that a carrier-only
// user there leaves slot 2's CTCSS to decide.
TEST(ChannelUsersTest, TheHighestReceivingSlotDecidesTheDecodeFields) {
    struct Case {
        const char* what;
        const char* lowRx;   // slot 2's receive type, "" for no user
        const char* highRx;  // slot 7's
        const char* dcsDecode;
        const char* ctcssDecode;
    };
    const Case cases[] = {
        {"CTCSS below DCS", "CTCSS", "DCS", "YES", "NO"},
        {"DCS below CTCSS", "DCS", "CTCSS", "NO", "YES"},
        {"carrier only above CTCSS", "CTCSS", "CSQ", "NO", "YES"},
        {"no users: the fields stay", "", "", "YES", "YES"},
    };
    for (const Case& c : cases) {
        RepeaterChannel channel = ChannelWith("YES", "YES");
        const std::pair<int, const char*> users[] = {{2, c.lowRx}, {7, c.highRx}};
        for (const auto& [slot, rx] : users) {
            // An empty receive type leaves the slot empty; with both slots empty FollowUsers must
            // keep the "YES"/"YES" the channel started with.
            if (*rx == '\0') continue;
            kvr::RepeaterUser user = kvrtest::CtcssUser(slot, "U");
            user.SetField(UserField::RxType, rx);
            channel.SetUser(slot, user);
        }
        ChannelUsers::FollowUsers(channel);
        EXPECT_EQ(channel.Field(ChannelField::DcsDecode), c.dcsDecode) << c.what;
        EXPECT_EQ(channel.Field(ChannelField::CtcssDecode), c.ctcssDecode) << c.what;
    }
}

// A DCS user with a user-defined receive code: storing it moves the slot number and code into the
// channel, and ShownUser reads the code back from there.
TEST(ChannelUsersTest, AStoredUsersOwnCodesMoveIntoTheChannel) {
    RepeaterChannel channel = ChannelWith("NO", "NO");
    kvr::RepeaterUser user = kvrtest::DcsUser(4, "CAROL", "777");
    user.SetField(UserField::RxUserDefined, "YES");
    channel.SetUser(4, user);
    ChannelUsers::FollowStoredUser(channel, user, 4);
    EXPECT_EQ(channel.Field(ChannelField::DcsDecode), "YES");
    EXPECT_EQ(channel.Field(ChannelField::RxUserDcs), "YES");
    EXPECT_EQ(channel.Field(ChannelField::UserDcsSlot), "4");
    EXPECT_EQ(channel.Field(ChannelField::RxUserDcsCode), "777");
    EXPECT_EQ(ChannelUsers::ShownUser(channel, 4).Field(UserField::RxCode), "777");
}

// The sample channel 0 gains a DCS user in slot 7 with the decode fields set for DCS, so deleting
// that user leaves only CTCSS users.
TEST(ChannelUsersTest, DeletingAUserMakesTheDecodeFieldsFollowTheUsersLeft) {
    kvrtest::ControllerRig rig;
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    RepeaterChannel channel = system.Channel(0);  // CTCSS users in slots 0 and 1
    channel.SetUser(7, kvrtest::DcsUser(7, "CAROL", "023"));
    channel.SetField(ChannelField::DcsDecode, "YES");
    channel.SetField(ChannelField::CtcssDecode, "NO");
    system.SetChannel(0, channel);
    rig.Load(system);
    const kvr::RepeaterSystem loaded = rig.State().CurrentSystem;

    // Looking at the channel changes nothing.
    rig.SelectChannelNode(0);
    // Selecting a channel must not run FollowUsers by itself, or the loaded system would differ
    // and count as changed.
    EXPECT_TRUE(rig.State().CurrentSystem == loaded);
    EXPECT_FALSE(rig.State().DataChanged);

    rig.PickUserRow(0, 7);
    // The Yes answers the delete's confirmation question.
    rig.ui.answers.push_back(kvr::Answer::Yes);
    rig.controller.Run(kvr::PopupItem::DeleteUser);
    const RepeaterChannel& now = rig.State().CurrentSystem.Channel(0);
    EXPECT_TRUE(now.User(7).IsEmpty());
    EXPECT_EQ(now.Field(ChannelField::DcsDecode), "NO");
    EXPECT_EQ(now.Field(ChannelField::CtcssDecode), "YES");

    // Undo gives back the channel as it was, decode fields included.
    rig.controller.Run(kvr::Command::Undo);
    // The snapshot comparison shows that undo restores the decode fields along with the user.
    EXPECT_TRUE(rig.State().CurrentSystem == loaded);
}

}  // namespace
