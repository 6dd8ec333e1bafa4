#pragma once
// Configurations built in code for the kvrtool tests, and the way the tool is
// expected to read them back.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "TempDir.h"
#include "files/Utf8Path.h"
#include "image/ImageCodec.h"
#include "model/RepeaterSystem.h"

namespace kvrtest {

inline kvr::RepeaterUser UserInUse(int slot, const char* name) {
    kvr::RepeaterUser user;
    user.Reset(slot);
    const char* fields[] = {"",    name, "YES",  "CTCSS", "67.0", "N/A", "DCS",
                            "023", "NO", "NONE", "100",   "YES",  "12",  "34"};
    for (int field = 1; field < 14; ++field) user.SetField(field, fields[field]);
    return user;
}

inline kvr::RepeaterChannel ChannelInUse(int number, const char* rx, const char* tx) {
    kvr::RepeaterChannel channel;
    channel.Reset(number);
    const char* fields[] = {"",   rx,     tx,    "12.5 kHz", "50",      "W1AB",  "20",
                            "10", "1234", "180", "NO",       "TX ONLY", "VALID", "BC_ACTIVE"};
    for (int field = 1; field < 14; ++field) channel.SetField(field, fields[field]);
    channel.SetField(kvr::ChannelField::CourtesyDelay, "500");
    channel.SetField(kvr::ChannelField::PreEmphasis, "ON");
    return channel;
}

// A VHF configuration with two channels in use; channel 1 has users in slots 0 and 5.
inline kvr::RepeaterSystem SampleSystem(const std::string& password) {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-B0");
    system.SetField(kvr::SystemField::Password, password);
    kvr::RepeaterChannel first = ChannelInUse(0, "146.520000", "146.520000");
    first.SetUser(0, UserInUse(0, "ALICE"));
    first.SetUser(5, UserInUse(5, "BOB"));
    system.SetChannel(0, first);
    system.SetChannel(9, ChannelInUse(9, "147.000000", "147.600000"));
    return system;
}

inline std::string ImageBytes(const kvr::RepeaterSystem& system) {
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    return std::string(image.begin(), image.end());
}

// What any reader of the file sees: its first 12544 bytes decoded into a reset system.
inline kvr::RepeaterSystem Decoded(const std::string& fileBytes) {
    kvr::RepeaterImage image{};
    std::copy_n(fileBytes.begin(), image.size(), image.begin());
    kvr::RepeaterSystem system;
    system.Reset();
    kvr::DecodeImage(system, image);
    return system;
}

inline CommandResult RunTool(const std::vector<std::string>& args, const std::string& input = "") {
    std::vector<std::string> argv{KVRTOOL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv, input);
}

}  // namespace kvrtest
