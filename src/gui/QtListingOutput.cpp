/*
 * Builds the day's listing report for a repeater system and sends it to the printer, to a preview
 * or to a PDF file, over the main window.
 */
#include "gui/QtListingOutput.h"

#include "app/MainWindowState.h"
#include "gui/ListingPrinter.h"

namespace {

// The listing's title names the file without its folder.
kvr::ListingReport ReportOf(const kvr::RepeaterSystem& system, const std::string& fileName) {
    // An empty file name is passed through unchanged; FileNamePart is applied only to a real name.
    return kvr::TodaysListingReport(system,
                                    fileName.empty() ? fileName : kvr::FileNamePart(fileName));
}

}  // namespace

kvr::PrintOutcome QtListingOutput::PrintListing(const kvr::RepeaterSystem& system,
                                                const std::string& fileName, kvr::PrintMode mode) {
    const kvr::ListingReport report = ReportOf(system, fileName);
    if (mode == kvr::PrintMode::Print) return kvr::Print(report, parent_);
    // A preview is always reported as Printed, whatever the operator does in it.
    kvr::Preview(report, parent_);
    return kvr::PrintOutcome::Printed;
}

void QtListingOutput::WriteListingPdf(const kvr::RepeaterSystem& system,
                                      const std::string& fileName, const std::string& path) {
    kvr::ExportPdf(ReportOf(system, fileName), path);
}
