// A site's history as a transfer uses it: the byte-for-byte check with the
// airtime counters aside, a write's start and its completion, and the site
// found again from what a repeater or a document holds.

#include <gtest/gtest.h>

#include "LinkRig.h"
#include "TempDir.h"
#include "image/UserRecord.h"
#include "link/history/HistoryStore.h"
#include "link/history/SiteHistory.h"

namespace kvrtest {
namespace {

using kvr::HistoryAction;
using kvr::HistoryEntry;
using kvr::HistoryOutcome;

// Where byte `byte` of user record `slot` of `channel` lies in an image.
std::size_t UserByte(int channel, int slot, std::size_t byte) {
    return kvr::ChannelAreaOffset(channel) + kvr::kUserAreaOffset +
           kvr::kUserRecordSize * static_cast<std::size_t>(slot) + byte;
}

TEST(SiteHistory, ComparesEveryByteButTheAirtimeCounters) {
    const kvr::RepeaterImage was = ImageWithChannels({0, 2, 5});
    const struct {
        const char* what;
        std::vector<std::size_t> changed;
        int channels;
        bool system;
    } cases[] = {
        {"nothing", {}, 0, false},
        {"a header byte no field shows", {40}, 0, true},
        {"a channel record's step word", {kvr::ChannelAreaOffset(2) + 30}, 1, false},
        {"a channel record's last byte", {kvr::ChannelAreaOffset(2) + 65}, 1, false},
        {"user byte 11", {UserByte(5, 3, 11)}, 1, false},
        {"user byte 12", {UserByte(5, 3, 12)}, 1, false},
        {"bytes past the user records", {kvr::ChannelAreaOffset(0) + 767}, 1, false},
        {"airtime seconds and minutes",
         {UserByte(0, 0, 15), UserByte(0, 0, 16), UserByte(0, 0, 17), UserByte(5, 23, 17)},
         0,
         false},
        {"two channels and the header",
         {0, kvr::ChannelAreaOffset(0) + 1, UserByte(0, 1, 11), UserByte(5, 0, 8)},
         2,
         true},
    };
    for (const auto& c : cases) {
        kvr::RepeaterImage is = was;
        for (std::size_t at : c.changed) is[at] ^= 0x5a;
        const kvr::ConfigurationChange change = kvr::CountChanges(was, is);
        EXPECT_EQ(change.channels, c.channels) << c.what;
        EXPECT_EQ(change.system, c.system) << c.what;
        EXPECT_EQ(kvr::SameConfiguration(was, is), !change.Any()) << c.what;
    }
}

struct HistoryRig {
    kvr::FinishedTransfer Write(const kvr::RepeaterImage& written) const {
        kvr::FinishedTransfer transfer;
        transfer.action = HistoryAction::Program;
        transfer.before = ImageWithChannels({});
        transfer.after = written;
        transfer.file = "site.rpt";
        return transfer;
    }
    // A read of `held` at `site` that went well.
    void Read(const std::string& site, const kvr::RepeaterImage& held, std::int64_t time) const {
        kvr::FinishedTransfer read;
        read.outcome = kvr::LinkOutcome::Success;
        read.after = held;
        kvr::SiteHistory(store, site).Record(read, time, "alice");
    }

    TempDir dir;
    kvr::HistoryStore store{dir / "history"};
};

TEST(SiteHistory, AStartedWriteNobodyCompletedLeavesTheRepeaterUnknown) {
    HistoryRig rig;
    const kvr::RepeaterImage held = ImageWithChannels({0});
    const kvr::RepeaterImage written = ImageWithChannels({0, 1});
    rig.Read("Hilltop", held, 1000);
    const kvr::SiteHistory hilltop(rig.store, "Hilltop");
    EXPECT_FALSE(hilltop.ChangedText(held));

    const std::string start = hilltop.RecordStart(rig.Write(written), 2000, "bob");
    // Killed here: the start is all there is, and it is listed as unfinished.
    auto listed = kvr::ListedEntries(rig.store.Entries("Hilltop").entries);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].fileName, start);
    EXPECT_EQ(listed[0].outcome, HistoryOutcome::Started);
    EXPECT_STREQ(kvr::ListedOutcomeWord(listed[0]), "unfinished");
    EXPECT_EQ(rig.store.Image(listed[0].after), written);
    EXPECT_EQ(rig.store.Image(listed[0].before), ImageWithChannels({}));
    kvr::RepeaterImage last{};
    // Whatever the repeater holds now, even what it held before.
    for (const kvr::RepeaterImage& now : {held, written}) {
        const auto text = hilltop.ChangedText(now, &last);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, "The last program to Hilltop did not finish on " + kvr::LocalMinute(2000) +
                             "; what the repeater holds is unknown.");
        EXPECT_EQ(last, written);
    }

    // The next write completes: the start is no longer listed on its own.
    const std::string next = hilltop.RecordStart(rig.Write(written), 3000, "bob");
    kvr::FinishedTransfer done = rig.Write(written);
    done.outcome = kvr::LinkOutcome::Success;
    done.wrote = true;
    done.completes = next;
    hilltop.Record(done, 3100, "bob");
    listed = kvr::ListedEntries(rig.store.Entries("Hilltop").entries);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].completes, next);
    EXPECT_EQ(listed[0].outcome, HistoryOutcome::Done);
    EXPECT_EQ(listed[1].fileName, start);  // the killed one stays unfinished
    EXPECT_FALSE(hilltop.ChangedText(written));
    EXPECT_TRUE(hilltop.ChangedText(held));

    // A write that failed after its first block went out: unknown again.
    const std::string third = hilltop.RecordStart(rig.Write(held), 4000, "bob");
    kvr::FinishedTransfer failed = rig.Write(held);
    failed.outcome = kvr::LinkOutcome::Failure;
    failed.wrote = true;
    failed.reason = "The repeater failed to acknowledge data sent to it.";
    failed.completes = third;
    hilltop.Record(failed, 4100, "bob");
    const auto state = hilltop.LastState();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->held, kvr::kHeldUnknown);
    EXPECT_EQ(state->reason, failed.reason);
    EXPECT_NE(hilltop.ChangedText(held)->find("did not finish on " + kvr::LocalMinute(4100)),
              std::string::npos);
}

TEST(SiteHistory, AnEntrysReasonAndCompletionReadBack) {
    HistoryEntry entry;
    entry.time = 1765807380;
    entry.site = "Hilltop";
    entry.outcome = HistoryOutcome::Cancelled;
    entry.reason = "Nothing was written.\nThe repeater at Hilltop was changed.";
    entry.completes = "00001765807380000-0a1b2c3d.entry";
    EXPECT_EQ(kvr::ParseHistoryEntry(kvr::FormatHistoryEntry(entry)), entry);
    entry.outcome = HistoryOutcome::Started;
    EXPECT_EQ(kvr::ParseHistoryEntry(kvr::FormatHistoryEntry(entry)), entry);

    // An entry without them reads as it always did; a completion names one
    // entry file of the folder, never a path.
    const std::string plain =
        "KVR history entry 1\ntime: 5\nsite: Hilltop\naction: read\n"
        "outcome: done\n";
    EXPECT_TRUE(kvr::ParseHistoryEntry(plain));
    for (const char* bad : {"../x.entry", "a/b.entry", "..", ".entry", "a b"})
        EXPECT_FALSE(kvr::ParseHistoryEntry(plain + "completes: " + bad + "\n")) << bad;
}

TEST(SiteHistory, FindsTheSiteThatLastHeldAConfiguration) {
    HistoryRig rig;
    const kvr::RepeaterImage hilltop = ImageWithChannels({0});
    const kvr::RepeaterImage harbour = ImageWithChannels({1});
    kvr::RepeaterImage used = hilltop;  // only its airtime is new
    used[UserByte(0, 2, 16)] ^= 0x11;
    rig.Read("Hilltop", ImageWithChannels({7}), 500);
    rig.Read("Hilltop", hilltop, 1000);
    rig.Read("Harbour", harbour, 2000);

    auto found = kvr::SiteLastHolding(rig.store, used);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->site, "Hilltop");
    EXPECT_EQ(kvr::HeldBySiteText(*found), "This repeater holds what Hilltop held on " +
                                               kvr::LocalMinute(1000).substr(0, 10) + ".");
    EXPECT_EQ(kvr::SiteOfConfiguration(rig.store, used), "Hilltop");
    // What Hilltop held once, but no longer: it was read there, so the
    // document still belongs there; the repeater is no longer known.
    EXPECT_FALSE(kvr::SiteLastHolding(rig.store, ImageWithChannels({7})));
    EXPECT_EQ(kvr::SiteOfConfiguration(rig.store, ImageWithChannels({7})), "Hilltop");
    EXPECT_FALSE(kvr::SiteLastHolding(rig.store, ImageWithChannels({3})));
    EXPECT_EQ(kvr::SiteOfConfiguration(rig.store, ImageWithChannels({3})), "");

    // Two sites with the same configuration: neither is sure.
    rig.Read("Harbour", hilltop, 3000);
    EXPECT_FALSE(kvr::SiteLastHolding(rig.store, hilltop));
    EXPECT_EQ(kvr::SiteOfConfiguration(rig.store, hilltop), "");
}

}  // namespace
}  // namespace kvrtest
