/*
 * Checks RepeaterChannel: Reset to the numbered defaults, the rule for whether a channel is in
 * use, clearing airtime, storing users by slot, and the static column tables that give titles and
 * widths for the listings.
 */
#include <gtest/gtest.h>

#include "model/RepeaterChannel.h"

namespace kvr {
namespace {

// Setting RxCode makes the slot count as in use, so airtime resets act on it.
RepeaterUser UserInUse(int slot, const char* minutes) {
    RepeaterUser user;
    user.Reset(slot);
    user.SetField(UserField::RxCode, "67.0");
    user.SetField(UserField::AirMinutes, minutes);
    user.SetField(UserField::AirSeconds, "7");
    return user;
}

// Channel numbers are zero-based, and default names are one-based with two digits: 0 gives CHAN01
// and 9 gives CHAN10. Every field is first set to "X" and a user is stored, so the checks prove
// Reset clears all of them and gives each slot its own Reset(slot) defaults.
TEST(RepeaterChannel, ResetGivesTheDefaultEmptyChannelOfItsNumber) {
    struct Case {
        int channel;
        const char* name;
    };
    const Case cases[] = {{0, "CHAN01"}, {8, "CHAN09"}, {9, "CHAN10"}, {15, "CHAN16"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        RepeaterChannel channel;
        for (int field = 0; field < RepeaterChannel::kFieldCount; ++field)
            channel.SetField(field, "X");
        channel.SetUser(4, UserInUse(4, "12"));
        channel.Reset(c.channel);
        EXPECT_EQ(channel.Field(ChannelField::Name), c.name);
        // The loop starts at 1 because field 0 is the name, checked above.
        for (int field = 1; field < RepeaterChannel::kFieldCount; ++field)
            EXPECT_EQ(channel.Field(field), "") << "field " << field;
        EXPECT_TRUE(channel.IsEmpty());
        for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot) {
            RepeaterUser expected;
            expected.Reset(slot);
            EXPECT_EQ(channel.User(slot), expected) << "slot " << slot;
        }
    }
}

// A transmit frequency alone leaves the channel empty. Any receive frequency text, even "x", marks
// it in use, because IsEmpty does not validate the value.
TEST(RepeaterChannel, OnlyTheReceiveFrequencyDecidesWhetherTheChannelIsInUse) {
    RepeaterChannel channel;
    channel.Reset(0);
    channel.SetField(ChannelField::TxFreq, "146.520000");
    EXPECT_TRUE(channel.IsEmpty());
    channel.SetField(ChannelField::RxFreq, "x");
    EXPECT_FALSE(channel.IsEmpty());
}

// Slot 3 has airtime but no RxCode, so it is left exactly as stored. Slot 4 is in use and gets "0"
// written into both airtime fields.
TEST(RepeaterChannel, ResetAirtimeLeavesEmptySlotsAlone) {
    RepeaterChannel channel;
    channel.Reset(0);
    RepeaterUser emptyWithAirtime;
    emptyWithAirtime.Reset(3);
    emptyWithAirtime.SetField(UserField::AirMinutes, "5");
    channel.SetUser(3, emptyWithAirtime);
    channel.SetUser(4, UserInUse(4, "12"));

    channel.ResetAirtime();

    EXPECT_EQ(channel.User(3), emptyWithAirtime);
    EXPECT_EQ(channel.User(4).Field(UserField::AirMinutes), "0");
    EXPECT_EQ(channel.User(4).Field(UserField::AirSeconds), "0");
}

// The user names slot 17 but is stored at slot 5 unchanged, slot field included. ResetUser(5) then
// gives slot 5's defaults, USER05, and an empty slot.
TEST(RepeaterChannel, SetUserStoresAllFieldsWhateverSlotTheUserNames) {
    RepeaterChannel channel;
    channel.Reset(0);
    const RepeaterUser user = UserInUse(17, "3");
    channel.SetUser(5, user);
    EXPECT_EQ(channel.User(5), user);
    channel.ResetUser(5);
    EXPECT_EQ(channel.User(5).Field(UserField::UserId), "USER05");
    EXPECT_TRUE(channel.User(5).IsEmpty());
}

// Only fields 0 to 8 have columns. Any other index, negative ones included, gives an empty title
// and zero widths. The text widths are the character widths the export pads to.
TEST(RepeaterChannel, ColumnsCoverFieldsZeroToEightOnly) {
    struct Case {
        int field;
        const char* title;
        int textWidth;
        int listWidth;
    };
    const Case cases[] = {
        {0, "Name", 8, 105},     {1, "Rx (Mhz)", 10, 77},
        {2, "Tx (Mhz)", 10, 77}, {3, "Spacing", 8, 60},
        {4, "Power", 5, 45},     {5, "Broadcast ID", 12, 75},
        {6, "Morse", 6, 55},     {7, "Interval (mins)", 15, 80},
        {8, "Remote", 6, 50},    {9, "", 0, 0},
        {22, "", 0, 0},          {-1, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(RepeaterChannel::ColumnTitle(c.field), c.title);
        EXPECT_EQ(RepeaterChannel::ColumnTextWidth(c.field), c.textWidth);
        EXPECT_EQ(RepeaterChannel::ColumnListWidth(c.field), c.listWidth);
    }
}

}  // namespace
}  // namespace kvr
