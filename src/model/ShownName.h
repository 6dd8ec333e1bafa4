#pragma once
// A channel name or user ID as the operator sees it. The image pads names with
// spaces to their record's width, which the export keeps; a name typed in an
// editor has none. Both are the same name and store the same bytes.

#include <string>

namespace kvr {

inline std::string WithoutPadding(const std::string& name) {
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

}  // namespace kvr
