#pragma once
// The whole configuration of one repeater: password, model and 16 channels.

#include <array>
#include <string>
#include <utility>

#include "model/RepeaterChannel.h"

namespace kvr {

enum class SystemField : int { Password = 0, Model = 1 };

class RepeaterSystem {
  public:
    static constexpr int kFieldCount = 2;

    const std::string& Field(SystemField field) const { return fields_[Index(field)]; }
    void SetField(SystemField field, std::string text) { fields_[Index(field)] = std::move(text); }
    const std::string& Password() const { return Field(SystemField::Password); }
    const std::string& Model() const { return Field(SystemField::Model); }

    // Takes password and model from `other`; channels stay.
    void CopyFieldsFrom(const RepeaterSystem& other) { fields_ = other.fields_; }

    const RepeaterChannel& Channel(int channel) const {
        return channels_.at(static_cast<std::size_t>(channel));
    }
    // For a codec that fills a channel in place instead of copying it out and back.
    RepeaterChannel& MutableChannel(int channel) {
        return channels_.at(static_cast<std::size_t>(channel));
    }
    void SetChannel(int channel, RepeaterChannel value) {
        channels_.at(static_cast<std::size_t>(channel)) = std::move(value);
    }

    const RepeaterUser& User(int channel, int slot) const { return Channel(channel).User(slot); }
    void SetUser(int channel, int slot, RepeaterUser user) {
        MutableChannel(channel).SetUser(slot, std::move(user));
    }
    void ResetUser(int channel, int slot) { MutableChannel(channel).ResetUser(slot); }

    bool HasNoChannels() const;

    // The default new document: no password, no model, 16 default empty channels.
    void Reset();

    // Zeroes the airtime of every slot in use on every channel in use.
    void ResetAllAirtime();

    bool operator==(const RepeaterSystem& other) const {
        return fields_ == other.fields_ && channels_ == other.channels_;
    }
    bool operator!=(const RepeaterSystem& other) const { return !(*this == other); }

  private:
    static std::size_t Index(SystemField field) { return static_cast<std::size_t>(field); }

    std::array<std::string, kFieldCount> fields_;
    std::array<RepeaterChannel, RepeaterChannel::kChannelCount> channels_;
};

}  // namespace kvr
