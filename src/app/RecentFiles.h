#pragma once
// The files opened or saved last, newest first, for File > Open Recent.

#include <cstddef>
#include <string>
#include <vector>

namespace kvr {

class RecentFiles {
  public:
    static constexpr std::size_t kLimit = 8;

    RecentFiles() = default;
    // A list as it was kept: blanks and repeats dropped, at most kLimit.
    explicit RecentFiles(const std::vector<std::string>& kept);

    // `path` becomes the newest; the oldest beyond kLimit drops off.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    void Clear() { paths_.clear(); }
    const std::vector<std::string>& Paths() const { return paths_; }

  private:
    std::vector<std::string> paths_;
};

}  // namespace kvr
