#pragma once
// Asking for the password of a protected configuration on the command line.
// The password never comes from an argument and is never printed.

#include <string>

namespace kvr::cli {

// True when `expected` is empty or the password supplied matches it exactly.
// With `passwordFromStdin` the password is the first line of standard input;
// otherwise it is asked for without echo when standard input is a terminal, and
// the check fails when it is not. On failure `error` holds one line for the user.
bool CheckImagePassword(const std::string& expected, bool passwordFromStdin, std::string& error);

}  // namespace kvr::cli
