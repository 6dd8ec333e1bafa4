#pragma once
// Why a line of an imported listing was refused.

#include <cstddef>
#include <string>

namespace kvr {

struct ImportProblem {
    int line = 0;             // 1-based line of the listing
    int column = 0;           // 1-based column, 0 when the whole line is meant
    std::string columnTitle;  // the column's title in the listing, "" with column 0
    std::string message;      // the reason, in the editors' words where they have one
};

// The most problems a list of them shows: one fault in a listing can refuse
// every line after it, and nobody reads a hundred thousand reasons.
constexpr std::size_t kListedProblemLimit = 20;

// How many of `total` problems a list leaves out.
inline std::size_t UnlistedProblems(std::size_t total) {
    return total > kListedProblemLimit ? total - kListedProblemLimit : 0;
}

// The line that ends a list leaving `unlisted` problems out: "... and 3 more problems".
inline std::string MoreProblemsText(std::size_t unlisted) {
    return "... and " + std::to_string(unlisted) +
           (unlisted == 1 ? " more problem" : " more problems");
}

}  // namespace kvr
