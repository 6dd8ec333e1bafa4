/*
 * Gives a channel its defaults and the list columns for the first nine channel fields. Reset
 * clears every field, names the channel from its index and then resets each user slot with that
 * slot's own number. ResetAirtime passes to every slot, and each slot skips itself when empty. The
 * three column accessors share one bounds-checked lookup, so an index outside 0..8 yields an empty
 * title or a zero width.
 */
#include "model/RepeaterChannel.h"

namespace kvr {

namespace {
struct ChannelColumn {
    const char* title;
    int textWidth;
    int listWidth;
};

// clang-format off
const std::array<ChannelColumn, 9> kChannelColumns = {{
    {"Name", 8, 105},         {"Rx (Mhz)", 10, 77}, {"Tx (Mhz)", 10, 77},
    {"Spacing", 8, 60},       {"Power", 5, 45},     {"Broadcast ID", 12, 75},
    {"Morse", 6, 55},         {"Interval (mins)", 15, 80}, {"Remote", 6, 50},
}};
// clang-format on

const ChannelColumn* Column(int field) {
    if (field < 0 || field >= static_cast<int>(kChannelColumns.size())) return nullptr;
    return &kChannelColumns[static_cast<std::size_t>(field)];
}
}  // namespace

void RepeaterChannel::Reset(int channel) {
    for (std::string& field : fields_) field.clear();
    SetField(ChannelField::Name, DefaultName(channel));
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot) ResetUser(slot);
}

void RepeaterChannel::ResetAirtime() {
    for (RepeaterUser& user : users_) user.ResetAirtime();
}

std::string RepeaterChannel::DefaultName(int channel) {
    const int number = channel + 1;
    // Names are one-based and padded to two digits below ten: channel 0 gives "CHAN01" and channel
    // 9 gives "CHAN10".
    return std::string("CHAN") + (number >= 0 && number <= 9 ? "0" : "") + std::to_string(number);
}

std::string RepeaterChannel::ColumnTitle(int field) {
    const ChannelColumn* column = Column(field);
    return column ? column->title : "";
}

int RepeaterChannel::ColumnTextWidth(int field) {
    const ChannelColumn* column = Column(field);
    return column ? column->textWidth : 0;
}

int RepeaterChannel::ColumnListWidth(int field) {
    const ChannelColumn* column = Column(field);
    return column ? column->listWidth : 0;
}

}  // namespace kvr
