/*
 * Lists the differences between two RepeaterSystem values for display: first the system's fields,
 * then each channel's fields followed by its user slots. Values are compared in the form they are
 * shown. Name fields lose their padding first, a model word becomes its display name, and a
 * password is reduced to "(set)" or "". A channel or slot that is empty on both sides is skipped
 * entirely.
 */
#include "model/ConfigurationDiff.h"

#include <array>

#include "model/ShownName.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

// The channel fields without an export column, as the channel editor calls them,
// and the decode fields the user list keeps.
constexpr std::array<const char*, RepeaterChannel::kFieldCount> kChannelNames = {
    "Name",
    "Rx (Mhz)",
    "Tx (Mhz)",
    "Spacing",
    "Power",
    "Broadcast ID",
    "Morse",
    "Interval (mins)",
    "Remote",
    "Tx Timeout (s)",
    "CSQ Repeat",
    "Fan",
    "COS",
    "Broadcast Mode",
    "DCS Decode",
    "CTCSS Decode",
    "Rx User DCS",
    "Tx User DCS",
    "User DCS Slot",
    "Rx User DCS Code",
    "Tx User DCS Code",
    "Courtesy Delay (ms)",
    "Pre-emphasis"};

// UserFieldName indexes this array by field number, so the order must follow UserField.
constexpr std::array<const char*, RepeaterUser::kFieldCount> kUserNames = {
    "Slot",    "User ID",      "Active",          "Rx Type",        "Rx Tone/Code", "Rx Invert",
    "Tx Type", "Tx Tone/Code", "Tx Invert",       "Courtesy",       "Tx HT",        "TT",
    "Mins",    "Secs",         "Rx User Defined", "Tx User Defined"};

// Names are compared and shown without the padding a decoded image gives them.
std::string Shown(const std::string& value, bool isName) {
    // Only the channel's Name and the user's UserId are unpadded; every other field is compared as
    // stored.
    return isName ? WithoutPadding(value) : value;
}

// A model by the name the program shows everywhere else ("KVR-B1", whose
// stored word is "KVR-B0"); a word of no known model as it stands.
std::string ModelShown(const std::string& model) {
    const ModelRow* row = FindModel(model);
    // A word that matches no model row is returned unchanged.
    return row != nullptr ? row->displayName : model;
}

std::string PasswordShown(const std::string& password) {
    // Any non-empty password reads "(set)", so its value never reaches a difference.
    return password.empty() ? "" : "(set)";
}

}  // namespace

std::string ChannelFieldName(int field) {
    // at throws std::out_of_range for a field outside 0..kFieldCount-1.
    return kChannelNames.at(static_cast<std::size_t>(field));
}

std::string UserFieldName(int field) {
    return kUserNames.at(static_cast<std::size_t>(field));
}

std::vector<ConfigurationDifference> CompareConfigurations(const RepeaterSystem& a,
                                                           const RepeaterSystem& b) {
    using D = ConfigurationDifference;
    std::vector<D> differences;
    if (a.Model() != b.Model())
        differences.push_back(
            {D::kNone, D::kNone, "Model", ModelShown(a.Model()), ModelShown(b.Model())});
    // For example, "" against "x" gives "" and "(set)"; "x" against "y" gives "(set)" and
    // "(another)"; "x" against "" gives "(set)" and "".
    if (a.Password() != b.Password()) {
        std::string shownB = PasswordShown(b.Password());
        // Both set: say that they differ without showing either.
        if (!a.Password().empty() && !shownB.empty()) shownB = "(another)";
        differences.push_back(
            {D::kNone, D::kNone, "Password", PasswordShown(a.Password()), shownB});
    }
    for (int c = 0; c < RepeaterChannel::kChannelCount; ++c) {
        const RepeaterChannel& channelA = a.Channel(c);
        const RepeaterChannel& channelB = b.Channel(c);
        // Skipped only when both are empty. When one side is in use, every differing field is
        // listed, including texts that the empty side still holds.
        if (channelA.IsEmpty() && channelB.IsEmpty()) continue;
        for (int f = 0; f < RepeaterChannel::kFieldCount; ++f) {
            const bool isName = f == static_cast<int>(ChannelField::Name);
            const std::string shownA = Shown(channelA.Field(f), isName);
            const std::string shownB = Shown(channelB.Field(f), isName);
            if (shownA != shownB)
                differences.push_back({c, D::kNone, ChannelFieldName(f), shownA, shownB});
        }
        // Slots are compared even when the channel's own fields all matched.
        for (int s = 0; s < RepeaterUser::kSlotCount; ++s) {
            const RepeaterUser& userA = channelA.User(s);
            const RepeaterUser& userB = channelB.User(s);
            if (userA.IsEmpty() && userB.IsEmpty()) continue;
            for (int f = 0; f < RepeaterUser::kFieldCount; ++f) {
                const bool isName = f == static_cast<int>(UserField::UserId);
                const std::string shownA = Shown(userA.Field(f), isName);
                const std::string shownB = Shown(userB.Field(f), isName);
                if (shownA != shownB)
                    differences.push_back({c, s, UserFieldName(f), shownA, shownB});
            }
        }
    }
    return differences;
}

}  // namespace kvr
