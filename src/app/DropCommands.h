#pragma once
// Files dropped on the main window: a repeater file is opened as Open opens
// it, a CSV listing is imported after a question, anything else is refused
// with the reason.

#include <string>
#include <vector>

#include "app/DocumentCommands.h"
#include "app/ImportCommands.h"
#include "app/Workspace.h"

namespace kvr {

class DropCommands {
  public:
    DropCommands(Workspace& workspace, DocumentCommands& documents, ImportCommands& imports)
        : workspace_(workspace), documents_(documents), imports_(imports) {}

    // `paths` are the local files dropped, in the order given.
    void FilesDropped(const std::vector<std::string>& paths);

  private:
    Workspace& workspace_;
    DocumentCommands& documents_;
    ImportCommands& imports_;
};

}  // namespace kvr
