#include "app/SaveTargets.h"

#include "image/AtomicFileWriter.h"
#include "image/SameFile.h"

namespace kvr {

bool AcceptSaveTarget(Workspace& workspace, const std::string& path, const char* exported) {
    if (exported != nullptr && IsSameFile(path, workspace.State().FileName)) {
        workspace.Warn("'" + path +
                       "' is the configuration being exported; name another file for " + exported +
                       ".");
        return false;
    }
    try {
        CheckRegularFileTarget(path);
    } catch (const FileError& problem) {
        workspace.Warn(problem.what());
        return false;
    }
    return true;
}

}  // namespace kvr
