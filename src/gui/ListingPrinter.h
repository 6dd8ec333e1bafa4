#pragma once
// The listing report on paper and as a PDF: drawn in the fixed-pitch system
// font at a readable size, as many lines to a page as the page allows.

#include <string>

#include "app/ListingReport.h"
#include "app/MainWindowUi.h"

class QPagedPaintDevice;
class QWidget;

namespace kvr {

// The report of `system` dated today in the user's long date form.
ListingReport TodaysListingReport(const RepeaterSystem& system, const std::string& fileName);

// Draws the report on `device`, starting on its current page, in 10 point
// type. A listing line too wide for the page has the report laid out again in
// bands of columns that fit; a longer header or title line loses its middle.
// False when the device cannot be painted on.
bool DrawListing(const ListingReport& report, QPagedPaintDevice& device);

// Writes the report as a PDF at `path` (UTF-8), on A4 or, where the user's
// locale measures in inches, Letter. The PDF is made in memory and written with
// WriteFileAtomically, so a failure leaves no partial file. Throws FileError.
void ExportPdf(const ListingReport& report, const std::string& path);

// Asks for the printer with the platform's print dialog, then prints.
PrintOutcome Print(const ListingReport& report, QWidget* parent);

// Shows the pages in a print preview window, from which they can be printed.
void Preview(const ListingReport& report, QWidget* parent);

}  // namespace kvr
