#pragma once
// One repeater channel: 23 texts addressed by field index and its 24 user slots.

#include <array>
#include <string>
#include <utility>

#include "model/RepeaterUser.h"

namespace kvr {

enum class ChannelField : int {
    Name = 0,
    RxFreq,
    TxFreq,
    Spacing,
    TxPower,
    BroadcastId,
    MorseRate,
    BroadcastInterval,
    RemoteCode,
    TxTimeout,
    CsqRepeat,
    FanMode,
    CosMode,
    BroadcastMode,
    DcsDecode,
    CtcssDecode,
    RxUserDcs,
    TxUserDcs,
    UserDcsSlot,
    RxUserDcsCode,
    TxUserDcsCode,
    CourtesyDelay,
    PreEmphasis,
};

class RepeaterChannel {
  public:
    static constexpr int kFieldCount = 23;
    static constexpr int kChannelCount = 16;

    const std::string& Field(ChannelField field) const { return fields_[Index(field)]; }
    const std::string& Field(int index) const {
        return fields_.at(static_cast<std::size_t>(index));
    }
    void SetField(ChannelField field, std::string text) { fields_[Index(field)] = std::move(text); }
    void SetField(int index, std::string text) {
        fields_.at(static_cast<std::size_t>(index)) = std::move(text);
    }

    const RepeaterUser& User(int slot) const { return users_.at(static_cast<std::size_t>(slot)); }
    // For a codec that fills a slot in place instead of copying it out and back.
    RepeaterUser& MutableUser(int slot) { return users_.at(static_cast<std::size_t>(slot)); }
    void SetUser(int slot, RepeaterUser user) {
        users_.at(static_cast<std::size_t>(slot)) = std::move(user);
    }
    void ResetUser(int slot) { users_.at(static_cast<std::size_t>(slot)).Reset(slot); }

    // A channel is empty exactly when its receive frequency is empty.
    bool IsEmpty() const { return Field(ChannelField::RxFreq).empty(); }

    // Makes this the default empty channel `channel`: fields emptied, default name, every slot
    // reset.
    void Reset(int channel);

    // Zeroes the airtime of every slot in use.
    void ResetAirtime();

    static std::string DefaultName(int channel);

    // Presentation of fields 0..8; any other index has no column ("", 0, 0).
    static std::string ColumnTitle(int field);
    static int ColumnTextWidth(int field);
    static int ColumnListWidth(int field);

    bool operator==(const RepeaterChannel& other) const {
        return fields_ == other.fields_ && users_ == other.users_;
    }
    bool operator!=(const RepeaterChannel& other) const { return !(*this == other); }

  private:
    static std::size_t Index(ChannelField field) { return static_cast<std::size_t>(field); }
    std::array<std::string, kFieldCount> fields_;
    std::array<RepeaterUser, RepeaterUser::kSlotCount> users_;
};

}  // namespace kvr
