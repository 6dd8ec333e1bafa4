#pragma once
// Where kvrtool writes what it makes: a file named on the command line, or
// standard output for "-".

#include <cstddef>
#include <string>

namespace kvr::cli {

enum class OutputContent {
    Listing,  // the text or CSV export: on a terminal, control characters show as "?"
    Image,    // a .rpt image: never sent to a terminal
};

// Throws FileError when writing `bytes` of `content` to `path` is sure to fail
// (a read-only file or folder, a full disk, a folder in its place, an image for
// a terminal), so that a long job can stop before it starts.
void CheckOutputTarget(const std::string& path, OutputContent content, std::size_t size);

// Writes `bytes` to `path` whole (see WriteFileAtomically), or to standard
// output for "-". Throws FileError saying what failed.
void WriteOutput(const std::string& path, OutputContent content, const std::string& bytes);

// A listing as a terminal should show it: line ends kept, every other control
// character "?", Latin-1 letters as UTF-8 (as `kvrtool info` shows texts).
std::string ListingForTerminal(const std::string& listing);

}  // namespace kvr::cli
