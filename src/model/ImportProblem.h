#pragma once
// Why a line of an imported listing was refused.

#include <string>

namespace kvr {

struct ImportProblem {
    int line = 0;             // 1-based line of the listing
    int column = 0;           // 1-based column, 0 when the whole line is meant
    std::string columnTitle;  // the column's title in the listing, "" with column 0
    std::string message;      // the reason, in the editors' words where they have one
};

}  // namespace kvr
