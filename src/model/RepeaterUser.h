#pragma once
// One user slot of a channel: 16 texts addressed by field index.

#include <array>
#include <string>
#include <utility>

namespace kvr {

enum class UserField : int {
    Slot = 0,
    UserId,
    Active,
    RxType,
    RxCode,
    RxInvert,
    TxType,
    TxCode,
    TxInvert,
    Courtesy,
    TxHoldTime,
    ToneInTail,
    AirMinutes,
    AirSeconds,
    RxUserDefined,
    TxUserDefined,
};

class RepeaterUser {
  public:
    static constexpr int kFieldCount = 16;
    static constexpr int kSlotCount = 24;

    const std::string& Field(UserField field) const { return fields_[Index(field)]; }
    const std::string& Field(int index) const {
        return fields_.at(static_cast<std::size_t>(index));
    }
    void SetField(UserField field, std::string text) { fields_[Index(field)] = std::move(text); }
    void SetField(int index, std::string text) {
        fields_.at(static_cast<std::size_t>(index)) = std::move(text);
    }

    // A slot is empty exactly when its receive code is empty.
    bool IsEmpty() const { return Field(UserField::RxCode).empty(); }

    // Makes this the empty slot `slot`: every field empty, then the default name and slot text.
    void Reset(int slot);

    // Zeroes the airtime counters of a slot in use; an empty slot is left alone.
    void ResetAirtime();

    static std::string DefaultUserId(int slot);
    static std::string SlotText(int slot);

    // Presentation of fields 0..13; any other index has no column ("", 0, 0).
    static std::string ColumnTitle(int field);
    static int ColumnTextWidth(int field);
    static int ColumnListWidth(int field);

    bool operator==(const RepeaterUser& other) const { return fields_ == other.fields_; }
    bool operator!=(const RepeaterUser& other) const { return !(*this == other); }

  private:
    static std::size_t Index(UserField field) { return static_cast<std::size_t>(field); }
    std::array<std::string, kFieldCount> fields_;
};

}  // namespace kvr
