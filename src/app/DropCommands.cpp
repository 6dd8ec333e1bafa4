/*
 * Handles files dropped on the main window by extension, and only when exactly one file is
 * dropped. A repeater file opens through the document commands. A CSV listing goes to the CSV
 * import after a yes/no question, and only while a document is open. Anything else is refused with
 * a warning that names the file.
 */
#include "app/DropCommands.h"

#include <algorithm>
#include <cctype>

namespace kvr {

namespace {

// The file's extension in lower case: ".RPT" is a repeater file too.
std::string ExtensionOf(const std::string& path) {
    const std::string name = FileNamePart(path);
    // The last dot counts, so "list.v2.CSV" yields ".csv"; a name without a dot yields "" and is
    // refused as not known.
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
    // Several files are refused as a whole rather than taking the first of them.
    if (paths.size() > 1) return workspace_.Warn(Message{MessageId::DropOneFile});
    const std::string& path = paths.front();
    const std::string extension = ExtensionOf(path);
    if (extension == ".rpt") return documents_.OpenDocumentFile(path);
    if (extension != ".csv")
        return workspace_.Warn(Message{MessageId::DroppedFileNotKnown, {FileNamePart(path)}});
    // Asked only for CSV: a repeater file opens without a document, but an import needs one to
    // apply to.
    if (!workspace_.DocumentCommandsEnabled())
        return workspace_.Warn(Message{MessageId::DropNeedsConfiguration});
    const Answer answer = workspace_.AskWarning(
        Message{MessageId::ImportDroppedQuestion, {FileNamePart(path)}}, MessageButtons::YesNo);
    if (answer == Answer::Yes) imports_.ImportCsvFile(path);
}

}  // namespace kvr
