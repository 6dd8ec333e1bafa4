/*
 * Writes a history entry as a format line followed by one "key: value" line per field, and parses
 * such text back. FormatHistoryEntry escapes text values so each stays on one line, and writes
 * reason and completes only when they are set. ParseHistoryEntry strips CRs, skips unknown keys
 * and lets a repeated key's last line win. It rejects the whole entry on a bad time, action,
 * outcome, content name or entry name, or on a missing time, action, outcome or site. SiteName
 * gives the one accepted form of a site; LocalMinute and EntryTimeText format times in local time.
 */
#include "link/history/HistoryEntry.h"

#include <array>
#include <ctime>
#include <sstream>
#include <utility>

#include "link/history/Utf8Text.h"

namespace kvr {

namespace {

constexpr const char* kFirstLine = "KVR history entry 1";
constexpr std::size_t kMaxSiteLength = 64;

// Each table serves both ways, so the parser accepts exactly the words the formatter writes.
constexpr std::array<std::pair<HistoryAction, const char*>, 4> kActionWords = {{
    {HistoryAction::Read, "read"},
    {HistoryAction::Program, "program"},
    {HistoryAction::Restore, "restore"},
    {HistoryAction::Verify, "verify"},
}};
constexpr std::array<std::pair<HistoryOutcome, const char*>, 4> kOutcomeWords = {{
    {HistoryOutcome::Done, "done"},
    {HistoryOutcome::Failed, "failed"},
    {HistoryOutcome::Cancelled, "cancelled"},
    {HistoryOutcome::Started, "started"},
}};

// A value stays on its line: backslashes and line breaks are escaped.
std::string Escape(const std::string& value) {
    // A line feed becomes backslash and n, and a backslash is doubled, so Unescape gets the text
    // back exactly.
    std::string out;
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string Unescape(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash before any other character, itself included, yields that character, and a
        // lone backslash at the end is kept. Example: backslash then n gives a line feed; two
        // backslashes give one.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

bool IsContentName(const std::string& text) {
    if (text.empty()) return true;
    if (text == kHeldUnknown) return true;
    // Besides empty and kHeldUnknown, only exactly 64 lowercase hex digits pass; uppercase fails.
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Another entry's file name: one name in the entries folder, no path.
bool IsEntryFileName(const std::string& text) {
    // At most 128 ASCII letters, digits, '.', '-' and '_', not starting with '.': no separator can
    // reach outside the folder, and "." and ".." are refused.
    if (text.empty() || text.size() > 128 || text.front() == '.') return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              c == '.' || c == '-' || c == '_'))
            return false;
    return true;
}

// A text value as UTF-8; an entry of an earlier kvrprog holds Latin-1.
std::string TextValue(const std::string& value) {
    return Utf8FromUtf8OrLatin1(Unescape(value));
}

// Control characters (C0, DEL, C1) would split or garble a line; the
// bidirectional embeddings, overrides and isolates would show a name other
// than it is ("Hilltop" and a reordered look-alike).
bool IsRefusedInName(char32_t c) {
    // Tab is C0 too: SiteName trims tabs at the ends, but a tab inside a name refuses it.
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

template <typename Enum, std::size_t N>
std::optional<Enum> FromWord(const std::array<std::pair<Enum, const char*>, N>& words,
                             const std::string& word) {
    // An exact, case-sensitive match; nullopt makes the parser reject the entry.
    for (const auto& [value, text] : words)
        if (word == text) return value;
    return std::nullopt;
}

}  // namespace

bool HistoryEntry::operator==(const HistoryEntry& other) const {
    return time == other.time && site == other.site && action == other.action &&
           outcome == other.outcome && user == other.user && model == other.model &&
           file == other.file && before == other.before && after == other.after &&
           held == other.held && reason == other.reason && completes == other.completes;
}

const char* ActionWord(HistoryAction action) {
    for (const auto& [value, text] : kActionWords)
        if (value == action) return text;
    // A value missing from the table gives "", which the parser refuses: "action: " yields an
    // empty word.
    return "";
}

const char* OutcomeWord(HistoryOutcome outcome) {
    for (const auto& [value, text] : kOutcomeWords)
        if (value == outcome) return text;
    return "";
}

std::string FormatHistoryEntry(const HistoryEntry& entry) {
    std::ostringstream out;
    // Time, before, after, held and completes go out unescaped; the parser accepts only whole
    // numbers, content names and entry file names for them, and none of these holds a backslash or
    // line break.
    out << kFirstLine << '\n'
        << "time: " << entry.time << '\n'
        << "site: " << Escape(entry.site) << '\n'
        << "action: " << ActionWord(entry.action) << '\n'
        << "outcome: " << OutcomeWord(entry.outcome) << '\n'
        << "user: " << Escape(entry.user) << '\n'
        << "model: " << Escape(entry.model) << '\n'
        << "file: " << Escape(entry.file) << '\n'
        << "before: " << entry.before << '\n'
        << "after: " << entry.after << '\n'
        << "held: " << entry.held << '\n';
    // Only where there is something to say, so that an entry without them
    // reads as it always did.
    if (!entry.reason.empty()) out << "reason: " << Escape(entry.reason) << '\n';
    if (!entry.completes.empty()) out << "completes: " << entry.completes << '\n';
    return out.str();
}

std::optional<HistoryEntry> ParseHistoryEntry(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    // A technician may have opened the entry in an editor that ends lines
    // with CR LF: every line, the first too, is read without its CR.
    if (!std::getline(in, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != kFirstLine) return std::nullopt;
    HistoryEntry entry;
    bool hasTime = false, hasAction = false, hasOutcome = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t colon = line.find(": ");
        // Lines without ": " are skipped, as are keys not named below.
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon);
        const std::string value = line.substr(colon + 2);
        if (key == "time") {
            try {
                std::size_t used = 0;
                // stoll throws on an empty value or one out of range, which rejects the entry.
                // Trailing text such as "12x" leaves hasTime false, so the entry fails at the end
                // unless a later time line is whole.
                entry.time = std::stoll(value, &used);
                hasTime = used == value.size();
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else if (key == "site") {
            entry.site = TextValue(value);
        } else if (key == "action") {
            const auto action = FromWord(kActionWords, value);
            if (!action) return std::nullopt;
            entry.action = *action;
            hasAction = true;
        } else if (key == "outcome") {
            const auto outcome = FromWord(kOutcomeWords, value);
            if (!outcome) return std::nullopt;
            entry.outcome = *outcome;
            hasOutcome = true;
        } else if (key == "user") {
            entry.user = TextValue(value);
        } else if (key == "model") {
            entry.model = TextValue(value);
        } else if (key == "file") {
            entry.file = TextValue(value);
        } else if (key == "reason") {
            entry.reason = TextValue(value);
        } else if (key == "completes") {
            // Taken raw, without unescaping.
            if (!IsEntryFileName(value)) return std::nullopt;
            entry.completes = value;
        } else if (key == "before" || key == "after" || key == "held") {
            if (!IsContentName(value)) return std::nullopt;
            (key == "before" ? entry.before : key == "after" ? entry.after : entry.held) = value;
        }
    }
    // The site must already be in SiteName's form: " Hilltop" trims to "Hilltop", which differs,
    // so the entry is refused. Other text fields are not checked.
    if (!hasTime || !hasAction || !hasOutcome || entry.site.empty() ||
        SiteName(entry.site) != entry.site)
        return std::nullopt;
    return entry;
}

std::string SiteName(const std::string& typed) {
    // Only spaces and tabs are trimmed, at both ends; an all-blank name gives "".
    const std::size_t first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const std::size_t last = typed.find_last_not_of(" \t");
    std::string name = typed.substr(first, last - first + 1);
    const std::optional<std::u32string> characters = DecodeUtf8(name);
    // Length counts code points, not bytes, so 64 two-byte characters still pass. Invalid UTF-8,
    // an overlong name or any refused character gives "".
    if (!characters || characters->size() > kMaxSiteLength) return "";
    for (char32_t c : *characters)
        if (IsRefusedInName(c)) return "";
    return name;
}

std::string LocalMinute(std::int64_t time) {
    const std::time_t when = static_cast<std::time_t>(time);
    std::tm local{};
#ifdef _WIN32
    // Local time zone, to the minute; seconds are dropped.
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string EntryTimeText(std::int64_t time, std::int64_t now) {
    // Only a time strictly after `now` is marked; the minute text is the same either way.
    return LocalMinute(time) + (time > now ? kInTheFuture : "");
}

}  // namespace kvr
