/*
 * Tests how EncodeUser and DecodeUser map a user to and from an 18-byte record. The name fills
 * bytes 0 to 7. Byte 10 packs the courtesy tone, the active flag and the DCS bits. Bytes 13 and 14
 * hold the receive and transmit tone indexes, byte 15 the air seconds and bytes 16 to 17 the air
 * minutes. Most tests build a user with MakeUser, change a few fields, encode it, and then check
 * bytes or decode it again through Decoded. DecodeUser leaves untouched the fields it does not
 * decode, so tests that skip a reset check which fields keep their old text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/UserRecord.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

// A user as the user editor leaves it, in slot `slot`.
RepeaterUser MakeUser(int slot) {
    // Starts from the reset state of the slot and sets every other field to a value the editor
    // offers, so each test changes only the fields it checks.
    RepeaterUser user;
    user.Reset(slot);
    user.SetField(UserField::UserId, "ABC");
    user.SetField(UserField::Active, "YES");
    user.SetField(UserField::RxType, "CTCSS");
    user.SetField(UserField::RxCode, "67.0");
    user.SetField(UserField::RxInvert, "N/A");
    user.SetField(UserField::TxType, "CTCSS");
    user.SetField(UserField::TxCode, "250.3");
    user.SetField(UserField::TxInvert, "N/A");
    user.SetField(UserField::Courtesy, "500 Hz");
    user.SetField(UserField::TxHoldTime, "250");
    user.SetField(UserField::ToneInTail, "NO");
    user.SetField(UserField::AirMinutes, "0");
    user.SetField(UserField::AirSeconds, "0");
    return user;
}

RepeaterUser Decoded(const UserRecord& record, int slot) {
    RepeaterUser user;
    user.Reset(slot);
    // The Reset above matters because DecodeUser leaves some fields as they were. The slot is
    // passed again so the decoded Slot field matches.
    DecodeUser(record.data(), user, slot);
    return user;
}

TEST(UserRecord, NamePaddedWithSpacesKeepsItsPaddingWhenDecoded) {
    const UserRecord record = EncodeUser(MakeUser(4));
    // The three-letter name is padded with spaces to the eight name bytes, and decoding does not
    // strip them, so the field comes back eight characters long.
    EXPECT_EQ(std::string(record.begin(), record.begin() + 8), "ABC     ");
    EXPECT_EQ(Decoded(record, 4).Field(UserField::UserId), "ABC     ");
}

TEST(UserRecord, StoresTonesAndCodesAsTableIndexes) {
    const struct {
        const char* type;
        const char* code;
        int toneByte;
    } cases[] = {
        {"CTCSS", "67.0", 201}, {"CTCSS", "250.3", 238}, {"CTCSS", "69.3", 200}, {"DCS", "023", 1},
        {"DCS", "754", 83},     {"DCS", "777", 0},       {"DCS", "23", 0},       {"CSQ", "", 0},
    };
    // CTCSS tones run from index 201 (67.0) to 238 (250.3) and DCS codes from 1 (023) to 83 (754).
    // The codes 777 and the unpadded 23 encode as 0, and 69.3 encodes as 200, the byte that
    // decodes as no tone.
    for (const auto& c : cases) {
        RepeaterUser user = MakeUser(0);
        user.SetField(UserField::RxType, c.type);
        // Receive keeps a tone when the case has no code, so for CSQ only the transmit byte 14 is
        // checked.
        user.SetField(UserField::RxCode, c.code[0] ? c.code : "67.0");
        user.SetField(UserField::TxType, c.type);
        user.SetField(UserField::TxCode, c.code);
        const UserRecord record = EncodeUser(user);
        EXPECT_EQ(record[14], c.toneByte) << c.type << " " << c.code;
        if (c.code[0]) {
            EXPECT_EQ(record[13], c.toneByte) << c.type << " " << c.code;
        }
    }
}

TEST(UserRecord, AirMinutesSurviveARoundTripHighByteFirst) {
    // 65535 is the largest value two bytes hold, and 256 and 300 are the first to need the high
    // byte.
    for (const std::string minutes : {"0", "1", "255", "256", "300", "65535"}) {
        RepeaterUser user = MakeUser(2);
        user.SetField(UserField::AirMinutes, minutes);
        user.SetField(UserField::AirSeconds, "59");
        const UserRecord record = EncodeUser(user);
        const RepeaterUser back = Decoded(record, 2);
        EXPECT_EQ(back.Field(UserField::AirMinutes), minutes);
        EXPECT_EQ(back.Field(UserField::AirSeconds), "59");
    }
    RepeaterUser user = MakeUser(2);
    user.SetField(UserField::AirMinutes, "300");
    const UserRecord record = EncodeUser(user);
    // 300 is 0x012C, so the high byte 0x01 is stored first in byte 16, then 0x2C in byte 17.
    EXPECT_EQ(record[16], 0x01);
    EXPECT_EQ(record[17], 0x2C);
}

TEST(UserRecord, EditorUsersRoundTripFieldByField) {
    // Eight-character names, which come back without padding.
    std::vector<RepeaterUser> users;
    users.push_back(MakeUser(0));
    users.back().SetField(UserField::UserId, "SYS-OP.1");
    RepeaterUser dcs = MakeUser(7);
    dcs.SetField(UserField::UserId, "K1ABC-07");
    dcs.SetField(UserField::Active, "NO");
    dcs.SetField(UserField::RxType, "DCS");
    dcs.SetField(UserField::RxCode, "754");
    dcs.SetField(UserField::RxInvert, "YES");
    dcs.SetField(UserField::TxType, "DCS");
    dcs.SetField(UserField::TxCode, "023");
    dcs.SetField(UserField::TxInvert, "NO");
    dcs.SetField(UserField::Courtesy, "NONE");
    dcs.SetField(UserField::ToneInTail, "YES");
    dcs.SetField(UserField::TxHoldTime, "9999");
    users.push_back(dcs);
    RepeaterUser csq = MakeUser(23);
    csq.SetField(UserField::UserId, "LONGNAME");
    csq.SetField(UserField::TxType, "CSQ");
    csq.SetField(UserField::TxCode, "");
    csq.SetField(UserField::Courtesy, "1000 Hz");
    csq.SetField(UserField::AirMinutes, "12345");
    csq.SetField(UserField::AirSeconds, "255");
    users.push_back(csq);

    for (const RepeaterUser& user : users) {
        // Each user decodes into the slot taken from its own Slot field, so every field, Slot
        // included, must match after the round trip.
        const int slot = std::stoi(user.Field(UserField::Slot));
        const RepeaterUser back = Decoded(EncodeUser(user), slot);
        for (int field = 0; field < RepeaterUser::kFieldCount; ++field) {
            EXPECT_EQ(back.Field(field), user.Field(field)) << "slot " << slot << " field " << field;
        }
    }
}

TEST(UserRecord, EmptySlotKeepsOnlyItsNameAndDecodesToTheDefaultSlot) {
    RepeaterUser empty;
    empty.Reset(0);
    const UserRecord record = EncodeUser(empty);
    // An empty slot 0 keeps only its default name SYS-OP, and all other bytes, tone and flag bytes
    // included, are zero.
    const UserRecord expected{'S', 'Y', 'S', '-', 'O', 'P', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(record, expected);

    // A record with name bytes set but every other byte zero counts as empty. Decoding it equals a
    // fresh Reset of slot 5, and the name is ignored.
    UserRecord named{};
    for (int i = 0; i < 8; ++i) named[static_cast<std::size_t>(i)] = 'X';
    RepeaterUser expectedSlot;
    expectedSlot.Reset(5);
    EXPECT_EQ(Decoded(named, 5), expectedSlot);
}

TEST(UserRecord, CarrierOnlyTransmitHasNoToneAndKeepsTheCode) {
    RepeaterUser user = MakeUser(1);
    user.SetField(UserField::TxType, "CSQ");
    user.SetField(UserField::TxCode, "");
    user.SetField(UserField::TxInvert, "N/A");
    const UserRecord record = EncodeUser(user);
    // A CSQ transmit sets byte 11 to 0x80, writes no tone index in byte 14 and clears bits 0x80
    // and 0x08 of byte 10.
    EXPECT_EQ(record[11], 0x80);
    EXPECT_EQ(record[14], 0);
    EXPECT_EQ(record[10] & 0x88, 0);

    RepeaterUser target;
    target.Reset(1);
    target.SetField(UserField::TxCode, "KEPT");
    // Decoding into a user whose TxCode is KEPT shows that a CSQ transmit sets the type and invert
    // but leaves the code untouched.
    DecodeUser(record.data(), target, 1);
    EXPECT_EQ(target.Field(UserField::TxType), "CSQ");
    EXPECT_EQ(target.Field(UserField::TxInvert), "N/A");
    EXPECT_EQ(target.Field(UserField::TxCode), "KEPT");
}

TEST(UserRecord, CourtesyAndActiveShareTheLowBitsOfByte10) {
    const struct {
        const char* courtesy;
        const char* active;
        int lowBits;
    } cases[] = {
        {"1500 Hz", "YES", 0x07}, {"1000 Hz", "NO", 0x02}, {"500 Hz", "YES", 0x05},
        {"NONE", "NO", 0x00},     {"", "", 0x00},          {"500 HZ", "yes", 0x00},
    };
    // Bit 0x04 is Active YES, and the two lowest bits are the courtesy tone: NONE is 0, 500 Hz is
    // 1, 1000 Hz is 2 and 1500 Hz is 3, so 1500 Hz with YES gives 0x07. Matching is
    // case-sensitive, so '500 HZ', 'yes' and empty text set nothing.
    for (const auto& c : cases) {
        RepeaterUser user = MakeUser(0);
        user.SetField(UserField::Courtesy, c.courtesy);
        user.SetField(UserField::Active, c.active);
        EXPECT_EQ(EncodeUser(user)[10] & 0x07, c.lowBits) << c.courtesy << " " << c.active;
    }
}

// Bytes the encoder never writes must decode without reading outside a table.
TEST(UserRecord, ToneBytesOutsideTheTablesDecodeSafely) {
    const struct {
        std::uint8_t flags10;
        std::uint8_t toneByte;
        std::string rxCode;
        std::string rxInvert;
    } cases[] = {
        {0x40, 0, kUserDefinedDcsMarker, "YES"},  // a user-defined code
        {0x50, 84, kUserDefinedDcsMarker, "NO"},  // past the last DCS code
        {0x40, 255, kUserDefinedDcsMarker, "YES"},
        {0x00, 200, "", ""},  // no CTCSS tone
        {0x00, 239, "", ""},  // past the last CTCSS tone
        {0x00, 255, "", ""},
        {0x00, 5, "", ""},
        {0x00, 238, "250.3", "N/A"},
        {0x40, 83, "754", "YES"},
    };
    // With bit 0x40 of byte 10, byte 13 is a DCS index: 0 and anything past 83 decode as the
    // user-defined marker, and bit 0x10 turns the invert from YES to NO. Without 0x40, bytes
    // outside 201 to 238 give empty code and invert.
    for (const auto& c : cases) {
        UserRecord record{};
        record[10] = c.flags10;
        record[13] = c.toneByte;
        record[15] = 1;  // keeps the slot in use
        const RepeaterUser user = Decoded(record, 3);
        EXPECT_EQ(user.Field(UserField::RxCode), c.rxCode) << int{c.toneByte};
        EXPECT_EQ(user.Field(UserField::RxInvert), c.rxInvert) << int{c.toneByte};
    }
}

TEST(UserRecord, UserDefinedMarkerKeepsTheSlotInUseAndEncodesBackToZero) {
    // The marker has no DCS index. Byte 0 under both DCS bits decodes to it, the nonzero byte 15
    // keeps the user from counting as empty, and encoding writes 0 again.
    EXPECT_EQ(CodeIndex(kUserDefinedDcsMarker, true), -1);
    UserRecord record{};
    record[10] = 0xC0;  // receive and transmit DCS
    record[15] = 1;
    const RepeaterUser user = Decoded(record, 6);
    EXPECT_FALSE(user.IsEmpty());
    EXPECT_EQ(user.Field(UserField::TxCode), kUserDefinedDcsMarker);
    const UserRecord again = EncodeUser(user);
    EXPECT_EQ(again[13], 0);
    EXPECT_EQ(again[14], 0);
}

TEST(UserRecord, CtcssTransmitByteOfNoToneLeavesCodeAndInvertUnchanged) {
    UserRecord record{};
    record[13] = 201;
    // With bit 0x80 of byte 10 clear, transmit byte 200 decodes as CTCSS with no tone and leaves
    // TxCode and TxInvert as they were, while receive byte 201 still gives 67.0.
    record[14] = 200;
    RepeaterUser user;
    user.Reset(0);
    user.SetField(UserField::TxCode, "OLD");
    user.SetField(UserField::TxInvert, "OLDINV");
    DecodeUser(record.data(), user, 0);
    EXPECT_EQ(user.Field(UserField::TxType), "CTCSS");
    EXPECT_EQ(user.Field(UserField::TxCode), "OLD");
    EXPECT_EQ(user.Field(UserField::TxInvert), "OLDINV");
    EXPECT_EQ(user.Field(UserField::RxCode), "67.0");
}

TEST(UserRecord, RecordInUseWithoutNameBytesDecodesAnEmptyUserId) {
    UserRecord record{};
    // This nonzero tone byte alone keeps the record in use. The zero name bytes give an empty
    // UserId, and the slot is written with two digits.
    record[13] = 201;
    const RepeaterUser user = Decoded(record, 9);
    EXPECT_EQ(user.Field(UserField::UserId), "");
    EXPECT_EQ(user.Field(UserField::Slot), "09");
}

TEST(UserRecord, NumbersFromTextAreCutToTheirWidth) {
    RepeaterUser user = MakeUser(0);
    user.SetField(UserField::TxHoldTime, "65537");
    user.SetField(UserField::AirSeconds, "300");
    user.SetField(UserField::AirMinutes, "1/");
    // Hold time 65537 leaves 1 in byte 8 and 0 in byte 9, and air seconds 300 leaves 44 (300 −
    // 256) in byte 15. The minutes text '1/' is not a number, so bytes 16 and 17 stay 0.
    const UserRecord record = EncodeUser(user);
    EXPECT_EQ(record[8], 1);
    EXPECT_EQ(record[9], 0);
    EXPECT_EQ(record[15], 44);
    EXPECT_EQ(record[16], 0);
    EXPECT_EQ(record[17], 0);
}

}  // namespace
}  // namespace kvr
