#pragma once
// One programming window for one transfer: the window's logic together with
// the serial port, timers, port settings and window it drives. The program
// builds them from its own adapters (Qt); tests build them from stubs.

#include <filesystem>
#include <memory>
#include <vector>

#include "link/history/BackupFolder.h"
#include "link/window/ProgramWindowLogic.h"

namespace kvr {

class ProgrammingWindow {
  public:
    virtual ~ProgrammingWindow() = default;
    virtual ProgramWindowLogic& Logic() = 0;
};

class ProgrammingWindowFactory {
  public:
    virtual ~ProgrammingWindowFactory() = default;
    // A fresh window for one Read or Program; it reads the port settings.
    virtual std::unique_ptr<ProgrammingWindow> CreateProgrammingWindow() = 0;
    // The backups its windows keep, newest first.
    virtual std::vector<BackupEntry> ListBackups() = 0;
    // Where its windows keep the history of named sites.
    virtual std::filesystem::path HistoryFolder() const = 0;
};

}  // namespace kvr
