#pragma once
// The system editor on the window's configuration: starting a new one, or
// changing the password and model of the current one.

#include "app/Workspace.h"
#include "editors/EditorOperator.h"

namespace kvr {

enum class SystemEditMode { New, Edit };

class SystemCommands {
  public:
    SystemCommands(Workspace& workspace, EditorOperator& editorOperator)
        : workspace_(workspace), operator_(editorOperator) {}

    // Whether the editor ended with OK.
    bool EditSystem(SystemEditMode mode);

  private:
    Workspace& workspace_;
    EditorOperator& operator_;
};

}  // namespace kvr
