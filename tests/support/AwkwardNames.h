#pragma once
// Texts that a CSV listing must carry through a spreadsheet and back: the first
// characters a spreadsheet takes for a formula, with and without the single
// quote the export guards them with, and the characters that need quoting.

#include <string>
#include <vector>

#include "ConfigurationImages.h"
#include "SampleRecords.h"

namespace kvrtest {

inline const std::vector<std::string>& AwkwardNames() {
    static const std::vector<std::string> names = {
        "'-AB",
        "'=AB",
        "'=CH",
        "'",
        "''",
        "'''",
        "'X",
        "'+1",
        "'@A",
        "=AB",
        "-AB",
        "+1",
        "@A",
        "A,B",
        "'A,B",
        "\"Q\"",
        "'\"Q",
        "LINE\nTWO",
        "CR\rLF",
        "'=,\"\r\n",
        " '=A",
        "\xFF\x1B",
        "\xEF\xBB\xBFX",
        std::string("1\0"
                    "2",
                    3),  // the remote code decodes a zero byte
    };
    return names;
}

// A KVR-A1 configuration, as its file gives it back, whose two channels in use
// have `text` as name, broadcast ID and remote code, and whose users have it as ID.
inline kvr::RepeaterSystem SystemNamed(const std::string& text) {
    kvr::RepeaterSystem system = SystemOf("KVR-A1");
    for (const int c : {0, 3}) {
        kvr::RepeaterChannel channel = ChannelInUse(c, text);
        channel.SetField(kvr::ChannelField::BroadcastId, text);
        channel.SetField(kvr::ChannelField::RemoteCode, text);
        channel.SetUser(c, CtcssUser(c, text));
        channel.SetField(kvr::ChannelField::CtcssDecode, "YES");
        system.SetChannel(c, channel);
    }
    return Reopened(system);
}

}  // namespace kvrtest
