#pragma once
// Who is logged in to the computer, for the history's "who changed it".

#include <string>

namespace kvr {

// The operating system's name of the user running the program (UTF-8); "" when
// the system gives none.
std::string ComputerUserName();

}  // namespace kvr
