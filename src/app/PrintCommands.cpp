/*
 * Prints the current configuration's text listing, or writes it to a PDF, through the workspace's
 * printing service. Neither does anything while the document commands are disabled. Export PDF
 * suggests a name based on the document, checks the chosen path with AcceptSaveTarget before
 * writing, and reports the written path.
 */
#include "app/PrintCommands.h"

#include "app/CommandErrors.h"
#include "app/SaveTargets.h"

namespace kvr {

namespace {

// The document's file name with ".pdf" for its last extension; "" untitled.
std::string SuggestedPdfName(const std::string& fileName) {
    // An untitled document gives no suggestion, so the chooser opens with no name.
    if (fileName.empty()) return "";
    const std::string part = FileNamePart(fileName);
    const std::size_t dot = part.rfind('.');
    // The search runs only over the name part, so a dot in a folder name is never taken as an
    // extension. A name beginning with its only dot, such as ".rpt", keeps that dot: ".rpt"
    // becomes ".rpt.pdf".
    if (dot == std::string::npos || dot == 0) return fileName + ".pdf";
    // Cuts the last extension from the full path: for "C:/x/site.rpt" the name part is "site.rpt"
    // and the dot is at 4, so four characters go and "C:/x/site.pdf" remains.
    return fileName.substr(0, fileName.size() - (part.size() - dot)) + ".pdf";
}

}  // namespace

void PrintCommands::Print(PrintMode mode) {
    if (!workspace_.DocumentCommandsEnabled()) return;
    const MainWindowState& state = workspace_.State();
    MainWindowUi& ui = workspace_.Ui();
    const PrintOutcome outcome =
        ui.printing.PrintListing(state.CurrentSystem, state.FileName, mode);
    if (outcome == PrintOutcome::Failed) ui.messages.ReportError(kPrintFailedText);
    if (outcome == PrintOutcome::NoPrinter) workspace_.Inform(Message{MessageId::NoPrinter});
}

bool PrintCommands::ExportPdf() {
    if (!workspace_.DocumentCommandsEnabled()) return false;
    const MainWindowState& state = workspace_.State();
    FileChooser chooser{kPdfFilter, "pdf", SuggestedPdfName(state.FileName), true};
    MainWindowUi& ui = workspace_.Ui();
    const std::optional<std::string> path = ui.files.ChooseFileToSave(chooser);
    // A cancelled chooser or an empty path ends the export quietly, with no message.
    if (!path || path->empty()) return false;
    if (!AcceptSaveTarget(workspace_, *path, MessageId::PdfWouldReplaceDocument)) return false;
    // A false from RunReportingErrors ends the export without the FileSaved message.
    if (!RunReportingErrors(
            ui, [&] { ui.printing.WriteListingPdf(state.CurrentSystem, state.FileName, *path); }))
        return false;
    workspace_.Inform(Message{MessageId::FileSaved, {*path}});
    return true;
}

}  // namespace kvr
