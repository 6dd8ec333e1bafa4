/*
 * Builds captions from the file-name part of a path: "C:\rpt\a.rpt" gives TitleBase + " - a.rpt",
 * and a path without a separator is used whole.
 */
#include "app/MainWindowState.h"

namespace kvr {

std::string FileNamePart(const std::string& path) {
#ifdef _WIN32
    const char* separators = "\\";
#else
    const char* separators = "\\/";
#endif
    const std::size_t last = path.find_last_of(separators);
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string TitleForFile(const std::string& fileName) {
    return std::string(Titles::TitleBase) + " - " + FileNamePart(fileName);
}

std::string UntitledTitle() {
    return std::string(Titles::TitleBase) + " - Untitled";
}

}  // namespace kvr
