#pragma once
// What differs between two configurations, field by field, in the words the
// export and the editors use.

#include <string>
#include <vector>

#include "model/RepeaterSystem.h"

namespace kvr {

struct ConfigurationDifference {
    static constexpr int kNone = -1;
    int channel = kNone;  // 0..15, kNone for the system's own fields
    int slot = kNone;     // 0..23, kNone for the system's or a channel's fields
    std::string field;    // e.g. "Rx (Mhz)", "User ID", "Model"
    std::string valueA;
    std::string valueB;
};

// The field name of a channel or user field: the export's column title where it
// has one (the two tone/code and invert columns named by their direction), else
// the editors' words.
std::string ChannelFieldName(int field);
std::string UserFieldName(int field);

// Every field that differs, in the order system, then per channel its fields and
// its slots; the model by its display name. A channel counts only when it is in
// use on either side, a slot only when it is in use on either side (an empty
// channel or slot shows the texts it holds). The password is never shown: its
// values read "(set)" or "" and a changed password "(set)" and "(another)".
std::vector<ConfigurationDifference> CompareConfigurations(const RepeaterSystem& a,
                                                           const RepeaterSystem& b);

}  // namespace kvr
