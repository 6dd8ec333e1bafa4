#pragma once
// Print, Print Preview and Export PDF of the document's text listing.

#include <string>

#include "app/Workspace.h"

namespace kvr {

class PrintCommands {
  public:
    static constexpr const char* kPdfFilter = "PDF Document (*.pdf)|*.pdf";
    static constexpr const char* kPrintFailedText = "The listing could not be printed.";

    explicit PrintCommands(Workspace& workspace) : workspace_(workspace) {}

    void Print(PrintMode mode);
    // Whether a PDF was written.
    bool ExportPdf();

  private:
    Workspace& workspace_;
};

}  // namespace kvr
