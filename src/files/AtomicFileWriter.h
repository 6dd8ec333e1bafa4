#pragma once
// Output files written so that a failure or an interruption never leaves a
// partial file, and only what the user could write anyway is replaced.

#include <cstddef>
#include <string>

#include "files/FileError.h"

namespace kvr {

// Writes `bytes` as the whole file `path` (UTF-8 text, see Utf8Path.h):
// - a new file, or an existing file the user may write, is written into a
//   temporary file beside it, flushed to disk and renamed over it; a replaced
//   file keeps its permission bits, and its owner and group where the user may
//   set them. SIGINT, SIGTERM and SIGHUP arriving meanwhile remove the
//   temporary file before the program ends.
// - a symbolic link is followed: the file it leads to is replaced in its own
//   folder and the link stays;
// - a character device or a pipe is written where it stands; a pipe that
//   nobody reads is refused at once ("nobody is reading from '<path>'");
// - a read-only file, a folder, a symbolic link to nothing or in a loop, and
//   anything else are refused, and nothing is touched.
// Throws FileError "Cannot create|write '<path>': <reason>."
void WriteFileAtomically(const std::string& path, const std::string& bytes);

// Writes `bytes` as the new file `path` as WriteFileAtomically writes a new
// file, but puts it in place only while nothing has that name: false, with
// nothing changed, when something has (also when it came meanwhile). Throws
// FileError "Cannot create|write '<path>': <reason>."
bool CreateFileAtomically(const std::string& path, const std::string& bytes);

// Writes `bytes` as a new file and renames it over the name `path`, whatever
// that name is now: a symbolic link there is replaced by the file, never
// followed, and a damaged file replaced whole. For the files of a folder that
// others can write into, where a planted link must not lead a write elsewhere.
// Throws FileError "Cannot create|write '<path>': <reason>." (also when a
// folder has the name).
void ReplaceNameAtomically(const std::string& path, const std::string& bytes);

// Refuses, without opening it, a `path` that exists and is not a regular file
// (symbolic links followed): a folder, a pipe, a device. For files that are
// only ever regular files. Throws FileError "Cannot write '<path>': it is a
// pipe, not a file."
void CheckRegularFileTarget(const std::string& path);

// Checks before a long job that WriteFileAtomically(path, <size bytes>) can
// succeed: the target passes the checks above, and a temporary file of `size`
// bytes can be made beside it (so a read-only or full folder is found). A
// device or a pipe is only looked at. Throws FileError as WriteFileAtomically.
void CheckWritableTarget(const std::string& path, std::size_t size);

}  // namespace kvr
