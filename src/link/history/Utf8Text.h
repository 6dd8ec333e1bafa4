#pragma once
// The history's texts (site names, paths, user names) are UTF-8. Entries that
// an earlier kvrprog wrote hold Latin-1 instead; such bytes are never valid
// UTF-8, so the two are told apart by trying.

#include <optional>
#include <string>

namespace kvr {

// The characters of `text`, or nothing when it is not valid UTF-8 (a stray or
// missing continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
std::optional<std::u32string> DecodeUtf8(const std::string& text);

// `text` as UTF-8: itself when it is valid UTF-8, else read as Latin-1.
std::string Utf8FromUtf8OrLatin1(const std::string& text);

}  // namespace kvr
