/*
 * Renders one frame as a line: 1234 ms gives "[    1.234] ", then "> " sent or "< " received, then
 * each byte as hex or "**" where `hidden` says so, space-separated with none after the last; bytes
 * past the end of `hidden` show.
 */
#include "link/diagnostics/TraceLine.h"

#include <cstdio>

namespace kvr {

std::string TraceLine(long long elapsedMs, bool sent, const unsigned char* bytes, std::size_t size,
                      const std::vector<bool>& hidden) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%5lld.%03lld] ", elapsedMs / 1000, elapsedMs % 1000);
    std::string line = stamp;
    line += sent ? "> " : "< ";
    char hex[4];
    for (std::size_t i = 0; i < size; ++i) {
        if (i < hidden.size() && hidden[i]) {
            line += i + 1 < size ? "** " : "**";
            continue;
        }
        std::snprintf(hex, sizeof hex, i + 1 < size ? "%02x " : "%02x", bytes[i]);
        line += hex;
    }
    return line;
}

}  // namespace kvr
