#pragma once
// One traced frame as a line: "[    1.234] > 02 1f ** ** 03", the time since
// the transfer began, the direction and the bytes in hex, hidden ones as **.

#include <cstddef>
#include <string>
#include <vector>

namespace kvr {

std::string TraceLine(long long elapsedMs, bool sent, const unsigned char* bytes, std::size_t size,
                      const std::vector<bool>& hidden);

}  // namespace kvr
