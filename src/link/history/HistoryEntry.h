#pragma once
// One transfer with a named site, as the history keeps it: a small text file
// of "key: value" lines, so that a technician can read it and a later version
// can add keys that this one skips.

#include <cstdint>
#include <optional>
#include <string>

namespace kvr {

enum class HistoryAction { Read, Program, Restore, Verify };
// A write records itself as Started before its first block goes out, and a
// second entry that completes it when it ends: a start nobody completed is a
// write that was cut off (the program killed, the power gone).
enum class HistoryOutcome { Done, Failed, Cancelled, Started };

// What a repeater holds after a write that stopped half-way: nobody knows.
constexpr const char* kHeldUnknown = "unknown";

struct HistoryEntry {
    std::int64_t time = 0;  // seconds since 1970, UTC
    std::string site;
    HistoryAction action = HistoryAction::Read;
    HistoryOutcome outcome = HistoryOutcome::Done;
    std::string user;   // who was logged in to the computer
    std::string model;  // the model's display name, "" unknown
    std::string file;   // the document's file (UTF-8), "" none
    // Content names of the images kept with the entry (ContentHash), "" none:
    // what the repeater held before the transfer (the backup), what was
    // written to it or read from it, and what it held when the transfer ended
    // (unknown after a write that stopped half-way).
    std::string before;
    std::string after;
    std::string held;
    // Why a transfer failed or was cancelled, "" otherwise.
    std::string reason;
    // The entry file name of the started write this entry completes, "" none.
    std::string completes;
    std::string fileName;  // the entry's own file in the store; set when listed

    bool operator==(const HistoryEntry& other) const;
};

// "read", "program", "restore", "verify".
const char* ActionWord(HistoryAction action);
// "done", "failed", "cancelled", "started".
const char* OutcomeWord(HistoryOutcome outcome);

std::string FormatHistoryEntry(const HistoryEntry& entry);
// Nothing when the text is not an entry of ours (wrong first line, a missing
// or unreadable time, site, action or outcome, a malformed content name).
std::optional<HistoryEntry> ParseHistoryEntry(const std::string& text);

// A site's name as typed (UTF-8): leading and trailing blanks taken off. Empty
// when the name is no name: blank, not valid UTF-8, longer than 64 characters
// (not bytes), or holding control characters (a line break would split its
// entry's line), the bidirectional controls among them.
std::string SiteName(const std::string& typed);

// "2026-12-01 14:03", local time.
std::string LocalMinute(std::int64_t time);

// What follows the time of an entry later than now: a clock that ran fast
// when it was recorded. Entries are ordered by recording, never by this time.
constexpr const char* kInTheFuture = " (in the future)";
// "2026-12-01 14:03", or "2027-06-01 09:00 (in the future)" when later than `now`.
std::string EntryTimeText(std::int64_t time, std::int64_t now);

}  // namespace kvr
