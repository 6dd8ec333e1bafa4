#pragma once
// What the diagnostics report says of this computer and this program, as Qt
// and the system tell it.

#include <string>

#include "link/diagnostics/DiagnosticsReport.h"

namespace kvr {

// `program`: "kvrprog 3.1" or "kvrtool 3.1".
DiagnosticFacts CollectDiagnosticFacts(const std::string& program);

}  // namespace kvr
