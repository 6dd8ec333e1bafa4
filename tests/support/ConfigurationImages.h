#pragma once
// Small, valid configuration images for the tests that move them through a
// repeater: a model and a few channels in use.

#include <initializer_list>
#include <string>

#include "image/ImageCodec.h"
#include "model/RepeaterSystem.h"

namespace kvrtest {

// A configuration of `model` whose `channels` (0-based) are in use on 440/445
// MHz, each named `name`, as the encoder writes it.
inline kvr::RepeaterImage ConfigurationImage(const std::string& model,
                                             std::initializer_list<int> channels,
                                             const std::string& name = "SITE") {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, model);
    for (int c : channels) {
        kvr::RepeaterChannel channel = system.Channel(c);
        channel.SetField(kvr::ChannelField::RxFreq, "440.000000");
        channel.SetField(kvr::ChannelField::TxFreq, "445.000000");
        channel.SetField(kvr::ChannelField::Name, name);
        system.SetChannel(c, channel);
    }
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    return image;
}

// All 16 channels in use, each named RPT-<number> and with every user slot in
// use, so a listing of it runs over several pages.
inline kvr::RepeaterSystem FullListingConfiguration() {
    kvr::RepeaterSystem system;
    system.Reset();
    kvr::DecodeImage(system, ConfigurationImage(
                                 "KVR-A1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    for (int c = 0; c < kvr::RepeaterChannel::kChannelCount; ++c) {
        kvr::RepeaterChannel channel = system.Channel(c);
        channel.SetField(kvr::ChannelField::Name, "RPT-" + std::to_string(c));
        for (int slot = 0; slot < kvr::RepeaterUser::kSlotCount; ++slot) {
            kvr::RepeaterUser user = channel.User(slot);
            user.SetField(kvr::UserField::RxType, "CTCSS");
            user.SetField(kvr::UserField::RxCode, "67.0");
            channel.SetUser(slot, user);
        }
        system.SetChannel(c, channel);
    }
    return system;
}

// What a .rpt file of `system` gives back when it is opened.
inline kvr::RepeaterSystem Reopened(const kvr::RepeaterSystem& system) {
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    kvr::RepeaterSystem decoded;
    decoded.Reset();
    kvr::DecodeImage(decoded, image);
    return decoded;
}

}  // namespace kvrtest
