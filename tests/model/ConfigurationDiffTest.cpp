// Comparing two configurations field by field.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/ConfigurationDiff.h"

namespace kvr {
namespace {

RepeaterSystem TwoChannels() {
    // The system has two channels, 0 and 4, each with the same frequencies and user slot 5 set,
    // over a reset system with a model and password.
    RepeaterSystem system;
    system.Reset();
    system.SetField(SystemField::Model, "KVR-B0");
    system.SetField(SystemField::Password, "SECRET");
    for (int c : {0, 4}) {
        // The channel and the user are edited as local copies and stored back with SetUser and
        // SetChannel.
        RepeaterChannel channel = system.Channel(c);
        channel.SetField(ChannelField::RxFreq, "146.520000");
        channel.SetField(ChannelField::TxFreq, "146.520000");
        RepeaterUser user = channel.User(5);
        user.SetField(UserField::UserId, "BOB");
        user.SetField(UserField::RxType, "CTCSS");
        user.SetField(UserField::RxCode, "67.0");
        channel.SetUser(5, user);
        system.SetChannel(c, channel);
    }
    return system;
}

TEST(ConfigurationDiff, IdenticalConfigurationsHaveNoDifferences) {
    // Two separately built systems with the same settings yield no differences.
    EXPECT_TRUE(CompareConfigurations(TwoChannels(), TwoChannels()).empty());
}

TEST(ConfigurationDiff, NamesEachDifferingFieldWhereItIs) {
    using D = ConfigurationDifference;
    // Each case makes one change to a copy and expects exactly one difference. The difference
    // gives its channel and slot, with kNone at system or channel level, the field's display
    // label, and both values as shown.
    const struct {
        const char* name;
        std::function<void(RepeaterSystem&)> change;
        D expected;
    } cases[] = {
        {"model",
         [](RepeaterSystem& s) { s.SetField(SystemField::Model, "KVR-A1"); },
         {D::kNone, D::kNone, "Model", "KVR-B1", "KVR-A1"}},  // by its display name
        {"channel field with a column",
         [](RepeaterSystem& s) {
             RepeaterChannel channel = s.Channel(4);
             channel.SetField(ChannelField::TxFreq, "147.000000");
             s.SetChannel(4, channel);
         },
         {4, D::kNone, "Tx (Mhz)", "146.520000", "147.000000"}},
        {"channel field without a column",
         [](RepeaterSystem& s) {
             RepeaterChannel channel = s.Channel(0);
             channel.SetField(ChannelField::TxTimeout, "240");
             s.SetChannel(0, channel);
         },
         {0, D::kNone, "Tx Timeout (s)", "", "240"}},
        {"user field",
         [](RepeaterSystem& s) {
             RepeaterUser user = s.User(4, 5);
             user.SetField(UserField::UserId, "ALICE");
             s.SetUser(4, 5, user);
         },
         {4, 5, "User ID", "BOB", "ALICE"}},
        {"transmit code named by its direction",
         [](RepeaterSystem& s) {
             RepeaterUser user = s.User(0, 5);
             user.SetField(UserField::TxCode, "023");
             s.SetUser(0, 5, user);
         },
         {0, 5, "Tx Tone/Code", "", "023"}},
        {"user in use on one side only",
         [](RepeaterSystem& s) {
             RepeaterUser user = s.User(0, 7);
             user.SetField(UserField::RxCode, "023");
             s.SetUser(0, 7, user);
         },
         {0, 7, "Rx Tone/Code", "", "023"}},
    };
    // The unchanged system is side A in this loop, so valueA is the original value and valueB the
    // changed one.
    for (const auto& c : cases) {
        RepeaterSystem changed = TwoChannels();
        c.change(changed);
        const std::vector<D> differences = CompareConfigurations(TwoChannels(), changed);
        ASSERT_EQ(differences.size(), 1u) << c.name;
        const D& d = differences.front();
        EXPECT_EQ(d.channel, c.expected.channel) << c.name;
        EXPECT_EQ(d.slot, c.expected.slot) << c.name;
        EXPECT_EQ(d.field, c.expected.field) << c.name;
        EXPECT_EQ(d.valueA, c.expected.valueA) << c.name;
        EXPECT_EQ(d.valueB, c.expected.valueB) << c.name;
    }
}

TEST(ConfigurationDiff, NeverShowsAPassword) {
    // The stored password text never appears in a difference. Both sides set but different show as
    // (set) and (another); an empty side shows empty and the other side (set).
    const struct {
        const char* a;
        const char* b;
        const char* shownA;
        const char* shownB;
    } cases[] = {
        {"SECRET", "OTHER", "(set)", "(another)"},
        {"", "OTHER", "", "(set)"},
        {"SECRET", "", "(set)", ""},
    };
    for (const auto& c : cases) {
        RepeaterSystem a = TwoChannels();
        RepeaterSystem b = TwoChannels();
        a.SetField(SystemField::Password, c.a);
        b.SetField(SystemField::Password, c.b);
        const auto differences = CompareConfigurations(a, b);
        ASSERT_EQ(differences.size(), 1u);
        EXPECT_EQ(differences[0].field, "Password");
        EXPECT_EQ(differences[0].valueA, c.shownA);
        EXPECT_EQ(differences[0].valueB, c.shownB);
    }
}

// A name read from an image carries its record's padding; one typed in an
// editor does not. Both store the same bytes, so only a real change shows,
// and it shows without the padding.
TEST(ConfigurationDiff, NamesAreComparedAndShownWithoutTheirPadding) {
    const struct {
        const char* nameA;
        const char* nameB;
        std::vector<std::string> shown;  // A's and B's, when they differ
    } cases[] = {
        {"MOUNTAIN       ", "MOUNTAIN", {}},
        {"MOUNTAIN       ", "SUMMIT         ", {"MOUNTAIN", "SUMMIT"}},
        {"  HILL", "HILL", {"  HILL", "HILL"}},  // leading blanks are part of the name
    };
    for (const auto& c : cases) {
        RepeaterSystem a = TwoChannels();
        RepeaterSystem b = TwoChannels();
        // MutableChannel edits in place, so no SetChannel is needed afterwards.
        a.MutableChannel(0).SetField(ChannelField::Name, c.nameA);
        b.MutableChannel(0).SetField(ChannelField::Name, c.nameB);
        RepeaterUser userA = a.Channel(4).User(5);
        RepeaterUser userB = b.Channel(4).User(5);
        userA.SetField(UserField::UserId, c.nameA);
        userB.SetField(UserField::UserId, c.nameB);
        a.MutableChannel(4).SetUser(5, userA);
        b.MutableChannel(4).SetUser(5, userB);

        // The same name goes to channel 0 and to user 5 of channel 4. A real change therefore
        // yields two differences with the same pair of shown values.
        const auto differences = CompareConfigurations(a, b);
        std::vector<std::string> shown;
        for (const ConfigurationDifference& d : differences) {
            EXPECT_TRUE(d.field == "Name" || d.field == "User ID") << d.field;
            // Both differences hold the same pair, so keeping the last one is enough.
            shown = {d.valueA, d.valueB};
        }
        EXPECT_EQ(differences.size(), c.shown.empty() ? 0U : 2U) << c.nameA << "|" << c.nameB;
        EXPECT_EQ(shown, c.shown) << c.nameA << "|" << c.nameB;
    }
}

TEST(ConfigurationDiff, AChannelInUseOnOneSideShowsWhatItHolds) {
    RepeaterSystem a = TwoChannels();
    RepeaterSystem b = TwoChannels();
    // Only B's channel 4 is reset, so A's channel 4 keeps its frequencies and user.
    b.MutableChannel(4).Reset(4);
    const auto differences = CompareConfigurations(a, b);
    ASSERT_FALSE(differences.empty());
    bool rxListed = false;
    // Every difference lies in channel 4, and the channel-level Rx row shows A's frequency against
    // an empty B.
    for (const auto& d : differences) {
        EXPECT_EQ(d.channel, 4);
        if (d.field == "Rx (Mhz)" && d.slot == ConfigurationDifference::kNone)
            rxListed = d.valueA == "146.520000" && d.valueB.empty();
    }
    EXPECT_TRUE(rxListed);
}

}  // namespace
}  // namespace kvr
