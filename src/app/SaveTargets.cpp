/*
 * Checks a chosen save or export path before anything is written. An export onto the document's
 * own file is refused with the given message. A FileError from CheckRegularFileTarget becomes a
 * warning showing its own text.
 */
#include "app/SaveTargets.h"

#include "files/AtomicFileWriter.h"
#include "files/SameFile.h"

namespace kvr {

bool AcceptSaveTarget(Workspace& workspace, const std::string& path,
                      std::optional<MessageId> sameFileRefusal) {
    if (sameFileRefusal && IsSameFile(path, workspace.State().FileName)) {
        workspace.Warn(Message{*sameFileRefusal, {path}});
        return false;
    }
    try {
        CheckRegularFileTarget(path);
    } catch (const FileError& problem) {
        workspace.Warn(PassedText(problem.what()));
        return false;
    }
    return true;
}

}  // namespace kvr
