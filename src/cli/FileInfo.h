#pragma once
// The human-readable summary that `kvrtool info` prints for a configuration.

#include <string>

#include "model/RepeaterSystem.h"

namespace kvr::cli {

// The file, the model (stored word and display name), whether a password is
// set (never the password), and every channel in use with its frequencies and
// number of users in use. Control characters from the file are shown as "?".
std::string DescribeConfiguration(const std::string& path, const RepeaterSystem& system);

// A configuration text made safe and readable on a UTF-8 terminal: Latin-1
// letters become UTF-8, control characters "?", trailing spaces are dropped.
std::string DisplayText(const std::string& text);

}  // namespace kvr::cli
