#include "app/DropCommands.h"

#include <algorithm>
#include <cctype>

namespace kvr {

namespace {

// The file's extension in lower case: ".RPT" is a repeater file too.
std::string ExtensionOf(const std::string& path) {
    const std::string name = FileNamePart(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string extension = name.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

void DropCommands::FilesDropped(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    if (paths.size() > 1)
        return workspace_.Warn(
            "Drop one file at a time: a repeater file (.rpt) to open, or a CSV listing (.csv) "
            "to import.");
    const std::string& path = paths.front();
    const std::string extension = ExtensionOf(path);
    if (extension == ".rpt") return documents_.OpenDocumentFile(path);
    if (extension != ".csv")
        return workspace_.Warn(
            "'" + FileNamePart(path) +
            "' is neither a repeater file (.rpt) nor a CSV listing (.csv), so it was "
            "not opened.");
    if (!workspace_.DocumentCommandsEnabled())
        return workspace_.Warn(
            "Open or make a configuration first: a CSV listing is imported into one.");
    const Answer answer = workspace_.AskWarning(
        "Import the CSV listing '" + FileNamePart(path) + "' into this configuration?",
        MessageButtons::YesNo);
    if (answer == Answer::Yes) imports_.ImportCsvFile(path);
}

}  // namespace kvr
