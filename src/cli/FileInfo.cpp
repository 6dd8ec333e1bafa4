/*
 * Builds the text that `kvrtool info` prints: the path, the model, whether a password is set, and
 * a table of the channels in use. Configuration texts pass through DisplayText so that they read
 * right on a UTF-8 terminal. ModelText supplies the model line, and UsersInUse supplies each
 * channel's last column.
 */
#include "cli/FileInfo.h"

#include <iomanip>
#include <sstream>

#include "cli/CliReport.h"
#include "model/ValueTables.h"

namespace kvr::cli {

namespace {

std::string ModelText(const std::string& model) {
    // An empty model word shows as "none set" rather than as a blank.
    if (model.empty()) return "none set";
    const ModelRow* row = FindModel(model);
    // An unknown word is still shown, made printable, followed by the marker.
    if (row == nullptr) return DisplayText(model) + " (not a known model)";
    return std::string(row->storedWord) + " (shown as " + row->displayName + ")";
}

int UsersInUse(const RepeaterChannel& channel) {
    int count = 0;
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot)
        if (!channel.User(slot).IsEmpty()) ++count;
    return count;
}

}  // namespace

std::string DisplayText(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // C0 controls, DEL and the range 0x80–0x9F become "?". Bytes from 0xA0 up are taken as
        // Latin-1 and re-encoded.
        if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
            shown += '?';
        } else if (byte < 0x80) {
            shown += c;
        } else {
            // Two-byte UTF-8 for a Latin-1 byte: for example, 0xE9 gives 0xC3 then 0xA9.
            shown += static_cast<char>(0xC0 | (byte >> 6));
            shown += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
}

std::string DescribeConfiguration(const std::string& path, const RepeaterSystem& system) {
    std::ostringstream out;
    // The name is the system's own text, not a Latin-1 configuration text.
    out << "File:      " << WithoutControlCharacters(path) << '\n';
    out << "Model:     " << ModelText(system.Model()) << '\n';
    out << "Password:  " << (system.Password().empty() ? "none" : "set") << '\n';

    int inUse = 0;
    for (int c = 0; c < RepeaterChannel::kChannelCount; ++c)
        if (!system.Channel(c).IsEmpty()) ++inUse;
    // When no channel is in use, no table is printed, not even its header.
    if (inUse == 0) {
        out << "Channels:  none in use\n";
        return out.str();
    }
    out << "Channels:  " << inUse << " in use\n";
    // Left-aligned columns 4, 18, 12 and 12 wide, with the users count last and unpadded.
    out << std::left << "  " << std::setw(4) << "No" << std::setw(18) << "Name" << std::setw(12)
        << "Rx (MHz)" << std::setw(12) << "Tx (MHz)"
        << "Users\n";
    for (int c = 0; c < RepeaterChannel::kChannelCount; ++c) {
        const RepeaterChannel& channel = system.Channel(c);
        if (channel.IsEmpty()) continue;
        // Channels are numbered from 1 on screen.
        out << "  " << std::setw(4) << c + 1 << std::setw(18)
            << DisplayText(channel.Field(ChannelField::Name)) << std::setw(12)
            << DisplayText(channel.Field(ChannelField::RxFreq)) << std::setw(12)
            << DisplayText(channel.Field(ChannelField::TxFreq)) << UsersInUse(channel) << '\n';
    }
    return out.str();
}

}  // namespace kvr::cli
