#pragma once
// kvrtool's arguments as UTF-8 text, whatever the platform hands main().

#include <string>
#include <vector>

namespace kvr::cli {

// All the arguments, the program's name first. On Windows they come from the
// wide command line: main()'s argv is in the ANSI code page, which cannot
// hold every file name. Elsewhere they are argv's bytes.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace kvr::cli
