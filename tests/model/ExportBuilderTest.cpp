/*
 * Checks BuildExport, which turns a RepeaterSystem into a fixed-width text listing (second
 * argument false) or CSV (true). The helpers build a channel and a user filled with known values,
 * plus a system that also carries a password and a model, so tests can compare whole outputs or
 * search them. The constants below are one title row and one value row each for channels and
 * users, in both forms. The CSV tests show that names are quoted and prefixed with a single quote
 * in exactly the cases whose guard ReadCsv strips again.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/ExportBuilder.h"

namespace kvr {
namespace {

// Each text cell is padded to its column's text width plus a two-space gap. For example, "Name"
// fills width 8 plus 2, making 10 characters, and "Rx (Mhz)" fills 10 plus 2, making 12. The last
// column gets no trailing padding before the CRLF.
const char* const kChannelTitleText =
    "Name      Rx (Mhz)    Tx (Mhz)    Spacing   Power  Broadcast ID  Morse   Interval (mins)  "
    "Remote\r\n";
const char* const kChannelValuesText =
    "CHAN01    146.520000  146.520000  12.5 kHz  50     W1AB          20      10               "
    "1234\r\n";
// The same rule applies with the user widths. "Secs" is wider than its width of 2, but as the last
// column it is written whole and unpadded.
const char* const kUserTitleText =
    "Slot  User ID   Active  Rx Type  Tone/Code  Invert  Tx Type  Tone/Code  Invert  Courtesy  "
    "Tx HT  TT   Mins   Secs\r\n";
// The slot comes out as two digits, "05", padded to width 4 plus the gap.
const char* const kUserValuesText =
    "05    BOB       YES     CTCSS    67.0       N/A     DCS      023        NO      NONE      "
    "100    YES  12     34\r\n";

// CSV rows are the same cells joined by commas and ended with CRLF, with no padding and no quotes
// when no cell needs them.
const char* const kChannelTitleCsv =
    "Name,Rx (Mhz),Tx (Mhz),Spacing,Power,Broadcast ID,Morse,Interval (mins),Remote\r\n";
const char* const kChannelValuesCsv =
    "CHAN01,146.520000,146.520000,12.5 kHz,50,W1AB,20,10,1234\r\n";
const char* const kUserTitleCsv =
    "Slot,User ID,Active,Rx Type,Tone/Code,Invert,Tx Type,Tone/Code,Invert,Courtesy,Tx HT,TT,Mins,"
    "Secs\r\n";
const char* const kUserValuesCsv = "05,BOB,YES,CTCSS,67.0,N/A,DCS,023,NO,NONE,100,YES,12,34\r\n";

// Fields 0 to 8 are exactly the nine exported columns, set in column order. The number only goes
// to Reset, so the name stays "CHAN01" unless a test overwrites it.
RepeaterChannel ChannelInUse(int number) {
    RepeaterChannel channel;
    channel.Reset(number);
    const char* values[] = {"CHAN01", "146.520000", "146.520000", "12.5 kHz", "50",
                            "W1AB",   "20",         "10",         "1234"};
    for (int field = 0; field < 9; ++field) channel.SetField(field, values[field]);
    channel.SetField(ChannelField::TxTimeout, "180");  // no column: never exported
    return channel;
}

// The user id is set first, then fields 2 to 13 in column order: values[field - 2] maps field 2 to
// "YES". The slot field is left as Reset wrote it. Both user-defined fields are set to "HIDDEN" so
// tests can prove they never reach the output.
RepeaterUser UserInUse(int slot) {
    RepeaterUser user;
    user.Reset(slot);
    user.SetField(UserField::UserId, "BOB");
    const char* values[] = {"YES", "CTCSS", "67.0", "N/A", "DCS", "023",
                            "NO",  "NONE",  "100",  "YES", "12",  "34"};
    for (int field = 2; field < 14; ++field) user.SetField(field, values[field - 2]);
    user.SetField(UserField::RxUserDefined, "HIDDEN");
    user.SetField(UserField::TxUserDefined, "HIDDEN");
    return user;
}

// The password and model are filled only so that the tests can check that neither appears in an
// export.
RepeaterSystem SystemWith(const RepeaterChannel& channel, int number) {
    RepeaterSystem system;
    system.Reset();
    system.SetField(SystemField::Password, "SECRET");
    system.SetField(SystemField::Model, "KVR-B0");
    system.SetChannel(number, channel);
    return system;
}

// An empty system gives an empty string in both forms, with no title rows at all.
TEST(Export, SystemWithoutChannelsGivesEmptyText) {
    RepeaterSystem system;
    system.Reset();
    system.SetUser(0, 0, UserInUse(0));  // users of an empty channel are never listed
    EXPECT_EQ(BuildExport(system, false), "");
    EXPECT_EQ(BuildExport(system, true), "");
}

// Without users, the channel's value row is followed by four CRLFs. In the next test, a user title
// and row take the place after the first of them, and three remain.
TEST(Export, ChannelWithoutUsersEndsWithFourEmptyLines) {
    const RepeaterSystem system = SystemWith(ChannelInUse(0), 0);
    EXPECT_EQ(BuildExport(system, false),
              std::string(kChannelTitleText) + kChannelValuesText + "\r\n\r\n\r\n\r\n");
    EXPECT_EQ(BuildExport(system, true),
              std::string(kChannelTitleCsv) + kChannelValuesCsv + "\r\n\r\n\r\n\r\n");
}

// Slots 0 to 4 are left empty, so the user title sits directly before slot 5's row rather than at
// a fixed position.
TEST(Export, UserTitleComesDirectlyBeforeTheFirstSlotInUse) {
    RepeaterChannel channel = ChannelInUse(0);
    channel.SetUser(5, UserInUse(5));
    const RepeaterSystem system = SystemWith(channel, 0);
    EXPECT_EQ(BuildExport(system, false), std::string(kChannelTitleText) + kChannelValuesText +
                                              "\r\n" + kUserTitleText + kUserValuesText +
                                              "\r\n\r\n\r\n");
    EXPECT_EQ(BuildExport(system, true), std::string(kChannelTitleCsv) + kChannelValuesCsv +
                                             "\r\n" + kUserTitleCsv + kUserValuesCsv +
                                             "\r\n\r\n\r\n");
}

// Channels are stored as 10 and then 3, yet the export lists channel 3 (CHAN04) before channel 10
// (CHAN11), and slot 0 before slot 23. Order therefore follows the numbers, not the order of
// insertion. Each channel in use gets one user title, giving 2 here.
TEST(Export, ListsChannelsAndSlotsInUseInOrderWithOneUserTitlePerChannel) {
    RepeaterSystem system;
    system.Reset();
    for (int number : {10, 3}) {
        RepeaterChannel channel = ChannelInUse(number);
        channel.SetField(ChannelField::Name, RepeaterChannel::DefaultName(number));
        channel.SetUser(23, UserInUse(23));
        channel.SetUser(0, UserInUse(0));
        system.SetChannel(number, channel);
    }
    const std::string csv = BuildExport(system, true);
    const std::size_t chan4 = csv.find("\r\nCHAN04,");
    const std::size_t chan11 = csv.find("\r\nCHAN11,");
    ASSERT_NE(chan4, std::string::npos);
    ASSERT_NE(chan11, std::string::npos);
    EXPECT_LT(chan4, chan11);
    EXPECT_LT(csv.find("\r\n00,BOB"), csv.find("\r\n23,BOB"));

    // Each search restarts one past the last hit, so the loop counts every occurrence of the user
    // title row.
    std::size_t userTitles = 0;
    for (std::size_t at = csv.find(kUserTitleCsv); at != std::string::npos;
         at = csv.find(kUserTitleCsv, at + 1))
        ++userTitles;
    EXPECT_EQ(userTitles, 2u);
}

// A 15-character name overflows width 8, and "12345" fills width 5 exactly. Both get only the
// two-space gap: 15 plus 2 gives the 17 characters before "146.520000", and "12345" plus 2 spaces
// runs straight into "W1AB".
TEST(Export, CellsAsLongAsOrLongerThanTheirColumnGetOnlyTheGap) {
    RepeaterChannel channel = ChannelInUse(0);
    channel.SetField(ChannelField::Name, "CHAN01         ");  // 15 characters, as decoded
    channel.SetField(ChannelField::TxPower, "12345");
    const std::string text = BuildExport(SystemWith(channel, 0), false);
    EXPECT_NE(text.find("\r\nCHAN01           146.520000  146.520000  12.5 kHz  12345  W1AB"),
              std::string::npos)
        << text;
}

// The model appears neither as its stored word nor as its display name. "180" is the timeout,
// which has no column.
TEST(Export, CsvNeverListsModelPasswordOrHiddenFields) {
    RepeaterChannel channel = ChannelInUse(0);
    channel.SetUser(1, UserInUse(1));
    const std::string csv = BuildExport(SystemWith(channel, 0), true);
    for (const char* absent : {"SECRET", "KVR-B0", "KVR-B1", "HIDDEN", "180"})
        EXPECT_EQ(csv.find(absent), std::string::npos) << absent;
}

// Each name goes into both the channel name and the user id. A cell is quoted when it holds a
// comma, quote, CR or LF, with inner quotes doubled. A single quote is prefixed when it starts
// with =, +, -, @ or a single quote. When both apply, the prefix goes inside the quotes. Trailing
// blanks alone need neither.
TEST(Export, CsvNamesNeitherShiftColumnsNorRunAsFormulas) {
    struct Case {
        const char* name;
        const char* field;
    };
    const Case cases[] = {
        {"CHAN 01   ", "CHAN 01   "},          // trailing blanks kept, unquoted
        {"A,B", "\"A,B\""},                    // a comma: quoted
        {"SAY \"HI\"", "\"SAY \"\"HI\"\"\""},  // a quote: quoted and doubled
        {"LINE\nTWO", "\"LINE\nTWO\""},        // a line break: quoted
        {"CR\rLF", "\"CR\rLF\""},
        {"=1+2", "'=1+2"},  // a formula's first character: a single quote before it
        {"+CH", "'+CH"},
        {"-CH", "'-CH"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"=A,B", "\"'=A,B\""},    // both
        {"A=B-C", "A=B-C"},       // only a leading one counts
        {"'QUOTED", "''QUOTED"},  // a leading quote too, so the import's guard comes off whole
        {"''", "'''"},
        {"'=A", "''=A"},
        {"A'B", "A'B"},
    };
    for (const Case& c : cases) {
        RepeaterChannel channel = ChannelInUse(0);
        channel.SetField(ChannelField::Name, c.name);
        RepeaterUser user = UserInUse(5);
        user.SetField(UserField::UserId, c.name);
        channel.SetUser(5, user);
        const std::string csv = BuildExport(SystemWith(channel, 0), true);
        // substr(6) drops "CHAN01" from the channel values and "05,BOB" from the user values. The
        // encoded field then replaces them, with "05," put back before the user's.
        EXPECT_EQ(csv, kChannelTitleCsv + (c.field + std::string(kChannelValuesCsv).substr(6)) +
                           "\r\n" + kUserTitleCsv + "05," + c.field +
                           std::string(kUserValuesCsv).substr(6) + "\r\n\r\n\r\n")
            << c.name;
        // The text listing shows the names as they are.
        EXPECT_NE(BuildExport(SystemWith(channel, 0), false).find(c.name), std::string::npos)
            << c.name;
    }
}

}  // namespace
}  // namespace kvr
