#pragma once
// The plain-text report a user sends with a problem: what the program is and
// runs on, the serial devices and who holds them, the settings in force and
// the traces of the last transfers. Nothing else of the user's: no
// configuration, no backup, no password (the traces hide the blocks' bytes),
// and the home folder only as "~".

#include <string>
#include <utility>
#include <vector>

#include "link/diagnostics/PrivateTexts.h"
#include "link/diagnostics/TransferTrace.h"

namespace kvr {

struct DiagnosticDevice {
    std::string entry;                 // as the programming window lists it
    std::vector<std::string> names;    // every name --port takes for it
    std::vector<std::string> holders;  // "PID 812 (minicom)": programs that have it open
};

struct DiagnosticFacts {
    std::string program;  // "kvrprog 3.1"
    std::string build;    // compiler, build type
    std::string system;   // the operating system and its version
    std::string qt;       // Qt's version at run time
    std::vector<DiagnosticDevice> devices;
    std::vector<std::pair<std::string, std::string>> settings;  // name, value as shown
    std::vector<KeptTrace> traces;                              // newest first
    std::vector<std::string> tracesPassedOver;  // names in the traces folder, and why
    // Its folders are replaced throughout, its names in the traces' outcomes.
    PrivateTexts hidden;
};

std::string FormatDiagnosticsReport(const DiagnosticFacts& facts);

}  // namespace kvr
