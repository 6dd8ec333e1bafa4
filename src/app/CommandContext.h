#pragma once
// What a command runs against. Commands classes keep nothing of their own
// between runs (the document and the window state are the workspace's), so a
// command's row builds its class for the run from this context: the
// controller holds no member per class.

#include "app/CompareCommands.h"
#include "app/DocumentCommands.h"
#include "app/LinkCommands.h"
#include "app/ProgrammingWindow.h"
#include "app/SystemCommands.h"
#include "app/Workspace.h"
#include "editors/EditorOperator.h"

namespace kvr {

struct CommandContext {
    Workspace& workspace;
    // Serves the editor dialogs' message boxes.
    EditorOperator& editorOperator;
    // Builds the window of each transfer with a repeater.
    ProgrammingWindowFactory& programmingWindows;
};

// The commands classes that others are built on, built together for one run:
// the document's commands run the system editor for New, a transfer replaces
// the document, a compare may read the repeater.
struct SharedCommands {
    explicit SharedCommands(const CommandContext& context)
        : systems(context.workspace, context.editorOperator),
          documents(context.workspace, systems, context.editorOperator),
          links(context.workspace, documents, context.programmingWindows),
          compares(context.workspace, documents, links) {}
    // The members refer to one another.
    SharedCommands(const SharedCommands&) = delete;
    SharedCommands& operator=(const SharedCommands&) = delete;

    SystemCommands systems;
    DocumentCommands documents;
    LinkCommands links;
    CompareCommands compares;
};

}  // namespace kvr
