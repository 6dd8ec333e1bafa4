/*
 * Checks RepeaterUser: the defaults Reset gives a slot, the rule for whether a slot is in use,
 * resetting airtime, and the static column tables for the listings.
 */
#include <gtest/gtest.h>

#include "model/RepeaterUser.h"

namespace kvr {
namespace {

// The slot text is always two digits, and slot 0 is named SYS-OP instead of following the USER
// pattern. Every field from 2 up is emptied, even after all were set to "X".
TEST(RepeaterUser, ResetGivesTheSlotItsDefaultNameAndEmptiesEverythingElse) {
    struct Case {
        int slot;
        const char* slotText;
        const char* userId;
    };
    const Case cases[] = {
        {0, "00", "SYS-OP"},  {1, "01", "USER01"},  {9, "09", "USER09"},
        {10, "10", "USER10"}, {23, "23", "USER23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        RepeaterUser user;
        for (int field = 0; field < RepeaterUser::kFieldCount; ++field) user.SetField(field, "X");
        user.Reset(c.slot);
        EXPECT_EQ(user.Field(UserField::Slot), c.slotText);
        EXPECT_EQ(user.Field(UserField::UserId), c.userId);
        for (int field = 2; field < RepeaterUser::kFieldCount; ++field)
            EXPECT_EQ(user.Field(field), "");
        EXPECT_TRUE(user.IsEmpty());
    }
}

// A default-constructed user is already empty. The user id, Active and TxCode do not count, but
// any RxCode text does, even one that is no tone.
TEST(RepeaterUser, OnlyTheReceiveCodeDecidesWhetherTheSlotIsInUse) {
    RepeaterUser user;
    EXPECT_TRUE(user.IsEmpty());
    user.SetField(UserField::UserId, "BOB");
    user.SetField(UserField::Active, "YES");
    user.SetField(UserField::TxCode, "67.0");
    EXPECT_TRUE(user.IsEmpty());
    user.SetField(UserField::RxCode, "not a tone");
    EXPECT_FALSE(user.IsEmpty());
}

// On an empty slot, ResetAirtime changes nothing. inUse copies that state and differs only by
// RxCode, after which both fields become "0".
TEST(RepeaterUser, ResetAirtimeTouchesOnlySlotsInUse) {
    RepeaterUser empty;
    empty.Reset(3);
    empty.SetField(UserField::AirMinutes, "12");
    empty.SetField(UserField::AirSeconds, "34");
    empty.ResetAirtime();
    EXPECT_EQ(empty.Field(UserField::AirMinutes), "12");
    EXPECT_EQ(empty.Field(UserField::AirSeconds), "34");

    RepeaterUser inUse = empty;
    inUse.SetField(UserField::RxCode, "67.0");
    inUse.ResetAirtime();
    EXPECT_EQ(inUse.Field(UserField::AirMinutes), "0");
    EXPECT_EQ(inUse.Field(UserField::AirSeconds), "0");
}

// Fields 0 to 13 have columns, and 14, 15, 16 and -1 do not. Titles repeat ("Tone/Code",
// "Invert"), so a title alone does not identify a column, and the two Invert columns differ in
// list width (45 and 40). "Secs" has a text width of 2, shorter than its title.
TEST(RepeaterUser, ColumnsCoverFieldsZeroToThirteenOnly) {
    struct Case {
        int field;
        const char* title;
        int textWidth;
        int listWidth;
    };
    const Case cases[] = {
        {0, "Slot", 4, 35},     {1, "User ID", 8, 75},   {2, "Active", 6, 45},
        {3, "Rx Type", 7, 55},  {4, "Tone/Code", 9, 70}, {5, "Invert", 6, 45},
        {6, "Tx Type", 7, 55},  {7, "Tone/Code", 9, 70}, {8, "Invert", 6, 40},
        {9, "Courtesy", 8, 60}, {10, "Tx HT", 5, 45},    {11, "TT", 3, 35},
        {12, "Mins", 5, 50},    {13, "Secs", 2, 40},     {14, "", 0, 0},
        {15, "", 0, 0},         {-1, "", 0, 0},          {16, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(RepeaterUser::ColumnTitle(c.field), c.title);
        EXPECT_EQ(RepeaterUser::ColumnTextWidth(c.field), c.textWidth);
        EXPECT_EQ(RepeaterUser::ColumnListWidth(c.field), c.listWidth);
    }
}

}  // namespace
}  // namespace kvr
