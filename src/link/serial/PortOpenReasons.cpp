/*
 * Builds the sentences an operator reads when a serial device will not open. Each sentence names
 * the device in single quotes and says what to try. BusyDeviceReason joins the holders into one
 * phrase and adds a ModemManager hint when ModemManager is among them, or when no holders are
 * known for a modem-class device. IsModemClassDevice decides that from the path's last component.
 * PortUnavailableMessage falls back to the general text when no reason was built.
 */
#include "link/serial/PortOpenReasons.h"

#include <algorithm>

#include "link/transfer/LinkTexts.h"

namespace kvr {

namespace {

constexpr const char* kModemManager = "ModemManager";
constexpr const char* kStopModemManager = "sudo systemctl stop ModemManager";

std::string Quoted(const std::string& device) {
    return "'" + device + "'";
}

// Three holders give "a (process 1), b (process 2) and c (process 3)"; one holder gets no
// separator, and none gives "".
std::string Names(const std::vector<DeviceHolder>& holders) {
    std::string names;
    for (std::size_t i = 0; i < holders.size(); ++i) {
        // The separator goes before every holder after the first: " and " before the last, ", "
        // otherwise.
        if (i > 0) names += i + 1 == holders.size() ? " and " : ", ";
        names += holders[i].program + " (process " + std::to_string(holders[i].pid) + ")";
    }
    return names;
}

}  // namespace

std::string MissingDeviceReason(const std::string& device) {
    return "The serial device " + Quoted(device) +
           " does not exist. Check that the adapter is plugged in, or pick another port.";
}

std::string NoPermissionReason(const std::string& device, const std::string& group) {
    return "No permission to use " + Quoted(device) + ": it belongs to the group '" + group +
           "'. Add your user to that group (for example: sudo usermod -aG " + group +
           " $USER), then log out and in again.";
}

std::string BusyDeviceReason(const std::string& device, const std::vector<DeviceHolder>& holders,
                             bool modemClass) {
    std::string text = "The serial device " + Quoted(device) + " is busy: ";
    // The verb and object agree with the count: "holds"/"that program" for one, "hold"/"those
    // programs" for several.
    if (holders.empty())
        text += "another program holds it. Close that program and try again.";
    else if (holders.size() == 1)
        text += Names(holders) + " holds it. Close that program and try again.";
    else
        text += Names(holders) + " hold it. Close those programs and try again.";
    // An exact, case-sensitive match on the program name.
    const bool byModemManager =
        std::any_of(holders.begin(), holders.end(),
                    [](const DeviceHolder& holder) { return holder.program == kModemManager; });
    // A named ModemManager wins. The softer hint is given only when no holders are known at all,
    // so other named holders get no ModemManager hint.
    if (byModemManager)
        text += std::string(
                    " ModemManager looks at every new modem-class device: wait a few "
                    "seconds and try again, or stop it (") +
                kStopModemManager + ").";
    else if (holders.empty() && modemClass)
        text += std::string(
                    " ModemManager often holds a modem-class device for a few seconds "
                    "after it is plugged in: wait and try again, or stop it (") +
                kStopModemManager + ").";
    return text;
}

bool IsModemClassDevice(const std::string& device) {
    // Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so a bare "ttyACM0" is
    // tested whole. A name shorter than six characters compares unequal.
    const std::string name = device.substr(device.find_last_of('/') + 1);
    return name.compare(0, 6, "ttyACM") == 0;
}

std::string SystemReason(const std::string& device, const std::string& systemText) {
    std::string reason = systemText;
    // Trailing spaces, dots, CR and LF are stripped before one full stop is added: "Invalid
    // function.\r\n" becomes "Invalid function.".
    reason.erase(reason.find_last_not_of(" .\r\n") + 1);
    return "The serial device '" + device + "' cannot be opened: " + reason + ".";
}

std::string PortUnavailableMessage(const std::string& reason) {
    return reason.empty() ? std::string(LinkText::kPortUnavailable) : reason;
}

}  // namespace kvr
