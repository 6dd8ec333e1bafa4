#pragma once
// Saving the configuration as a plain-text listing or as CSV.

#include <string>

#include "app/Workspace.h"

namespace kvr {

enum class ExportFormat { PlainText, Csv };

class ExportCommands {
  public:
    explicit ExportCommands(Workspace& workspace) : workspace_(workspace) {}

    // Whether a file was written. Changes nothing in the document.
    bool ExportDocument(ExportFormat format);

    // The name the chooser proposes: FileName with the four characters from its
    // last "." on removed, then the format's extension; "" when that is empty.
    static std::string SuggestedName(const std::string& fileName, ExportFormat format);

  private:
    Workspace& workspace_;
};

}  // namespace kvr
