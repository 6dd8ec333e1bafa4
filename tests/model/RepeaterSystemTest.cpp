/*
 * Checks RepeaterSystem, which holds the password, the model and sixteen channels with their
 * users. It covers Reset, HasNoChannels, resetting airtime across channels, and CopyFieldsFrom,
 * which copies only the system fields. Tests read a channel, edit it, and store it back with
 * SetChannel.
 */
#include <gtest/gtest.h>

#include "model/RepeaterSystem.h"

namespace kvr {
namespace {

RepeaterUser UserWithAirtime(int slot, const char* rxCode) {
    RepeaterUser user;
    user.Reset(slot);
    user.SetField(UserField::RxCode, rxCode);
    user.SetField(UserField::AirMinutes, "12");
    user.SetField(UserField::AirSeconds, "34");
    return user;
}

// After Reset, earlier data is gone. Channel 15 is named CHAN16, and slot 0 of a channel is
// SYS-OP.
TEST(RepeaterSystem, ResetGivesTheDefaultNewDocument) {
    RepeaterSystem system;
    system.SetField(SystemField::Password, "SECRET");
    system.SetField(SystemField::Model, "KVR-A1");
    RepeaterChannel used;
    used.Reset(2);
    used.SetField(ChannelField::RxFreq, "446.000000");
    system.SetChannel(2, used);

    system.Reset();

    EXPECT_TRUE(system.HasNoChannels());
    EXPECT_EQ(system.Password(), "");
    EXPECT_EQ(system.Model(), "");
    EXPECT_EQ(system.Channel(15).Field(ChannelField::Name), "CHAN16");
    EXPECT_EQ(system.User(15, 0).Field(UserField::UserId), "SYS-OP");
    EXPECT_EQ(system.Channel(2).Field(ChannelField::RxFreq), "");
}

// Channels 0, 3 and 15 cover both ends of the range. One channel in use anywhere is enough.
TEST(RepeaterSystem, AnyChannelInUseMeansChannelsExist) {
    for (int c : {0, 3, 15}) {
        RepeaterSystem system;
        system.Reset();
        RepeaterChannel channel = system.Channel(c);
        channel.SetField(ChannelField::RxFreq, "146.520000");
        system.SetChannel(c, channel);
        EXPECT_FALSE(system.HasNoChannels()) << c;
    }
}

// Channel 4 stays empty, so its user keeps its airtime even though that user has RxCode set. Only
// channels in use are visited.
TEST(RepeaterSystem, ResetAllAirtimeSkipsEmptyChannels) {
    RepeaterSystem system;
    system.Reset();
    RepeaterChannel used = system.Channel(1);
    used.SetField(ChannelField::RxFreq, "146.520000");
    system.SetChannel(1, used);
    system.SetUser(1, 2, UserWithAirtime(2, "67.0"));
    system.SetUser(4, 2, UserWithAirtime(2, "67.0"));  // users of an empty channel

    system.ResetAllAirtime();

    EXPECT_EQ(system.User(1, 2).Field(UserField::AirMinutes), "0");
    EXPECT_EQ(system.User(1, 2).Field(UserField::AirSeconds), "0");
    EXPECT_EQ(system.User(4, 2), UserWithAirtime(2, "67.0"));
}

// Only the password and the model come across. The target keeps its own empty channels.
TEST(RepeaterSystem, CopyFieldsFromTakesPasswordAndModelButNoChannels) {
    RepeaterSystem source;
    source.Reset();
    source.SetField(SystemField::Password, "ABC");
    source.SetField(SystemField::Model, "KVR-B0");
    RepeaterChannel used = source.Channel(0);
    used.SetField(ChannelField::RxFreq, "146.520000");
    source.SetChannel(0, used);

    RepeaterSystem target;
    target.Reset();
    target.CopyFieldsFrom(source);
    EXPECT_EQ(target.Password(), "ABC");
    EXPECT_EQ(target.Model(), "KVR-B0");
    EXPECT_TRUE(target.HasNoChannels());
}

}  // namespace
}  // namespace kvr
