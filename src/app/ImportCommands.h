#pragma once
// File > Import CSV: a listing in the CSV export's layout applied to the
// document through the editors' rules, all or nothing, as one undo step.

#include <string>

#include "app/Workspace.h"

namespace kvr {

class ImportCommands {
  public:
    static constexpr const char* kCsvFilter = "Comma Separated Values (*.csv)|*.csv";

    explicit ImportCommands(Workspace& workspace) : workspace_(workspace) {}

    // The question before an import that empties `count` channels in use.
    static Message EmptiesChannelsQuestion(int count);

    // Asks for the file, then imports it: every refused line is listed and
    // nothing changes, or the imported configuration replaces the document's,
    // after a question when it empties channels in use. A listing without a
    // channel is refused with a warning. Returns whether the document changed.
    bool ImportCsv();
    // The same with the file already chosen.
    bool ImportCsvFile(const std::string& path);

  private:
    Workspace& workspace_;
};

}  // namespace kvr
