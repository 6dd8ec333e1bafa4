// Placeholder until the file verbs land.
#include <iostream>

#include "cli/Verbs.h"

namespace kvr::cli {
int RunInfo(const Args&) { std::cerr << "kvrtool: info is not available yet\n"; return kExitFailure; }
int RunExport(const Args&) { std::cerr << "kvrtool: export is not available yet\n"; return kExitFailure; }
int RunConvert(const Args&) { std::cerr << "kvrtool: convert is not available yet\n"; return kExitFailure; }
}  // namespace kvr::cli
