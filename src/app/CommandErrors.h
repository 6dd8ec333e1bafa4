#pragma once
// Where a command's file and encoding errors stop: the command ends and the
// operator sees the error's message in the window's error report.

#include <functional>

#include "app/MainWindowUi.h"

namespace kvr {

// Runs `action`. A FileError, or a FrequencyTextError from encoding a
// configuration, is reported through `ui`; returns whether `action` completed.
bool RunReportingErrors(MainWindowUi& ui, const std::function<void()>& action);

}  // namespace kvr
