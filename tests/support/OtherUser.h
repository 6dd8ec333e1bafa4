#pragma once
// Running programs as an unprivileged user, "nobody", in folders that user can
// reach. As root (as in CI) a program is started through setpriv; as anyone
// else the program already runs unprivileged and is started as it is. POSIX only.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace kvrtest {

inline bool RunningAsRoot() {
    return geteuid() == 0;
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// `argv` run as nobody when the tests run as root, else as the current user.
inline std::vector<std::string> Unprivileged(std::vector<std::string> argv) {
    if (!RunningAsRoot()) return argv;
    const std::vector<std::string> prefix = {"setpriv", "--reuid=nobody", "--regid=nogroup",
                                             "--clear-groups"};
    argv.insert(argv.begin(), prefix.begin(), prefix.end());
    return argv;
}

// The user an unprivileged program runs as: nobody as root, else oneself.
inline uid_t UnprivilegedUser() {
    return RunningAsRoot() ? kNobody : geteuid();
}
inline gid_t UnprivilegedGroup() {
    return RunningAsRoot() ? kNoGroup : getegid();
}

// A folder every user can reach (the system's temporary folder may be private,
// then /tmp is used), with the mode given, removed with everything in it.
class SharedFolder {
  public:
    explicit SharedFolder(std::filesystem::perms mode = std::filesystem::perms::all) {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        if (!ReachableByAll(base)) base = "/tmp";
        std::random_device seed;
        std::mt19937_64 random(seed());
        path_ = base / ("kvr-shared-" + std::to_string(random()));
        std::filesystem::create_directory(path_);
        std::filesystem::permissions(path_, mode);
    }
    ~SharedFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    static bool ReachableByAll(const std::filesystem::path& folder) {
        for (std::filesystem::path p = std::filesystem::absolute(folder);; p = p.parent_path()) {
            struct stat info {};
            if (stat(p.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return false;
            if (p == p.parent_path()) return true;
        }
    }

    std::filesystem::path path_;
};

}  // namespace kvrtest
