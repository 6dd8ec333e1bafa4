// CSV listings applied to configurations through the editors' rules.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AwkwardNames.h"
#include "ConfigurationImages.h"
#include "EmptyListings.h"
#include "RandomConfiguration.h"
#include "app/ConfigurationImport.h"
#include "image/ImageCodec.h"
#include "model/ExportBuilder.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

// Encodes into a zero-initialized image and copies its bytes into a string, so two images can be
// compared with == and shown in a failure message.
std::string ImageOf(const RepeaterSystem& system) {
    RepeaterImage image{};
    EncodeImage(system, image);
    return std::string(image.begin(), image.end());
}

using kvrtest::Reopened;

// Replaces every occurrence. The search resumes just past the inserted text, so a replacement that
// contains the pattern is not replaced again. Example: Replaced("aa", "a", "ab") gives "aba", then
// searches from index 2 and gives "abab".
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The listing as a spreadsheet might save it: every field quoted, LF line ends,
// rows padded with empty cells to the widest one.
std::string SavedBySpreadsheet(const std::string& csv) {
    // Splits the listing at CRLF and rewrites each line with LF endings.
    std::string saved;
    std::size_t start = 0;
    while (start < csv.size()) {
        const std::size_t end = csv.find("\r\n", start);
        const std::string line = csv.substr(start, end - start);
        start = end + 2;
        std::string row;
        int fields = 0;
        // The export only quotes fields that need it; these lines have none.
        for (std::size_t from = 0;; ++fields) {
            const std::size_t comma = line.find(',', from);
            row += (fields ? ",\"" : "\"") + line.substr(from, comma - from) + "\"";
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        // The loop breaks before counting the last field, so ++fields turns it into the field
        // count. A 9-field channel line gets 5 commas and a blank line gets 13, so every row has
        // 14 cells, the width of a user line.
        for (++fields; fields < 14; ++fields) row += ",";
        saved += row + "\n";
    }
    return saved;
}

// Channels are filled with a step of 1 + c % 3, visiting 0, 1, 3, 4, 6, 7, 9, 10, ..., so the
// empty channels left between used ones are exercised too.
RepeaterSystem RandomSystemOf(kvrtest::RandomConfiguration& random, const std::string& model) {
    RepeaterSystem system;
    system.Reset();
    system.SetField(SystemField::Model, model);
    system.SetField(SystemField::Password, "PASS");
    for (int c = 0; c < RepeaterChannel::kChannelCount; c += 1 + c % 3)
        system.SetChannel(c, random.NextChannel(c, model));
    return system;
}

TEST(ConfigurationImport, ExportThenImportGivesTheSameImageForEveryModel) {
    // A fixed seed makes every run produce the same configurations, so a failure can be
    // reproduced.
    kvrtest::RandomConfiguration random(20261215);
    // The empty model word is tried alongside the stored word of every entry in ModelNames.
    std::vector<std::string> models = {""};
    for (const ModelRow& row : ModelNames) models.push_back(row.storedWord);
    for (const std::string& model : models) {
        for (int n = 0; n < 20; ++n) {
            const RepeaterSystem base = Reopened(RandomSystemOf(random, model));
            const std::string csv = BuildExport(base, true);
            // Each export is imported twice: as written, and after being re-saved the way a
            // spreadsheet would save it.
            for (const std::string& listing : {csv, SavedBySpreadsheet(csv)}) {
                const ImportResult result = ImportConfiguration(base, listing);
                ASSERT_TRUE(result.Applied())
                    << model << " #" << n << ": line " << result.problems[0].line << ": "
                    << result.problems[0].message;
                // Whole encoded images are compared rather than field by field, so any difference
                // in any byte fails the test.
                ASSERT_EQ(ImageOf(result.system), ImageOf(base)) << model << " #" << n;
            }
        }
    }
}

TEST(ConfigurationImport, ExportThenImportGivesWhatConvertGivesForAwkwardNames) {
    // Each awkward name is put through export and then import, and the result is compared with the
    // same file decoded and encoded again.
    for (const std::string& name : kvrtest::AwkwardNames()) {
        const RepeaterSystem opened = kvrtest::SystemNamed(name);
        const ImportResult result = ImportConfiguration(opened, BuildExport(opened, true));
        ASSERT_TRUE(result.Applied())
            << name << ": line " << result.problems[0].line << ": " << result.problems[0].message;
        // What kvrtool convert writes: the file decoded and encoded again.
        EXPECT_EQ(ImageOf(result.system), ImageOf(Reopened(opened))) << name;
    }
}

// A listing with no channel is reported through holdsNoChannel rather than as line problems, and
// the system handed back equals the base.
TEST(ConfigurationImport, AListingWithoutAChannelIsRefusedAsAWhole) {
    const RepeaterSystem base = Reopened(kvrtest::SystemNamed("SITE"));
    for (const kvrtest::EmptyListing& c : kvrtest::EmptyListings()) {
        const ImportResult result = ImportConfiguration(base, c.listing);
        EXPECT_TRUE(result.holdsNoChannel) << c.what;
        EXPECT_FALSE(result.Applied()) << c.what;
        EXPECT_TRUE(result.problems.empty()) << c.what;
        EXPECT_EQ(result.system, base) << c.what;
    }
}

// A B0 configuration: channel 2 in use with a CTCSS user in slot 0 and a DCS
// transmitting user in slot 5; channel 7 in use with one DCS receiving user.
RepeaterSystem SampleBase() {
    RepeaterSystem system;
    system.Reset();
    system.SetField(SystemField::Model, "KVR-B0");
    // Copies channel c and sets its nine fields in the order the export lists them: name, Rx, Tx,
    // spacing, power, broadcast ID, Morse, interval, remote. kHill and kValley follow the same
    // order.
    auto channelAt = [&system](int c, const char* name, const char* rx, const char* tx) {
        RepeaterChannel channel = system.Channel(c);
        const char* fields[] = {name, rx, tx, "12.5 kHz", "100", "W1AB", "20", "15", "4826"};
        for (int f = 0; f < 9; ++f) channel.SetField(f, fields[f]);
        return channel;
    };
    // Fields 1 to 13 are set in the export's user column order; field 0, the slot, is left to
    // Reset(slot), which is why the loop starts at 1.
    auto userAt = [](int slot, const char* id, const char* rxType, const char* rxCode,
                     const char* rxInvert) {
        RepeaterUser user;
        user.Reset(slot);
        const char* fields[] = {"", id,    "YES",    rxType, rxCode, rxInvert, "CSQ",
                                "", "N/A", "500 Hz", "250",  "NO",   "0",      "0"};
        for (int f = 1; f < 14; ++f) user.SetField(f, fields[f]);
        return user;
    };
    RepeaterChannel two = channelAt(2, "HILL", "146.520000", "146.520000");
    two.SetUser(0, userAt(0, "ALICE", "CTCSS", "67.0", "N/A"));
    // Bob receives CTCSS 100.0 like any other user, but his transmit side is switched to DCS 023
    // with no inversion.
    RepeaterUser bob = userAt(5, "BOB", "CTCSS", "100.0", "N/A");
    bob.SetField(UserField::TxType, "DCS");
    bob.SetField(UserField::TxCode, "023");
    bob.SetField(UserField::TxInvert, "NO");
    two.SetUser(5, bob);
    // Channel 2 decodes CTCSS while channel 7 decodes DCS; several refusal and change cases below
    // depend on this difference.
    two.SetField(ChannelField::CtcssDecode, "YES");
    two.SetField(ChannelField::DcsDecode, "NO");
    system.SetChannel(2, two);
    RepeaterChannel seven = channelAt(7, "VALLEY", "147.000000", "147.600000");
    seven.SetUser(3, userAt(3, "CAROL", "DCS", "023", "NO"));
    seven.SetField(ChannelField::DcsDecode, "YES");
    seven.SetField(ChannelField::CtcssDecode, "NO");
    system.SetChannel(7, seven);
    // The sample is taken through Reopened before it is returned.
    return Reopened(system);
}

// Line numbers of the sample's listing: 1 channel titles, 2 HILL, 4 user titles,
// 5 ALICE, 6 BOB, 10 channel titles, 11 VALLEY, 13 user titles, 14 CAROL.
constexpr const char* kHill = "HILL           ,146.520000,146.520000,12.5 kHz,100,W1AB,20,15,4826";
// User IDs are listed padded to eight characters and channel names to fifteen, as the export
// writes them.
constexpr const char* kAlice = "00,ALICE   ,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,0";
constexpr const char* kBob = "05,BOB     ,YES,CTCSS,100.0,N/A,DCS,023,NO,500 Hz,250,NO,0,0";
constexpr const char* kValley =
    "VALLEY         ,147.000000,147.600000,12.5 kHz,100,W1AB,20,15,4826";
constexpr const char* kCarol = "03,CAROL   ,YES,DCS,023,NO,CSQ,,N/A,500 Hz,250,NO,0,0";

// The listing's own line numbering is checked here, so the tests below can name problem lines by
// number.
TEST(ConfigurationImport, TheSampleListsAsTheLineNumbersSay) {
    const std::string csv = BuildExport(SampleBase(), true);
    const std::vector<std::string> lines = {kHill, kAlice, kBob, kValley, kCarol};
    const std::vector<std::size_t> numbers = {2, 5, 6, 11, 14};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::size_t at = 0;
        for (std::size_t n = 1; n < numbers[i]; ++n) at = csv.find("\r\n", at) + 2;
        EXPECT_EQ(csv.compare(at, std::string(lines[i]).size(), lines[i]), 0) << lines[i];
    }
}

TEST(ConfigurationImport, RefusesBadLinesWithLineColumnAndTheEditorsReason) {
    // Each case edits one line of the sample listing. Column 0 marks a problem with the whole
    // line, such as a wrong column count, unreadable CSV or a channel-wide user limit.
    const struct {
        const char* line;    // a line of the sample listing
        std::string edited;  // what it becomes
        int lineNumber;
        int column;
        std::string message;
    } cases[] = {
        {kHill, "HILL           ,446.000000,146.520000,12.5 kHz,100,W1AB,20,15,4826", 2, 2,
         "The Rx and Tx frequencies must be between 136 and 174 MHz."},
        {kHill, "HILL           ,146.520000,146.521000,12.5 kHz,100,W1AB,20,15,4826", 2, 3,
         "The repeater can not match 146.521000 exactly.  The closest splinter frequency "
         "possible is 146.520993."},
        {kHill, "HILL           ,146.52,146.520000,12.5 kHz,100,W1AB,20,15,4826", 2, 2,
         "Rx (Mhz) takes a frequency as three digits, a point and six digits, such as "
         "146.520000."},
        {kHill, "HILL           ,146.520000,146.520000,20 kHz,100,W1AB,20,15,4826", 2, 4,
         "Spacing is 12.5 kHz or 25.0 kHz."},
        {kHill, "HILL           ,146.520000,146.520000,12.5 kHz,996,W1AB,20,15,4826", 2, 5,
         "The RF Power Level must be between 0 and 995."},
        {kHill, "HILL           ,146.520000,146.520000,12.5 kHz,1000,W1AB,20,15,4826", 2, 5,
         "Power takes at most 3 characters."},
        {kHill, "HILL           ,146.520000,146.520000,12.5 kHz,100,W1 AB,20,15,4826", 2, 6,
         "The character ' ' cannot be typed into Broadcast ID."},
        {kHill, "HILL           ,146.520000,146.520000,12.5 kHz,100,W1AB,9,15,4826", 2, 7,
         "The morse code rate must be between 10 and 25 WPM."},
        {kHill, "HILL           ,146.520000,146.520000,12.5 kHz,100,W1AB,20,256,4826", 2, 8,
         "The broadcast interval must be between 0 and 255 minutes."},
        {kHill, "HILL           ,146.520000,146.520000,12.5 kHz,100,W1AB,20,15,7319", 2, 9,
         "The remote code '7319' is reserved for remote rebooting.  Please choose another "
         "remote access code."},
        {kHill, "HILL           ,146.520000,146.520000,12.5 kHz,100,W1AB,20,15,48267", 2, 9,
         "Remote takes at most 4 characters."},
        {kHill, "\"HILL           ,TOP\",146.520000,146.520000,12.5 kHz,100,W1AB,20,15,4826", 2, 1,
         "The character ',' cannot be typed into Name."},
        {kHill, "ABCDEFGHIJKLMNOP,146.520000,146.520000,12.5 kHz,100,W1AB,20,15,4826", 2, 1,
         "Name takes at most 15 characters."},
        {kAlice, "00,AL ICE,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,0", 5, 2,
         "The character ' ' cannot be typed into User ID."},
        {kAlice, "00,ALICE   ,MAYBE,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,0", 5, 3,
         "Active is YES or NO."},
        {kAlice, "00,ALICE   ,YES,CTCSS,66.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,0", 5, 5,
         "\"66.0\" is not a CTCSS tone of the list."},
        {kAlice, "00,ALICE   ,YES,CTCSS,,N/A,CSQ,,N/A,500 Hz,250,NO,0,0", 5, 5,
         "Choose a receive tone for this user."},
        {kAlice, "00,ALICE   ,YES,CTCSS,67.0,YES,CSQ,,N/A,500 Hz,250,NO,0,0", 5, 6,
         "Invert is N/A with a CTCSS tone, YES or NO with a DCS code."},
        {kAlice, "00,ALICE   ,YES,CTCSS,67.0,N/A,CSQ,67.0,N/A,500 Hz,250,NO,0,0", 5, 8,
         "With CSQ the transmit Tone/Code is empty."},
        {kAlice, "00,ALICE   ,YES,CTCSS,67.0,N/A,CSQ,,N/A,600 Hz,250,NO,0,0", 5, 10,
         "Courtesy is NONE, 500 Hz, 1000 Hz or 1500 Hz."},
        {kAlice, "00,ALICE   ,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,10000,NO,0,0", 5, 11,
         "The Tx Hold Time must be between 0 and 9,999 milliseconds."},
        {kAlice, "00,ALICE   ,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,70000,0", 5, 13,
         "Mins is a whole number from 0 to 65535."},
        {kAlice, "24,ALICE,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,0", 5, 1,
         "Slot is a slot number from 00 to 23."},
        {kAlice, "05,ALICE,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,0", 6, 1,
         "Slot 05 is listed twice for this channel."},
        {kBob, "05,BOB     ,YES,CTCSS,100.0,N/A,DCS,089,NO,500 Hz,250,NO,0,0", 6, 8,
         "\"089\" is not a DCS code of the list."},
        // Channel 2 decodes CTCSS and has two users: DCS receive is not offered.
        {kBob, "05,BOB     ,YES,DCS,023,NO,DCS,023,NO,500 Hz,250,NO,0,0", 6, 4,
         "The user editor does not offer DCS receive here: the channel decodes CTCSS."},
        // Channel 7 decodes DCS: no user can be added.
        {kCarol, std::string(kCarol) + "\r\n04,DAVE,YES,DCS,025,NO,CSQ,,N/A,500 Hz,250,NO,0,0", 15,
         0, "DCS Decode only allows 1 user."},
        {kHill, "hello", 2, 0, "A channel line has 9 columns; this one has 1."},
        {kAlice, std::string(kAlice) + ",extra", 5, 0,
         "A user line has 14 columns; this one has 15."},
        {kAlice, "\"00,ALICE", 5, 0, "Not readable as CSV: a quoted field is not closed."},
    };
    // Every case starts from the same base and the same export, so the line numbers listed in the
    // cases hold.
    const RepeaterSystem base = SampleBase();
    const std::string csv = BuildExport(base, true);
    for (const auto& c : cases) {
        // Without this guard a missing line would leave Replaced with nothing to do, and the case
        // would test the unedited listing.
        ASSERT_NE(csv.find(c.line), std::string::npos) << c.line;
        const ImportResult result = ImportConfiguration(base, Replaced(csv, c.line, c.edited));
        ASSERT_EQ(result.problems.size(), 1u) << c.edited;
        const ImportProblem& problem = result.problems.front();
        EXPECT_EQ(problem.line, c.lineNumber) << c.edited;
        EXPECT_EQ(problem.column, c.column) << c.edited;
        EXPECT_EQ(problem.message, c.message) << c.edited;
        // One bad line is enough for nothing to be applied: the result's system still equals the
        // base.
        EXPECT_TRUE(result.system == base) << "nothing applied: " << c.edited;
    }
}

TEST(ConfigurationImport, ListsEveryRefusedLineAndAppliesNothing) {
    const RepeaterSystem base = SampleBase();
    std::string csv = BuildExport(base, true);
    // NEWNAME is a valid edit; the problems expected below come only from the edits that follow
    // it.
    csv = Replaced(csv, "HILL           ,", "NEWNAME,");
    csv = Replaced(csv, "ALICE   ,YES,CTCSS,67.0", "ALICE   ,YES,CTCSS,1.0");
    csv = Replaced(csv, "4826\r\n\r\n03,", "7319\r\n\r\n03,");
    csv = Replaced(csv, "VALLEY         ,147.000000", "VALLEY         ,300.000000");
    const ImportResult result = ImportConfiguration(base, csv);
    std::vector<int> lines;
    for (const ImportProblem& problem : result.problems) lines.push_back(problem.line);
    EXPECT_EQ(lines, (std::vector<int>{5, 11}));
    EXPECT_TRUE(result.system == base);
}

// Each case pairs an edited listing with a check on the system that results from applying it.
TEST(ConfigurationImport, AppliesChangesAsTheEditorsStoreThem) {
    const RepeaterSystem base = SampleBase();
    const std::string csv = BuildExport(base, true);
    const struct {
        const char* name;
        std::string listing;
        std::function<void(const RepeaterSystem&)> check;
    } cases[] = {
        {"lower-case names are stored in upper case",
         Replaced(Replaced(csv, "HILL           ,", "hilltop,"), "BOB     ,", "bobby,"),
         [](const RepeaterSystem& s) {
             EXPECT_EQ(s.Channel(2).Field(ChannelField::Name), "HILLTOP");
             EXPECT_EQ(s.User(2, 5).Field(UserField::UserId), "BOBBY");
         }},
        {"the export's formula guard is undone", Replaced(csv, "BOB     ,", "'-BOB.2,"),
         [](const RepeaterSystem& s) {
             EXPECT_EQ(s.User(2, 5).Field(UserField::UserId), "-BOB.2");
         }},
        {"a channel left out becomes empty", csv.substr(0, csv.find("Name,Rx", 10)),
         [](const RepeaterSystem& s) {
             EXPECT_FALSE(s.Channel(2).IsEmpty());
             EXPECT_TRUE(s.Channel(7).IsEmpty());
         }},
        {"a user left out leaves an empty slot", Replaced(csv, std::string(kAlice) + "\r\n", ""),
         [](const RepeaterSystem& s) {
             EXPECT_TRUE(s.User(2, 0).IsEmpty());
             EXPECT_EQ(s.User(2, 0).Field(UserField::UserId), "SYS-OP");
             EXPECT_FALSE(s.User(2, 5).IsEmpty());
         }},
        {"a channel added takes the lowest empty channel with the editor's defaults",
         csv + "Name,Rx (Mhz),Tx (Mhz),Spacing,Power,Broadcast ID,Morse,Interval (mins),"
               "Remote\r\nNEW,148.000000,148.600000,12.5 kHz,50,,12,0,1234\r\n",
         [](const RepeaterSystem& s) {
             const RepeaterChannel& added = s.Channel(0);
             EXPECT_EQ(added.Field(ChannelField::Name), "NEW");
             EXPECT_EQ(added.Field(ChannelField::TxFreq), "148.600000");
             EXPECT_EQ(added.Field(ChannelField::TxTimeout), "240");
             EXPECT_EQ(added.Field(ChannelField::CourtesyDelay), "0");
             EXPECT_EQ(added.Field(ChannelField::FanMode), "TX ONLY");
         }},
        {"a user changed to a code of its own makes the channel keep that code",
         Replaced(csv, kCarol, "03,CAROL   ,YES,DCS,777,YES,CSQ,,N/A,NONE,0,YES,1,2"),
         [](const RepeaterSystem& s) {
             const RepeaterChannel& seven = s.Channel(7);
             EXPECT_EQ(seven.Field(ChannelField::RxUserDcs), "YES");
             EXPECT_EQ(seven.Field(ChannelField::UserDcsSlot), "3");
             EXPECT_EQ(seven.Field(ChannelField::RxUserDcsCode), "777");
             EXPECT_EQ(s.User(7, 3).Field(UserField::RxUserDefined), "YES");
             EXPECT_EQ(s.User(7, 3).Field(UserField::AirMinutes), "1");
         }},
        {"the last user turned to CTCSS makes the channel a CTCSS channel",
         Replaced(csv, kCarol, "03,CAROL   ,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,0"),
         [](const RepeaterSystem& s) {
             EXPECT_EQ(s.Channel(7).Field(ChannelField::CtcssDecode), "YES");
             EXPECT_EQ(s.Channel(7).Field(ChannelField::DcsDecode), "NO");
         }},
        {"a frequency the editor accepts after offering it is taken",
         Replaced(csv, "HILL           ,146.520000,146.520000",
                  "HILL           ,146.520000,146.520993"),
         [](const RepeaterSystem& s) {
             EXPECT_EQ(s.Channel(2).Field(ChannelField::TxFreq), "146.520993");
         }},
    };
    for (const auto& c : cases) {
        const ImportResult result = ImportConfiguration(base, c.listing);
        ASSERT_TRUE(result.Applied()) << c.name << ": " << result.problems[0].message;
        c.check(result.system);
        // No case changes the model, so the base's KVR-B0 must survive every import.
        EXPECT_EQ(result.system.Model(), "KVR-B0") << c.name;
    }
}

// A Morse rate of 5 is below the editor's range of 10 to 25, yet the line passes because it is
// unchanged from the base.
TEST(ConfigurationImport, UnchangedLinesPassWhatTheEditorsWouldRefuse) {
    // Read from a repeater: a Morse rate the channel editor would not accept.
    RepeaterSystem held = SampleBase();
    RepeaterChannel two = held.Channel(2);
    two.SetField(ChannelField::MorseRate, "5");
    held.SetChannel(2, two);
    const RepeaterSystem base = Reopened(held);
    // A spreadsheet trimmed the padding of the names; the image pads them again.
    const std::string csv = Replaced(Replaced(BuildExport(base, true), "HILL           ,", "HILL,"),
                                     "BOB     ,", "BOB,");
    // Trimmed names still count as unchanged lines, since the image pads them back to their width.
    const ImportResult result = ImportConfiguration(base, csv);
    ASSERT_TRUE(result.Applied()) << result.problems[0].message;
    // Applying such a listing must leave the encoded image byte for byte equal to the base.
    EXPECT_TRUE(ImageOf(result.system) == ImageOf(base));
}

TEST(ConfigurationImport, SpacingFollowsWhatTheChannelEditorOffers) {
    // KVR-A1 between 450 and 512 MHz offers 12.5 kHz only; KVR-B0 offers 25.0 kHz
    // once the transmit frequency is left.
    const struct {
        const char* model;
        const char* freq;
        const char* spacing;
        bool accepted;
    } cases[] = {
        {"KVR-A1", "455.000000", "25.0 kHz", false}, {"KVR-A1", "455.000000", "12.5 kHz", true},
        {"KVR-A1", "430.000000", "25.0 kHz", true},  {"KVR-A1", "465.000000", "12.5 kHz", true},
        {"KVR-B0", "160.000000", "25.0 kHz", true},  {"KVR-B0", "160.000000", "12.5 kHz", true},
    };
    // Each case imports a one-channel listing into a freshly reset system of the given model.
    for (const auto& c : cases) {
        RepeaterSystem base;
        base.Reset();
        base.SetField(SystemField::Model, c.model);
        // Power 1, interval 1 and remote 1111 are all within range, so only the spacing decides
        // whether the line is accepted.
        const std::string csv = std::string(
                                    "Name,Rx (Mhz),Tx (Mhz),Spacing,Power,Broadcast ID,Morse,"
                                    "Interval (mins),Remote\r\nA,") +
                                c.freq + "," + c.freq + "," + c.spacing + ",1,,20,1,1111\r\n";
        const ImportResult result = ImportConfiguration(base, csv);
        EXPECT_EQ(result.Applied(), c.accepted) << c.model << " " << c.freq << " " << c.spacing;
        if (result.Applied()) {
            // When the line is accepted, the spacing is stored exactly as it was written.
            EXPECT_EQ(result.system.Channel(0).Field(ChannelField::Spacing), c.spacing);
        }
    }
}

// Only the first problem's line and a fragment of its message are checked.
TEST(ConfigurationImport, RefusesLinesOutsideTheLayout) {
    const RepeaterSystem base = SampleBase();
    const std::string csv = BuildExport(base, true);
    const struct {
        std::string listing;
        int line;
        const char* words;
    } cases[] = {
        {"hello\r\n" + csv, 1, "Expected the channel title line"},
        {Replaced(csv, "Slot,User ID,Active", "Slot,Name,Status"), 4,
         "Expected the user title line"},
        {"Name,Rx (Mhz),Tx (Mhz),Spacing,Power,Broadcast ID,Morse,Interval (mins),Remote\r\n", 1,
         "has no channel line after it"},
    };
    for (const auto& c : cases) {
        const ImportResult result = ImportConfiguration(base, c.listing);
        ASSERT_FALSE(result.problems.empty()) << c.words;
        EXPECT_EQ(result.problems[0].line, c.line) << c.words;
        EXPECT_NE(result.problems[0].message.find(c.words), std::string::npos)
            << result.problems[0].message;
    }
}

// Little-endian UTF-16 of ASCII text.
std::string Utf16Le(const std::string& text) {
    std::string wide;
    for (const char c : text) wide += std::string(1, c) + '\0';
    return wide;
}

// The zero byte comes before each ASCII byte; "AB" becomes "\0A\0B".
std::string Utf16Be(const std::string& text) {
    std::string wide;
    for (const char c : text) wide += std::string(1, '\0') + c;
    return wide;
}

// A fault in the layout yields exactly one problem, even though it leaves the rest of the listing
// unreadable.
TEST(ConfigurationImport, OneLayoutFaultIsOneProblem) {
    const RepeaterSystem base = SampleBase();
    const std::string csv = BuildExport(base, true);
    const std::string utf16 = "The listing is UTF-16 text; save it as UTF-8.";
    const struct {
        const char* what;
        std::string listing;
        int line;
        int column;
        std::string message;
    } cases[] = {
        {"a space after a channel title", Replaced(csv, "Remote\r\nHILL", "Remote \r\nHILL"), 1, 9,
         "This title line holds \"Remote \" here, where the export's title line has \"Remote\"."},
        {"a channel title in lower case", Replaced(csv, "Remote\r\nVALLEY", "remote\r\nVALLEY"), 10,
         9, "This title line holds \"remote\" here, where the export's title line has \"Remote\"."},
        {"a user title renamed",
         Replaced(csv, "Tx HT,TT,Mins,Secs\r\n00", "Hold,TT,Mins,Secs\r\n00"), 4, 11,
         "This title line holds \"Hold\" here, where the export's title line has \"Tx HT\"."},
        {"UTF-16 with its byte order mark", "\xFF\xFE" + Utf16Le(csv), 1, 0, utf16},
        {"UTF-16 big-endian with its byte order mark", "\xFE\xFF" + Utf16Be(csv), 1, 0, utf16},
        {"UTF-16 without a byte order mark", Utf16Le(csv), 1, 0, utf16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Guards that the edit actually changed the listing, so that each case tests something.
        ASSERT_NE(c.listing, csv);
        const ImportResult result = ImportConfiguration(base, c.listing);
        ASSERT_EQ(result.problems.size(), 1u)
            << (result.problems.empty() ? "" : result.problems.back().message);
        EXPECT_EQ(result.problems[0].line, c.line);
        EXPECT_EQ(result.problems[0].column, c.column);
        EXPECT_EQ(result.problems[0].message, c.message);
        EXPECT_EQ(result.system, base);
    }
}

// The refusals whose numbers are the fields' lengths and bounds and the
// record counts, in the words import has always used.
TEST(ConfigurationImport, RefusalsStateTheFieldsLimitsAndTheCounts) {
    // The Remote, Secs, Mins and Slot limits are checked through the messages import gives when a
    // single line exceeds them.
    const struct {
        const char* line;
        std::string edited;
        int column;
        std::string message;
    } cases[] = {
        {kHill, "HILL           ,146.520000,146.520000,12.5 kHz,100,W1AB,20,15,", 9,
         "Remote takes a code of up to four digits."},
        {kAlice, "00,ALICE   ,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,256", 14,
         "Secs is a whole number from 0 to 255."},
        {kAlice, "00,ALICE   ,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,65536,0", 13,
         "Mins is a whole number from 0 to 65535."},
        // Longer than any counter is written, even when it reads as a small number.
        {kAlice, "00,ALICE   ,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,000001,0", 13,
         "Mins is a whole number from 0 to 65535."},
        {kAlice, "00,ALICE   ,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,000001", 14,
         "Secs is a whole number from 0 to 255."},
        {kAlice, "-1,ALICE,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,0", 1,
         "Slot is a slot number from 00 to 23."},
    };
    const RepeaterSystem base = SampleBase();
    const std::string csv = BuildExport(base, true);
    for (const auto& c : cases) {
        ASSERT_NE(csv.find(c.line), std::string::npos) << c.line;
        const ImportResult result = ImportConfiguration(base, Replaced(csv, c.line, c.edited));
        ASSERT_EQ(result.problems.size(), 1u) << c.edited;
        EXPECT_EQ(result.problems[0].column, c.column) << c.edited;
        EXPECT_EQ(result.problems[0].message, c.message) << c.edited;
    }
    // A counter of the largest size still reads as its number.
    const ImportResult padded = ImportConfiguration(
        base, Replaced(csv, kAlice,
                       "00,ALICE   ,YES,CTCSS,67.0,N/A,CSQ,,N/A,500 Hz,250,NO,00012,"
                       "00034"));
    EXPECT_TRUE(padded.Applied());

    // Each block is a title line, one channel line and three blank lines, five lines in all;
    // seventeen blocks give one channel too many.
    const std::string block =
        "Name,Rx (Mhz),Tx (Mhz),Spacing,Power,Broadcast ID,Morse,Interval (mins),Remote\r\n"
        "A,146.520000,146.520000,12.5 kHz,1,,20,1,1111\r\n\r\n\r\n\r\n";
    std::string seventeen;
    for (int i = 0; i < 17; ++i) seventeen += block;
    const ImportResult tooMany = ImportConfiguration(base, seventeen);
    ASSERT_EQ(tooMany.problems.size(), 1u);
    EXPECT_EQ(tooMany.problems[0].message,
              "A configuration holds at most 16 channels; this is the 17th.");
}

TEST(ConfigurationImport, MoreThanSixteenChannelsAreRefused) {
    const std::string block =
        "Name,Rx (Mhz),Tx (Mhz),Spacing,Power,Broadcast ID,Morse,Interval (mins),Remote\r\n"
        "A,146.520000,146.520000,12.5 kHz,1,,20,1,1111\r\n\r\n\r\n\r\n";
    std::string csv;
    for (int i = 0; i < 17; ++i) csv += block;
    const ImportResult result = ImportConfiguration(SampleBase(), csv);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].line, 16 * 5 + 2) << "the 17th channel line";
}

}  // namespace
}  // namespace kvr
