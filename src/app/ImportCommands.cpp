/*
 * Imports a CSV listing into the document as one undo step. The file is read, and
 * ImportConfiguration applies it to the current system. The result replaces the document only when
 * it holds a channel, has no refused line and differs from the document, and when the operator
 * accepts any channels it empties. ImportCsv only chooses the file; ImportCsvFile does the work,
 * and the drop handler calls it directly.
 */
#include "app/ImportCommands.h"

#include "app/CommandErrors.h"
#include "app/ConfigurationImport.h"
#include "app/ExportCommands.h"
#include "image/ListingFile.h"

namespace kvr {

Message ImportCommands::EmptiesChannelsQuestion(int count) {
    // A count of 1 picks the single-channel question; 0 or 2 picks the plural one.
    return Message{count == 1 ? MessageId::ImportEmptiesChannelQuestion
                              : MessageId::ImportEmptiesChannelsQuestion,
                   {std::to_string(count)}};
}

bool ImportCommands::ImportCsv() {
    if (!workspace_.DocumentCommandsEnabled()) return false;
    FileChooser chooser;
    chooser.filter = kCsvFilter;
    chooser.defaultExtension = "csv";
    chooser.initialFileName =
        ExportCommands::SuggestedName(workspace_.State().FileName, ExportFormat::Csv);
    const std::optional<std::string> path = workspace_.Ui().files.ChooseFileToOpen(chooser);
    if (!path || path->empty()) return false;
    return ImportCsvFile(*path);
}

bool ImportCommands::ImportCsvFile(const std::string& path) {
    // Checked here as well, because the drop handler calls this without ImportCsv.
    if (!workspace_.DocumentCommandsEnabled()) return false;
    MainWindowUi& ui = workspace_.Ui();
    std::string listing;
    if (!RunReportingErrors(ui, [&] { listing = ReadListingFile(path); })) return false;

    const RepeaterSystem before = workspace_.State().CurrentSystem;
    const ImportResult result = ImportConfiguration(before, listing);
    if (result.holdsNoChannel) {
        workspace_.Warn(Message{MessageId::ListingHoldsNoChannel});
        return false;
    }
    // Any refused line blocks the whole import; the problems are listed and the document stays as
    // it was.
    if (!result.Applied()) {
        ui.dialogs.ShowImportProblems(result.problems);
        return false;
    }
    // An import equal to the document records no undo step.
    if (result.system == before) {
        workspace_.Inform(Message{MessageId::ImportChangesNothing});
        return false;
    }
    const int emptied = ChannelsEmptied(before, result.system);
    if (emptied > 0 && workspace_.AskWarning(EmptiesChannelsQuestion(emptied),
                                             MessageButtons::YesNo) != Answer::Yes)
        return false;
    // `before`, copied ahead of the import, becomes the undo point, so Undo returns to the system
    // before the import.
    workspace_.ShowConfiguration(result.system, UndoSelection{});
    workspace_.RecordChange("Import CSV", before, UndoSelection{});
    return true;
}

}  // namespace kvr
