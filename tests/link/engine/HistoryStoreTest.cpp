// The history of transfers with named sites: entries as text, images kept once
// by content, damaged files, and several programs recording at once.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "image/ContentHash.h"
#include "image/FileError.h"
#include "link/HistoryStore.h"

namespace kvrtest {
namespace {

using kvr::HistoryAction;
using kvr::HistoryEntry;
using kvr::HistoryOutcome;

kvr::RepeaterImage ImageWith(std::uint8_t fill) {
    kvr::RepeaterImage image{};
    image.fill(fill);
    return image;
}

HistoryEntry EntryAt(std::int64_t time, const std::string& site,
                     HistoryAction action = HistoryAction::Program) {
    HistoryEntry entry;
    entry.time = time;
    entry.site = site;
    entry.action = action;
    entry.user = "alice";
    entry.model = "KVR-A1";
    return entry;
}

TEST(ContentHash, GivesTheSha256DigestOfTheBytes) {
    const struct {
        std::string bytes;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) EXPECT_EQ(kvr::ContentHash(c.bytes), c.digest) << c.bytes.size();
}

TEST(HistoryEntry, ReadsBackWhatItWroteWithAwkwardTexts) {
    HistoryEntry entry = EntryAt(1765807380, "Harbour 2");
    entry.outcome = HistoryOutcome::Cancelled;
    entry.file = "C:\\sites\\back\\slash\nand line.rpt";
    entry.user = "DOMAIN\\bob";
    entry.before = std::string(64, 'a');
    entry.held = std::string(64, '0');
    const auto back = kvr::ParseHistoryEntry(kvr::FormatHistoryEntry(entry));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, entry);
}

TEST(HistoryEntry, RefusesTextThatIsNoEntry) {
    const std::string good = kvr::FormatHistoryEntry(EntryAt(5, "Hilltop"));
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another first line", "KVR history entry 2\n" + good.substr(good.find('\n') + 1)},
        {"no time", "KVR history entry 1\nsite: A\naction: read\noutcome: done\n"},
        {"time not a number",
         "KVR history entry 1\ntime: 12x\nsite: A\naction: read\noutcome: done\n"},
        {"unknown action", "KVR history entry 1\ntime: 1\nsite: A\naction: erase\noutcome: done\n"},
        {"no site", "KVR history entry 1\ntime: 1\nsite: \naction: read\noutcome: done\n"},
        {"malformed content name",
         "KVR history entry 1\ntime: 1\nsite: A\naction: read\noutcome: done\nafter: ../x\n"},
        {"cut short", good.substr(0, good.find("action"))},
    };
    for (const auto& c : cases) EXPECT_FALSE(kvr::ParseHistoryEntry(c.text)) << c.what;
    // Keys a later version adds are skipped.
    EXPECT_TRUE(kvr::ParseHistoryEntry(good + "operator-note: new key\n"));
}

TEST(HistoryEntry, TakesASiteNameAsTypedWithinReason) {
    EXPECT_EQ(kvr::SiteName("  Harbour 2 "), "Harbour 2");
    EXPECT_EQ(kvr::SiteName("   "), "");
    EXPECT_EQ(kvr::SiteName("Hill\ntop"), "");
    EXPECT_EQ(kvr::SiteName(std::string(65, 'x')), "");
    EXPECT_EQ(kvr::SiteName(std::string(64, 'x')), std::string(64, 'x'));
}

TEST(HistoryStore, KeepsEachContentOnceAndGivesItBack) {
    TempDir dir;
    const kvr::HistoryStore store(dir / "history");
    const std::string first = store.KeepImage(ImageWith(1));
    EXPECT_EQ(store.KeepImage(ImageWith(1)), first);
    const std::string second = store.KeepImage(ImageWith(2));
    EXPECT_NE(second, first);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "history/images"),
                            std::filesystem::directory_iterator{}),
              2);
    EXPECT_EQ(store.Image(first), ImageWith(1));
    EXPECT_EQ(store.Image(second), ImageWith(2));
}

TEST(HistoryStore, RefusesADamagedImageAndMendsItWhenTheContentComesAgain) {
    TempDir dir;
    const kvr::HistoryStore store(dir / "history");
    const std::string name = store.KeepImage(ImageWith(7));
    const auto path = dir / ("history/images/" + name + ".rpt");
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(100);
        file.put('\x01');
    }
    EXPECT_THROW(store.Image(name), kvr::FileError);
    store.KeepImage(ImageWith(7));
    EXPECT_EQ(store.Image(name), ImageWith(7));
    EXPECT_THROW(store.Image(std::string(64, 'f')), kvr::FileError);
}

TEST(HistoryStore, ListsEntriesNewestFirstPerSiteAndSitesByLastUse) {
    TempDir dir;
    const kvr::HistoryStore store(dir / "history");
    EXPECT_TRUE(store.Entries().entries.empty());  // never written
    store.Record(EntryAt(100, "Hilltop"));
    store.Record(EntryAt(300, "Harbour 2", HistoryAction::Read));
    store.Record(EntryAt(200, "Hilltop", HistoryAction::Verify));

    const auto all = store.Entries();
    ASSERT_EQ(all.entries.size(), 3u);
    EXPECT_EQ(all.entries[0].time, 300);
    EXPECT_EQ(all.entries[2].time, 100);
    EXPECT_FALSE(all.entries[0].fileName.empty());
    const auto hilltop = store.Entries("Hilltop").entries;
    ASSERT_EQ(hilltop.size(), 2u);
    EXPECT_EQ(hilltop[0].action, HistoryAction::Verify);
    EXPECT_EQ(store.Sites(), (std::vector<std::string>{"Harbour 2", "Hilltop"}));
}

TEST(HistoryStore, SkipsADamagedEntryWithAWarning) {
    TempDir dir;
    const kvr::HistoryStore store(dir / "history");
    store.Record(EntryAt(100, "Hilltop"));
    std::ofstream(dir / "history/entries/50-bad.entry") << "KVR history entry 1\ntime: x\n";
    std::ofstream(dir / "history/entries/notes.txt") << "not an entry, not looked at";
    const auto listing = store.Entries();
    EXPECT_EQ(listing.entries.size(), 1u);
    ASSERT_EQ(listing.warnings.size(), 1u);
    EXPECT_NE(listing.warnings[0].find("50-bad.entry"), std::string::npos);
}

TEST(HistoryStore, LastHeldIsTheNewestEntryThatKnowsWhatTheRepeaterHeld) {
    TempDir dir;
    const kvr::HistoryStore store(dir / "history");
    EXPECT_FALSE(store.LastHeld("Hilltop"));
    HistoryEntry programmed = EntryAt(100, "Hilltop");
    programmed.held = store.KeepImage(ImageWith(1));
    store.Record(programmed);
    HistoryEntry failedRead = EntryAt(200, "Hilltop", HistoryAction::Read);
    failedRead.outcome = HistoryOutcome::Failed;
    store.Record(failedRead);  // says nothing of what it holds
    HistoryEntry elsewhere = EntryAt(300, "Harbour 2", HistoryAction::Read);
    elsewhere.held = store.KeepImage(ImageWith(2));
    store.Record(elsewhere);

    const auto held = store.LastHeld("Hilltop");
    ASSERT_TRUE(held);
    EXPECT_EQ(held->time, 100);
    EXPECT_EQ(store.Image(held->held), ImageWith(1));

    HistoryEntry halfWritten = EntryAt(400, "Hilltop");
    halfWritten.outcome = HistoryOutcome::Cancelled;
    halfWritten.held = kvr::kHeldUnknown;
    store.Record(halfWritten);
    EXPECT_FALSE(store.LastHeld("Hilltop"));
}

TEST(HistoryStore, ProgramsRecordingAtOnceLoseNoEntry) {
    TempDir dir;
    constexpr int kWriters = 4;
    constexpr int kEach = 50;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&dir, w] {
            // Each writer is a store of its own, as each program has.
            const kvr::HistoryStore store(dir / "history");
            for (int i = 0; i < kEach; ++i) {
                HistoryEntry entry = EntryAt(1000, "Site " + std::to_string(w));
                entry.held = store.KeepImage(ImageWith(static_cast<std::uint8_t>(i % 3)));
                store.Record(entry);  // all in the same second
            }
        });
    for (std::thread& writer : writers) writer.join();
    const auto listing = kvr::HistoryStore(dir / "history").Entries();
    EXPECT_TRUE(listing.warnings.empty());
    EXPECT_EQ(listing.entries.size(), static_cast<std::size_t>(kWriters * kEach));
    std::set<std::string> names;
    for (const HistoryEntry& entry : listing.entries) names.insert(entry.fileName);
    EXPECT_EQ(names.size(), listing.entries.size());
}

}  // namespace
}  // namespace kvrtest
