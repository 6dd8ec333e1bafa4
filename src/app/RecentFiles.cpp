#include "app/RecentFiles.h"

#include <algorithm>

namespace kvr {

RecentFiles::RecentFiles(const std::vector<std::string>& kept) {
    // Oldest first, so each Add puts the newer one ahead of it.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        if (!it->empty()) Add(*it);
}

void RecentFiles::Add(const std::string& path) {
    Remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kLimit) paths_.resize(kLimit);
}

void RecentFiles::Remove(const std::string& path) {
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

}  // namespace kvr
