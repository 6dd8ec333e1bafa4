/*
 * Gives a user slot its defaults and the list columns for fields 0..13. Reset clears all sixteen
 * fields first and only then writes the user ID and slot text, so nothing from before survives.
 * ResetAirtime writes "0" to both counters only when the receive code is set. Slot texts come from
 * a table built on the first call.
 */
#include "model/RepeaterUser.h"

namespace kvr {

namespace {
struct UserColumn {
    const char* title;
    int textWidth;
    int listWidth;
};

// clang-format off
const std::array<UserColumn, 14> kUserColumns = {{
    {"Slot", 4, 35},      {"User ID", 8, 75}, {"Active", 6, 45},   {"Rx Type", 7, 55},
    {"Tone/Code", 9, 70}, {"Invert", 6, 45},  {"Tx Type", 7, 55},  {"Tone/Code", 9, 70},
    {"Invert", 6, 40},    {"Courtesy", 8, 60}, {"Tx HT", 5, 45},   {"TT", 3, 35},
    {"Mins", 5, 50},      {"Secs", 2, 40},
}};
// clang-format on

const UserColumn* Column(int field) {
    if (field < 0 || field >= static_cast<int>(kUserColumns.size())) return nullptr;
    return &kUserColumns[static_cast<std::size_t>(field)];
}
}  // namespace

void RepeaterUser::Reset(int slot) {
    for (std::string& field : fields_) field.clear();
    SetField(UserField::UserId, DefaultUserId(slot));
    SetField(UserField::Slot, SlotText(slot));
}

void RepeaterUser::ResetAirtime() {
    if (IsEmpty()) return;
    SetField(UserField::AirSeconds, "0");
    SetField(UserField::AirMinutes, "0");
}

std::string RepeaterUser::DefaultUserId(int slot) {
    // Slot 0 is always "SYS-OP". Other slots take the padded slot text, so slot 5 gives "USER05"
    // and slot 12 gives "USER12".
    if (slot == 0) return "SYS-OP";
    return "USER" + SlotText(slot);
}

std::string RepeaterUser::SlotText(int slot) {
    // Every decode and reset names 384 slots; the 24 texts are made once.
    static const std::array<std::string, kSlotCount> kSlotTexts = [] {
        std::array<std::string, kSlotCount> texts;
        for (int k = 0; k < kSlotCount; ++k)
            texts[static_cast<std::size_t>(k)] = (k <= 9 ? "0" : "") + std::to_string(k);
        return texts;
    }();
    // Slots outside 0..23 are formatted on each call with the same padding rule.
    if (slot >= 0 && slot < kSlotCount) return kSlotTexts[static_cast<std::size_t>(slot)];
    return (slot >= 0 && slot <= 9 ? "0" : "") + std::to_string(slot);
}

std::string RepeaterUser::ColumnTitle(int field) {
    const UserColumn* column = Column(field);
    return column ? column->title : "";
}

int RepeaterUser::ColumnTextWidth(int field) {
    const UserColumn* column = Column(field);
    return column ? column->textWidth : 0;
}

int RepeaterUser::ColumnListWidth(int field) {
    const UserColumn* column = Column(field);
    return column ? column->listWidth : 0;
}

}  // namespace kvr
