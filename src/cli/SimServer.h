#pragma once
// Serves a simulated repeater on the master side of a pseudo-terminal: reads the
// host's bytes, hands them to the simulator and writes its replies, at once or
// at the pace of a 19200-baud line.

#include <string>

#include "link/simulator/RepeaterSimulator.h"

namespace kvr::cli {

struct SimServerOptions {
    bool pace = false;     // replies take as long as on a real line, and so do the host's bytes
    bool trace = false;    // frames and writes with time stamps on stderr
    std::string savePath;  // written after every completed program transfer; empty: none
};

// Runs until `stopFd` becomes readable. Returns the exit status: 0, or 1 when a
// save failed (each failure is reported on stderr when it happens).
int ServeSimulator(RepeaterSimulator& simulator, int masterFd, int stopFd,
                   const SimServerOptions& options);

}  // namespace kvr::cli
