// The program's data folders, which messages show (the backup kept before a
// Program, the one Restore writes), use the platform's own separators only.

#include <gtest/gtest.h>

#include "files/Utf8Path.h"
#include "qtadapters/DataFolders.h"

namespace {

TEST(DataFolders, PathsUseThePlatformsOwnSeparators) {
    for (const auto& folder : {kvr::DefaultBackupFolder(), kvr::DefaultSettingsFolder()}) {
        const std::string shown = kvr::Utf8FromPath(folder);
        ASSERT_FALSE(shown.empty());
#ifdef _WIN32
        EXPECT_EQ(shown.find('/'), std::string::npos) << shown;
#else
        EXPECT_EQ(shown.find('\\'), std::string::npos) << shown;
#endif
    }
}

}  // namespace
