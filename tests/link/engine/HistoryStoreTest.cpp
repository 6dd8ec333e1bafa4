// The history of transfers with named sites: entries as text, images kept once
// by content, damaged files, and several programs recording at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "files/FileError.h"
#include "files/Utf8Path.h"
#include "image/ContentHash.h"
#include "link/history/HistoryStore.h"
#include "link/history/SiteHistory.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvrtest {
namespace {

using kvr::HistoryAction;
using kvr::HistoryEntry;
using kvr::HistoryOutcome;

// Every byte is set to `fill`, so different fills give different contents and therefore different
// content names.
kvr::RepeaterImage ImageWith(std::uint8_t fill) {
    kvr::RepeaterImage image{};
    image.fill(fill);
    return image;
}

// User and model are fixed so that whole entries can be compared after a round trip.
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
    // Only the size is printed on failure, because the million-character input would flood the
    // output.
    for (const auto& c : cases) EXPECT_EQ(kvr::ContentHash(c.bytes), c.digest) << c.bytes.size();
}

TEST(HistoryEntry, ReadsBackWhatItWroteWithAwkwardTexts) {
    HistoryEntry entry = EntryAt(1765807380, "Harbour 2");
    entry.outcome = HistoryOutcome::Cancelled;
    // The backslashes and the line break force FormatHistoryEntry to escape them, or the
    // line-based text would split the entry.
    entry.file = "C:\\sites\\back\\slash\nand line.rpt";
    entry.user = "DOMAIN\\bob";
    // The before and held fields take 64-character content names, the length ContentHash returns.
    entry.before = std::string(64, 'a');
    entry.held = std::string(64, '0');
    // The parse result is empty when the text is refused, so ASSERT_TRUE guards the dereference.
    const auto back = kvr::ParseHistoryEntry(kvr::FormatHistoryEntry(entry));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, entry);

    // Saved again by an editor that ends its lines with CR LF, it is the same entry.
    std::string crlf;
    // Each LF is rewritten as CR LF, and the parser must drop the CR again.
    for (char c : kvr::FormatHistoryEntry(entry))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto edited = kvr::ParseHistoryEntry(crlf);
    ASSERT_TRUE(edited);
    EXPECT_EQ(*edited, entry);
}

TEST(HistoryEntry, RefusesTextThatIsNoEntry) {
    // A well-formed entry that the cases cut apart or change.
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
    // "another first line" shows the first line's version must match exactly. "malformed content
    // name" shows that "after" must hold a content name, never a path.
    for (const auto& c : cases) EXPECT_FALSE(kvr::ParseHistoryEntry(c.text)) << c.what;
    // Keys a later version adds are skipped.
    EXPECT_TRUE(kvr::ParseHistoryEntry(good + "operator-note: new key\n"));
}

// Concatenates `text` `times` times, used to build long multi-byte site names.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(HistoryEntry, TakesASiteNameAsTypedWithinReason) {
    const struct {
        const char* what;
        std::string typed;
        std::string name;  // "" refused
    } cases[] = {
        {"blanks around", "  Harbour 2 ", "Harbour 2"},
        {"blank", "   ", ""},
        {"a line break", "Hill\ntop", ""},
        {"65 characters", std::string(65, 'x'), ""},
        {"64 characters", std::string(64, 'x'), std::string(64, 'x')},
        // Characters are counted, not bytes.
        {"64 two-byte letters", Repeated("\xc3\x84", 64), Repeated("\xc3\x84", 64)},
        {"65 two-byte letters", Repeated("\xc3\x84", 65), ""},
        {"Cyrillic", "\xd0\x93\xd0\xbe\xd1\x80\xd0\xb0", "\xd0\x93\xd0\xbe\xd1\x80\xd0\xb0"},
        {"beyond the first plane", "Hill \xf0\x9f\x93\xa1", "Hill \xf0\x9f\x93\xa1"},
        {"a C1 control", "Hill\xc2\x85top", ""},
        {"right-to-left override", "Hill\xe2\x80\xaetop", ""},
        {"left-to-right embedding", "\xe2\x80\xaaHilltop", ""},
        {"first isolate", "Hill\xe2\x81\xa8top", ""},
        {"pop directional isolate", "Hilltop\xe2\x81\xa9", ""},
        {"Latin-1, not UTF-8", "H\xfcgel", ""},
        {"a cut sequence", "Hill\xe2\x80", ""},
        {"an overlong slash", "Hill\xc0\xaftop", ""},
        {"a surrogate", "Hill\xed\xa0\x80", ""},
    };
    // SiteName trims surrounding blanks and returns "" for refusal. Its limit is 64 characters,
    // not bytes: 64 two-byte letters are 128 bytes and still accepted, while 65 are not.
    for (const auto& c : cases) EXPECT_EQ(kvr::SiteName(c.typed), c.name) << c.what;
}

// Earlier kvrprog versions wrote their texts in Latin-1, which is never valid
// UTF-8 with such letters: read as what they were meant to be.
TEST(HistoryEntry, ReadsTheLatin1TextsOfEarlierEntriesAsUtf8) {
    // The site, user and file values hold bytes that are not valid UTF-8. In the file value, each
    // doubled backslash is the escape for one backslash.
    const std::string text =
        "KVR history entry 1\ntime: 1\nsite: H\xfcgel Nord\naction: read\noutcome: done\n"
        "user: J\xfcrgen\nfile: C:\\\\\xdc"
        "bung\\\\a.rpt\n";
    const auto entry = kvr::ParseHistoryEntry(text);
    ASSERT_TRUE(entry);
    // Each such byte is read as Latin-1 and comes back as its two-byte UTF-8 sequence.
    EXPECT_EQ(entry->site, "H\xc3\xbcgel Nord");
    EXPECT_EQ(entry->user, "J\xc3\xbcrgen");
    // The escapes are undone and the conversion still applies inside the file path.
    EXPECT_EQ(entry->file,
              "C:\\\xc3\x9c"
              "bung\\a.rpt");
    // UTF-8 stays as it is, whatever it holds.
    HistoryEntry utf8 = EntryAt(1, "\xd0\x93\xd0\xbe\xd1\x80\xd0\xb0");
    utf8.user = "\xc3\xa9milie";
    // Valid UTF-8 is never taken for Latin-1, so it reads back unchanged.
    const auto back = kvr::ParseHistoryEntry(kvr::FormatHistoryEntry(utf8));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, utf8);
}

TEST(HistoryEntry, MarksATimeLaterThanNow) {
    const std::int64_t now = 1765807380;
    // A time not after `now` gives the local minute alone, whether equal or earlier.
    EXPECT_EQ(kvr::EntryTimeText(now, now), kvr::LocalMinute(now));
    EXPECT_EQ(kvr::EntryTimeText(now - 3600, now), kvr::LocalMinute(now - 3600));
    // Only a time after `now` gets the suffix, so a clock that ran fast shows in the list.
    EXPECT_EQ(kvr::EntryTimeText(now + 3600, now),
              kvr::LocalMinute(now + 3600) + " (in the future)");
}

TEST(HistoryStore, KeepsEachContentOnceAndGivesItBack) {
    TempDir dir;
    const kvr::HistoryStore store(dir / "history");
    const std::string first = store.KeepImage(ImageWith(1));
    // The same content gives the same name and no second file, as the directory count of two below
    // confirms.
    EXPECT_EQ(store.KeepImage(ImageWith(1)), first);
    const std::string second = store.KeepImage(ImageWith(2));
    EXPECT_NE(second, first);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "history/images"),
                            std::filesystem::directory_iterator{}),
              2);
    // Image reads back by name exactly the bytes that were kept.
    EXPECT_EQ(store.Image(first), ImageWith(1));
    EXPECT_EQ(store.Image(second), ImageWith(2));
}

TEST(HistoryStore, RefusesADamagedImageAndMendsItWhenTheContentComesAgain) {
    TempDir dir;
    const kvr::HistoryStore store(dir / "history");
    const std::string name = store.KeepImage(ImageWith(7));
    const auto path = dir / ("history/images/" + name + ".rpt");
    {
        // One byte at offset 100 is overwritten in place, so the size is unchanged and only a
        // content check can notice.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(100);
        file.put('\x01');
    }
    // Image hashes what it reads and throws when the hash does not match the name.
    EXPECT_THROW(store.Image(name), kvr::FileError);
    // Keeping the same content again rewrites the damaged file instead of trusting that a file
    // with its name exists.
    store.KeepImage(ImageWith(7));
    EXPECT_EQ(store.Image(name), ImageWith(7));
    // A well-formed name with no file behind it also throws.
    EXPECT_THROW(store.Image(std::string(64, 'f')), kvr::FileError);
}

TEST(HistoryStore, ListsEntriesLastRecordedFirstPerSiteAndSitesByLastUse) {
    TempDir dir;
    const kvr::HistoryStore store(dir / "history");
    // Reading a store whose folder was never created gives an empty listing, not an error.
    EXPECT_TRUE(store.Entries().entries.empty());  // never written
    store.Record(EntryAt(100, "Hilltop"));
    store.Record(EntryAt(300, "Harbour 2", HistoryAction::Read));
    store.Record(EntryAt(200, "Hilltop", HistoryAction::Verify));

    // In the order recorded, whatever the times say.
    const auto all = store.Entries();
    ASSERT_EQ(all.entries.size(), 3u);
    // The entry with time 200 was recorded last, so it comes first even though 300 is the later
    // time.
    EXPECT_EQ(all.entries[0].time, 200);
    EXPECT_EQ(all.entries[1].time, 300);
    EXPECT_EQ(all.entries[2].time, 100);
    // The listing fills in each entry's file name, which the entry text does not carry.
    EXPECT_FALSE(all.entries[0].fileName.empty());
    const auto hilltop = store.Entries("Hilltop").entries;
    ASSERT_EQ(hilltop.size(), 2u);
    // Within one site the same last-recorded-first order holds.
    EXPECT_EQ(hilltop[0].action, HistoryAction::Verify);
    // Hilltop's last record came after Harbour 2's, so Hilltop comes first.
    EXPECT_EQ(store.Sites(), (std::vector<std::string>{"Hilltop", "Harbour 2"}));
}

// A clock that ran fast once must not pin a site: what it last held is its
// last entry recorded. Entries of earlier versions, named by their clock, keep
// their order and come before every entry recorded now.
TEST(HistoryStore, TheLastEntryRecordedIsTheSitesStateWhateverItsTime) {
    TempDir dir;
    const kvr::HistoryStore store(dir / "history");
    // This time is far later than any other in the test, standing for a clock that ran fast.
    const std::int64_t future = 4102444800;  // 2100
    // The folder is made by hand so that files can be planted before any Record.
    std::filesystem::create_directories(dir / "history/entries");
    const struct {
        const char* name;
        std::int64_t time;
        std::uint8_t fill;
    } earlier[] = {
        {"01765800000000000-0000000a.entry", future, 1},
        {"01765800000000001-0000000b.entry", 50, 2},
    };
    // Each planted file is written as an earlier program wrote it, named by its clock. The one
    // carrying the far-future time has the smaller name.
    for (const auto& e : earlier) {
        HistoryEntry entry = EntryAt(e.time, "Hilltop");
        entry.held = store.KeepImage(ImageWith(e.fill));
        std::ofstream(dir / "history/entries" / e.name) << kvr::FormatHistoryEntry(entry);
    }
    ASSERT_TRUE(store.LastHeld("Hilltop"));
    // Among these files the name order decides, not the time field: the second file, with time 50,
    // is the state, so the held image has fill 2.
    EXPECT_EQ(store.Image(store.LastHeld("Hilltop")->held), ImageWith(2));

    HistoryEntry future1 = EntryAt(future, "Hilltop");
    future1.held = store.KeepImage(ImageWith(3));
    store.Record(future1);
    HistoryEntry now = EntryAt(1765900000, "Hilltop", HistoryAction::Read);
    now.held = store.KeepImage(ImageWith(4));
    // Record returns the name it gave the entry.
    const std::string name = store.Record(now);
    // Entries recorded now are named "r", a zero-padded counter and a dash. Only the prefix is
    // checked because the rest of the name is not fixed here.
    EXPECT_EQ(name.rfind("r000000000002-", 0), 0u) << name;

    // The last entry recorded wins over the earlier one carrying the far-future time.
    EXPECT_EQ(store.Image(store.LastHeld("Hilltop")->held), ImageWith(4));
    const auto listed = store.Entries("Hilltop").entries;
    ASSERT_EQ(listed.size(), 4u);
    // The two entries recorded now come first, newest first, followed by the earlier versions'
    // files in reverse name order, whatever their times.
    const std::int64_t times[] = {1765900000, future, 50, future};
    for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i].time, times[i]) << i;
    EXPECT_EQ(store.Sites(), std::vector<std::string>{"Hilltop"});
}

TEST(HistoryStore, SkipsADamagedEntryWithAWarning) {
    TempDir dir;
    const kvr::HistoryStore store(dir / "history");
    store.Record(EntryAt(100, "Hilltop"));
    // The name ends in ".entry" but the time is not a number, so the listing skips the file with a
    // warning.
    std::ofstream(dir / "history/entries/50-bad.entry") << "KVR history entry 1\ntime: x\n";
    // Only names ending in ".entry" are read, so this file causes neither an entry nor a warning.
    std::ofstream(dir / "history/entries/notes.txt") << "not an entry, not looked at";
    const auto listing = store.Entries();
    EXPECT_EQ(listing.entries.size(), 1u);
    ASSERT_EQ(listing.warnings.size(), 1u);
    EXPECT_NE(listing.warnings[0].find("50-bad.entry"), std::string::npos);
}

TEST(HistoryStore, LastHeldIsTheNewestEntryThatKnowsWhatTheRepeaterHeld) {
    TempDir dir;
    const kvr::HistoryStore store(dir / "history");
    // With no entries at all, LastHeld is empty.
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
    // The failed read has no held value and is passed over, so the newest entry that knows the
    // state is the one at 100.
    EXPECT_EQ(held->time, 100);
    EXPECT_EQ(store.Image(held->held), ImageWith(1));

    HistoryEntry halfWritten = EntryAt(400, "Hilltop");
    halfWritten.outcome = HistoryOutcome::Cancelled;
    // kHeldUnknown stands in the held field as a value of its own. LastHeld returns it instead of
    // falling back to the entry at 100, so callers see that the repeater's content is in doubt.
    halfWritten.held = kvr::kHeldUnknown;
    store.Record(halfWritten);
    ASSERT_TRUE(store.LastHeld("Hilltop"));
    EXPECT_EQ(store.LastHeld("Hilltop")->held, kvr::kHeldUnknown);
}

// An entry recorded after the site's last known state that cannot be read may
// be the site's own: the check names it, and asks even when nothing changed,
// instead of quietly trusting the older entry.
TEST(SiteHistory, AnUnreadableLaterEntryIsNamedAndMakesTheCheckAsk) {
    const struct {
        const char* what;
        bool damagedAfter;  // a damaged entry file recorded after the program
        bool strayAfter;    // a folder with an entry's name after it
        std::uint8_t heldNow;
        bool asked;
        const char* said;
    } cases[] = {
        {"nothing unreadable, unchanged", false, false, 1, false, ""},
        {"nothing unreadable, changed", false, false, 2, true, "was changed since"},
        {"a damaged later entry, unchanged", true, false, 1, true, "is not known"},
        {"a damaged later entry, changed", true, false, 2, true, "was changed since"},
        {"a stray folder, unchanged", false, true, 1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const kvr::HistoryStore store(dir / "history");
        // A damaged entry recorded before the program does not matter.
        std::filesystem::create_directories(dir / "history/entries");
        std::ofstream(dir / "history/entries/r000000000000-00000000.entry") << "KVR history";
        HistoryEntry programmed = EntryAt(100, "Hilltop");
        programmed.held = store.KeepImage(ImageWith(1));
        store.Record(programmed);
        // Counter 9 sorts after the entry Record makes in this test, so the damaged file counts as
        // later.
        const auto damaged = dir / "history" / "entries" / "r000000000009-00000000.entry";
        if (c.damagedAfter) std::ofstream(damaged) << "KVR history entry 1\ntime: 2";
        if (c.strayAfter)
            std::filesystem::create_directories(dir / "history/entries/r000000000009-1.entry");

        // ChangedText is empty when the image matches the last held one and nothing later is
        // unreadable. Otherwise it gives the text to ask with.
        const auto text = kvr::SiteHistory(store, "Hilltop").ChangedText(ImageWith(c.heldNow));
        ASSERT_EQ(text.has_value(), c.asked) << text.value_or("");
        if (!c.asked) continue;
        EXPECT_NE(text->find(c.said), std::string::npos) << *text;
        EXPECT_EQ(text->find("r000000000000-"), std::string::npos) << *text;
        // The damaged file is named in quotes by its UTF-8 path, and only when it exists.
        const bool named = text->find("'" + kvr::Utf8FromPath(damaged) + "'") != std::string::npos;
        EXPECT_EQ(named, c.damagedAfter) << *text;
    }
}

// The history folder may be shared: nothing planted in it leads a write
// elsewhere, stops a listing or feeds it endless bytes.
class PlantedHistory : public ::testing::Test {
  protected:
    std::filesystem::path Entries() const { return dir / "history/entries"; }
    std::filesystem::path ImagePath(const std::string& name) const {
        return dir / "history/images" / (name + ".rpt");
    }
    TempDir dir;
    // Members are built in declaration order, so `dir` exists before the store is made under it.
    const kvr::HistoryStore store{dir / "history"};
};

TEST_F(PlantedHistory, AnImageIsReadOnlyFromAFileOfItsOwnOfExactlyItsSize) {
    const std::string name = store.KeepImage(ImageWith(7));
    // Appending makes the file longer than an image, and Image refuses it even though the bytes
    // before the extra ones are right.
    std::ofstream(ImagePath(name), std::ios::app | std::ios::binary) << "trailing";
    EXPECT_THROW(store.Image(name), kvr::FileError);
    store.KeepImage(ImageWith(7));  // mends it
    // Keeping the content again brings the file back to exactly the image size.
    EXPECT_EQ(std::filesystem::file_size(ImagePath(name)), kvr::kImageSize);
    EXPECT_EQ(store.Image(name), ImageWith(7));
}

#if !defined(_WIN32)
TEST_F(PlantedHistory, ALinkUnderAnImagesNameIsReplacedNeverWrittenThrough) {
    // This is the content name of ImageWith(7), so each link sits exactly where KeepImage writes.
    const std::string name = kvr::ContentHash(std::string(kvr::kImageSize, '\x07'));
    const struct {
        const char* what;
        std::string target;  // the link's target; its content
        std::string content;
    } cases[] = {
        {"to a file outside", (dir / "precious.txt").string(), "the user's own file"},
        {"to a file of the right content", (dir / "copy.rpt").string(),
         std::string(kvr::kImageSize, '\x07')},
        {"to nothing", (dir / "missing").string(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(dir / "history/images");
        // This removes the previous case's link itself, not its target, so each case starts with
        // no file under the name.
        std::filesystem::remove(ImagePath(name));
        if (!c.content.empty()) std::ofstream(c.target, std::ios::binary) << c.content;
        std::filesystem::create_symlink(c.target, ImagePath(name));
        // Not followed to read it either.
        EXPECT_THROW(store.Image(name), kvr::FileError);
        // KeepImage replaces the link and still returns the same content name.
        EXPECT_EQ(store.KeepImage(ImageWith(7)), name);
        // symlink_status does not follow links, so this checks that a regular file took the link's
        // place.
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(ImagePath(name))));
        EXPECT_EQ(store.Image(name), ImageWith(7));
        if (!c.content.empty()) {
            // The link's target keeps its own content, so the write did not go through the link.
            EXPECT_EQ(ReadWholeFile(c.target), c.content);
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    }
}

TEST_F(PlantedHistory, AnythingButAFileUnderAnEntrysNameIsSkippedWithAWarningNamingIt) {
    // A pipe opened as a file would wait for a writer for ever: a test that
    // fails ends instead of hanging the suite.
    alarm(60);
    HistoryEntry good = EntryAt(100, "Hilltop");
    good.held = store.KeepImage(ImageWith(1));
    store.Record(good);
    std::ofstream(dir / "outside.entry") << kvr::FormatHistoryEntry(EntryAt(5, "Elsewhere"));
    std::filesystem::create_directories(Entries() / "folder.entry");
    ASSERT_EQ(mkfifo((Entries() / "pipe.entry").c_str(), 0600), 0);
    // Reading this link would give endless bytes.
    std::filesystem::create_symlink("/dev/zero", Entries() / "zero.entry");
    // The outside file is a valid entry. It is skipped, so "Elsewhere" never shows up in Sites.
    std::filesystem::create_symlink(dir / "outside.entry", Entries() / "link.entry");
    {
        HistoryEntry padded = EntryAt(7, "Hilltop");
        // A file value of the maximum entry size pushes the formatted entry past kMaxEntrySize.
        padded.file = std::string(kvr::HistoryStore::kMaxEntrySize, 'x');
        std::ofstream(Entries() / "large.entry") << kvr::FormatHistoryEntry(padded);
    }
    const auto listing = store.Entries();
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].time, 100);
    // There is exactly one warning for each of the five planted names.
    EXPECT_EQ(listing.warnings.size(), 5u);
    for (const char* name :
         {"folder.entry", "pipe.entry", "zero.entry", "link.entry", "large.entry"}) {
        const auto named = std::count_if(
            listing.warnings.begin(), listing.warnings.end(),
            [&](const std::string& warning) { return warning.find(name) != std::string::npos; });
        EXPECT_EQ(named, 1) << name;
    }
    EXPECT_EQ(store.Sites(), std::vector<std::string>{"Hilltop"});
    const auto held = store.LastHeld("Hilltop");
    ASSERT_TRUE(held);
    EXPECT_EQ(held->time, 100);
    // A new entry still finds its place.
    store.Record(EntryAt(200, "Hilltop"));
    EXPECT_EQ(store.Entries("Hilltop").entries.size(), 2u);
    // Cancels the alarm once the test is done, so it cannot fire in a later test.
    alarm(0);
}
#endif

TEST(HistoryStore, ProgramsRecordingAtOnceLoseNoEntry) {
    TempDir dir;
    // 4 writers recording 50 entries each give 200 entries, all in one folder and one second.
    constexpr int kWriters = 4;
    constexpr int kEach = 50;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&dir, w] {
            // Each writer is a store of its own, as each program has.
            const kvr::HistoryStore store(dir / "history");
            for (int i = 0; i < kEach; ++i) {
                HistoryEntry entry = EntryAt(1000, "Site " + std::to_string(w));
                // Using i % 3 gives three contents, so the writers keep the same images at the
                // same time.
                entry.held = store.KeepImage(ImageWith(static_cast<std::uint8_t>(i % 3)));
                store.Record(entry);  // all in the same second
            }
        });
    for (std::thread& writer : writers) writer.join();
    const auto listing = kvr::HistoryStore(dir / "history").Entries();
    // No warnings means no half-written entry file was read.
    EXPECT_TRUE(listing.warnings.empty());
    EXPECT_EQ(listing.entries.size(), static_cast<std::size_t>(kWriters * kEach));
    std::set<std::string> names;
    for (const HistoryEntry& entry : listing.entries) names.insert(entry.fileName);
    // Distinct file names show that no entry took another's name and replaced it.
    EXPECT_EQ(names.size(), listing.entries.size());
}

}  // namespace
}  // namespace kvrtest
