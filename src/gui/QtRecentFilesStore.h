#pragma once
// File > Open Recent kept in the program's remembered choices.

#include "app/MainWindowUi.h"

class QtRecentFilesStore : public kvr::RecentFilesStore {
  public:
    // Where the settings keep the list.
    static constexpr const char* kKey = "MainWindow/RecentFiles";

    std::vector<std::string> KeptRecentFiles() const override;
    void KeepRecentFiles(const std::vector<std::string>& paths) override;
};
