#pragma once
// Listings that hold no channel, as a spreadsheet save that failed half-way
// leaves them: each must be refused, never taken as "no channels in use".

#include <string>
#include <vector>

namespace kvrtest {

struct EmptyListing {
    const char* what;
    std::string listing;
};

inline const std::vector<EmptyListing>& EmptyListings() {
    static const std::vector<EmptyListing> listings = {
        {"an empty file", ""},
        {"a byte order mark alone", "\xEF\xBB\xBF"},
        {"blank lines", "\r\n\r\n\n"},
        {"empty cells", ",,,,\r\n,\r\n"},
    };
    return listings;
}

}  // namespace kvrtest
