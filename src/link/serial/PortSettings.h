#pragma once
// The remembered COM port: one list index for the whole process, kept in the
// settings file KVR.cfg. Never shows a message: a missing or unreadable file
// selects COM3 and a failed write is ignored.
//
// The file lives in the user's own folder (a program's folder under Program
// Files cannot be written); a KVR.cfg in a fallback folder, the current one
// for the desktop program, is still read while the user's has none.

#include <cstdint>
#include <filesystem>

namespace kvr {

class PortSettings {
  public:
    static constexpr const char* kFileName = "KVR.cfg";
    static constexpr std::uint8_t kDefaultIndex = 2;  // "COM3"

    // An empty `folder` keeps nothing: Read gives the default and Write does
    // nothing (where the port box remembers the device itself). Write makes
    // `folder` when it is missing; `readFallback`, when given, is only read.
    explicit PortSettings(std::filesystem::path folder = ".",
                          std::filesystem::path readFallback = {});

    // Reads the file into PortIndex and returns it: the one in `folder`, or
    // when there is none the one in `readFallback`.
    std::uint8_t Read();
    // Writes PortIndex into the file.
    void Write() const;

    std::uint8_t PortIndex() const { return portIndex_; }
    // Whether the last Read found a port in a file, rather than giving the
    // default for want of one.
    bool Remembered() const { return remembered_; }
    void SetPortIndex(std::uint8_t index) { portIndex_ = index; }

    std::filesystem::path FilePath() const { return folder_ / kFileName; }

  private:
    std::filesystem::path folder_;
    std::filesystem::path readFallback_;
    std::uint8_t portIndex_ = kDefaultIndex;
    bool remembered_ = false;
};

}  // namespace kvr
