#pragma once
// Two configurations side by side for the compare window: this document and the
// file or repeater it was compared with, and every field that differs.

#include <string>
#include <vector>

#include "model/ConfigurationDiff.h"
#include "model/RepeaterSystem.h"

namespace kvr {

struct ComparisonReport {
    std::string otherName;  // the compared file's name, or "Repeater"
    RepeaterSystem thisSystem;
    RepeaterSystem otherSystem;
    std::vector<ConfigurationDifference> differences;  // in CompareConfigurations' order
    std::string thisName = "This configuration";
    std::string caption = "";  // "" for "Compare with <otherName>"
};

}  // namespace kvr
