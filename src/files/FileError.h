#pragma once
// The one exception of the file layer.

#include <stdexcept>

namespace kvr {

// A file that cannot be opened, is too short, or cannot be written. The message
// names the file and says what went wrong.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kvr
