#pragma once
// The remembered COM port: one list index for the whole process, kept in the
// settings file KVR.cfg. Never shows a message: a missing or unreadable file
// selects COM3 and a failed write is ignored.

#include <cstdint>
#include <filesystem>

namespace kvr {

class PortSettings {
  public:
    static constexpr const char* kFileName = "KVR.cfg";
    static constexpr std::uint8_t kDefaultIndex = 2;  // "COM3"

    // An empty `folder` keeps nothing: Read gives the default and Write does
    // nothing (where the port box remembers the device itself).
    explicit PortSettings(std::filesystem::path folder = ".");

    // Reads the file into PortIndex and returns it.
    std::uint8_t Read();
    // Writes PortIndex into the file.
    void Write() const;

    std::uint8_t PortIndex() const { return portIndex_; }
    void SetPortIndex(std::uint8_t index) { portIndex_ = index; }

    std::filesystem::path FilePath() const { return folder_ / kFileName; }

  private:
    std::filesystem::path folder_;
    std::uint8_t portIndex_ = kDefaultIndex;
};

}  // namespace kvr
