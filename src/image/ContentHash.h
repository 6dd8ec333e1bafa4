#pragma once
// A name for a file's content: the SHA-256 digest of its bytes in lower-case
// hexadecimal, so that the same configuration is kept once however often it
// was read or written.

#include <string>

namespace kvr {

// 64 hexadecimal digits.
std::string ContentHash(const std::string& bytes);

}  // namespace kvr
