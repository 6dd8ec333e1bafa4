/*
 * Builds fixed sample records with every field set, for tests that need a known configuration
 * rather than a random one. SystemOf gives an empty document of a model, ChannelInUse gives a
 * channel without users, and CtcssUser or DcsUser gives a user to place into such a channel with
 * SetUser. The caller sets the channel's decode switches to match its users.
 */
#pragma once
// Configurations, channels and users as the editors leave them, every field
// filled, for tests that build configurations in code.

#include <string>

#include "model/RepeaterSystem.h"

namespace kvrtest {

// A new document of `model`: no password, 16 empty channels.
inline kvr::RepeaterSystem SystemOf(const std::string& model) {
    kvr::RepeaterSystem system;
    system.Reset();
    // No channel is set here, so all channels stay as Reset makes them.
    system.SetField(kvr::SystemField::Model, model);
    return system;
}

// A user in use: CTCSS receive and transmit, some airtime.
inline kvr::RepeaterUser CtcssUser(int slot, const std::string& id) {
    using kvr::UserField;
    kvr::RepeaterUser user;
    // The user-defined flags are not set here and keep their reset values.
    user.Reset(slot);
    user.SetField(UserField::UserId, id);
    user.SetField(UserField::Active, "YES");
    user.SetField(UserField::RxType, "CTCSS");
    user.SetField(UserField::RxCode, "100.0");
    user.SetField(UserField::RxInvert, "N/A");
    user.SetField(UserField::TxType, "CTCSS");
    user.SetField(UserField::TxCode, "100.0");
    user.SetField(UserField::TxInvert, "N/A");
    user.SetField(UserField::Courtesy, "500 Hz");
    user.SetField(UserField::TxHoldTime, "250");
    user.SetField(UserField::ToneInTail, "NO");
    user.SetField(UserField::AirMinutes, "12");
    user.SetField(UserField::AirSeconds, "5");
    return user;
}

inline kvr::RepeaterUser DcsUser(int slot, const std::string& id, const std::string& code) {
    using kvr::UserField;
    // Only receive changes, to DCS with inverting off; transmit stays CTCSS 100.0, and every other
    // field keeps CtcssUser's value.
    kvr::RepeaterUser user = CtcssUser(slot, id);
    user.SetField(UserField::RxType, "DCS");
    user.SetField(UserField::RxCode, code);
    user.SetField(UserField::RxInvert, "NO");
    return user;
}

// A channel in use on the UHF 400-470 band, without users.
inline kvr::RepeaterChannel ChannelInUse(int number, const std::string& name) {
    using kvr::ChannelField;
    kvr::RepeaterChannel channel;
    channel.Reset(number);
    channel.SetField(ChannelField::Name, name);
    // Receive at 446 MHz and transmit at 441 MHz, both inside the 400-470 MHz band.
    channel.SetField(ChannelField::RxFreq, "446.000000");
    channel.SetField(ChannelField::TxFreq, "441.000000");
    channel.SetField(ChannelField::Spacing, "12.5 kHz");
    channel.SetField(ChannelField::TxPower, "50");
    channel.SetField(ChannelField::BroadcastId, "N0CALL");
    channel.SetField(ChannelField::MorseRate, "20");
    channel.SetField(ChannelField::BroadcastInterval, "10");
    channel.SetField(ChannelField::RemoteCode, "1234");
    channel.SetField(ChannelField::TxTimeout, "180");
    channel.SetField(ChannelField::CsqRepeat, "NO");
    channel.SetField(ChannelField::FanMode, "TX ONLY");
    channel.SetField(ChannelField::CosMode, "VALID");
    channel.SetField(ChannelField::BroadcastMode, "BC_ACTIVE");
    channel.SetField(ChannelField::CourtesyDelay, "500");
    channel.SetField(ChannelField::PreEmphasis, "ON");
    // All decode and user-DCS switches start off; a test that adds users turns on the switch their
    // receive type needs, as SystemNamed does for CTCSS.
    channel.SetField(ChannelField::DcsDecode, "NO");
    channel.SetField(ChannelField::CtcssDecode, "NO");
    channel.SetField(ChannelField::RxUserDcs, "NO");
    channel.SetField(ChannelField::TxUserDcs, "NO");
    return channel;
}

}  // namespace kvrtest
