#pragma once
// kvrtool writes its messages, file names among them, and the listings it
// shows on a terminal as UTF-8. A Windows console shows text in its own
// output code page, so it is switched to UTF-8 while kvrtool runs. Bytes
// written to files and pipes are not touched by this.

namespace kvr::cli {

class Utf8Console {
  public:
    Utf8Console();
    // Gives the console back its code page: it is shared with the shell.
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

#ifdef _WIN32
  private:
    unsigned previousCodePage_ = 0;
#endif
};

}  // namespace kvr::cli
