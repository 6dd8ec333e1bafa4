/*
 * On Linux, finds the processes that hold a device open by walking /proc, reading each process's
 * fd links and comparing them with the device's canonical path. Elsewhere the list is always
 * empty. A process whose folder cannot be read simply contributes nothing.
 */
#include "qtadapters/DeviceHolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#ifdef __linux__
#include <unistd.h>
#endif

namespace kvr {

namespace {

namespace fs = std::filesystem;

#ifdef __linux__
// The process number a /proc entry stands for, or 0.
int ProcessNumber(const std::string& name) {
    if (name.empty() || !std::all_of(name.begin(), name.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return 0;
    return std::stoi(name);
}

bool HasOpen(const fs::path& process, const fs::path& device) {
    std::error_code error;
    // Uses error codes rather than exceptions. An fd folder this user may not read yields false,
    // and a link that cannot be read is passed over.
    for (fs::directory_iterator it(process / "fd", error), end; !error && it != end;
         it.increment(error)) {
        std::error_code unreadable;
        if (fs::read_symlink(it->path(), unreadable) == device && !unreadable) return true;
    }
    return false;
}

std::string ProgramName(const fs::path& process) {
    std::ifstream in(process / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}
#endif

}  // namespace

std::vector<DeviceHolder> FindDeviceHolders(const std::string& device) {
    std::vector<DeviceHolder> holders;
#ifdef __linux__
    std::error_code error;
    // The fd links name the resolved device, so the given path is resolved once here to compare
    // with them. A path that cannot be resolved gives no holders.
    const fs::path real = fs::canonical(device, error);
    if (error) return holders;
    const int self = static_cast<int>(getpid());
    // Processes come and go during the scan; one that is gone is no holder.
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const int pid = ProcessNumber(it->path().filename().string());
        if (pid == 0 || pid == self || !HasOpen(it->path(), real)) continue;
        std::string program = ProgramName(it->path());
        if (program.empty()) program = "a program";
        holders.push_back({pid, program});
    }
    std::sort(holders.begin(), holders.end(),
              [](const DeviceHolder& a, const DeviceHolder& b) { return a.pid < b.pid; });
#else
    (void)device;
#endif
    return holders;
}

}  // namespace kvr
