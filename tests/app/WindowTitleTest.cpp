/*
 * Checks that a path's name part is the text after its last separator, which is a backslash
 * everywhere and also a forward slash off Windows, and that the title puts that part after a fixed
 * prefix.
 */
#include <gtest/gtest.h>

#include "app/MainWindowState.h"

namespace {

struct NamePartCase {
    const char* path;
    const char* part;
};

TEST(FileNamePart, KeepsTheTextAfterTheLastFolderSeparator) {
    const NamePartCase cases[] = {
        {"C:\\Radios\\Club\\site.rpt", "site.rpt"},
        {"site.rpt", "site.rpt"},
        {"", ""},
        {"C:\\Radios\\", ""},
#ifndef _WIN32
        {"/home/op/radios/site.rpt", "site.rpt"},
        {"/home/op\\mixed/site.rpt", "site.rpt"},
        {"/home/op/back\\slash.rpt", "slash.rpt"},
#endif
    };
    for (const auto& c : cases) EXPECT_EQ(kvr::FileNamePart(c.path), c.part) << c.path;
}

TEST(WindowTitle, NamesTheFileOrUntitled) {
    EXPECT_EQ(kvr::TitleForFile("C:\\x\\club.rpt"), "KVR Repeater Rodedudeve - club.rpt");
    // An empty path keeps the prefix and dash; only UntitledTitle adds "Untitled".
    EXPECT_EQ(kvr::TitleForFile(""), "KVR Repeater Rodedudeve - ");
    EXPECT_EQ(kvr::UntitledTitle(), "KVR Repeater Rodedudeve - Untitled");
}

}  // namespace
