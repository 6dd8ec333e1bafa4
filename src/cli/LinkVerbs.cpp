// Placeholder until the link verbs land.
#include <iostream>

#include "cli/Verbs.h"

namespace kvr::cli {
int RunRead(const Args&) { std::cerr << "kvrtool: read is not available yet\n"; return kExitFailure; }
int RunProgram(const Args&) { std::cerr << "kvrtool: program is not available yet\n"; return kExitFailure; }
int RunPorts(const Args&) { std::cerr << "kvrtool: ports is not available yet\n"; return kExitFailure; }
}  // namespace kvr::cli
