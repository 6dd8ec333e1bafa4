/*
 * Writes the document as a CSV or plain-text listing to a file the operator chooses, leaving the
 * document as it was. The listing is built from CurrentSystem, SuggestedName proposes the file
 * name, and the write goes through WriteFileAtomically. Any error is reported through the UI, and
 * a FileSaved message follows only when the write succeeds.
 */
#include "app/ExportCommands.h"

#include "app/CommandErrors.h"
#include "app/SaveTargets.h"
#include "image/ImageFile.h"
#include "model/ExportBuilder.h"

namespace kvr {

namespace {

const char* Extension(ExportFormat format) {
    return format == ExportFormat::Csv ? "csv" : "txt";
}

}  // namespace

std::string ExportCommands::SuggestedName(const std::string& fileName, ExportFormat format) {
    std::string base = fileName;
    const std::size_t dot = base.rfind('.');
    // Erases at most four characters from the last dot: "site.rpt" gives "site", "a.b.rpt" gives
    // "a.b", and "x.conf" leaves "xf".
    if (dot != std::string::npos) base.erase(dot, 4);
    // A name that is only an extension, such as ".rpt", leaves nothing, so no name is proposed.
    return base.empty() ? std::string() : base + "." + Extension(format);
}

bool ExportCommands::ExportDocument(ExportFormat format) {
    const bool csv = format == ExportFormat::Csv;
    FileChooser chooser;
    chooser.filter = csv ? "Comma Separated Values (*.csv)|*.csv" : "Plain text (*.txt)|*.txt";
    chooser.defaultExtension = Extension(format);
    chooser.initialFileName = SuggestedName(workspace_.State().FileName, format);
    chooser.confirmOverwrite = true;

    const std::string text = BuildExport(workspace_.State().CurrentSystem, csv);
    const std::optional<std::string> path = workspace_.Ui().files.ChooseFileToSave(chooser);
    if (!path || path->empty()) return false;
    // AcceptSaveTarget may refuse the path, using ListingWouldReplaceDocument as its message.
    if (!AcceptSaveTarget(workspace_, *path, MessageId::ListingWouldReplaceDocument)) return false;
    if (!RunReportingErrors(workspace_.Ui(), [&] { WriteFileAtomically(*path, text); })) {
        return false;
    }
    workspace_.Inform(Message{MessageId::FileSaved, {*path}});
    return true;
}

}  // namespace kvr
