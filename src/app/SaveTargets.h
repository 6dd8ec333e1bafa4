#pragma once
// The file the operator chose for a save or an export, looked at before it is
// opened.

#include <optional>
#include <string>

#include "app/Workspace.h"

namespace kvr {

// Whether `path` may be written. Refused with a warning naming it: a path that
// exists and is not a regular file (a folder, a pipe, a device: opening one
// could wait for ever), and for an export the document's own file, which the
// export would replace. `sameFileRefusal` is what an export says then, the
// path its argument; nothing for a save of the document itself.
bool AcceptSaveTarget(Workspace& workspace, const std::string& path,
                      std::optional<MessageId> sameFileRefusal);

}  // namespace kvr
