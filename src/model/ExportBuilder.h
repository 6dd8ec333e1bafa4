#pragma once
// The plain-text and CSV listings of a configuration.

#include <string>

#include "model/RepeaterSystem.h"

namespace kvr {

// The whole export text with CR LF line ends: CSV when `csv` is set, else the
// padded plain-text listing. Lists only channels and slots in use.
std::string BuildExport(const RepeaterSystem& system, bool csv);

}  // namespace kvr
