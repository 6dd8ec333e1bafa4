/*
 * Orders device names for listing. Exact duplicates are removed, adapter names (containing USB,
 * ACM or usb) come first, and each group is in natural order, where digit runs compare as numbers.
 * PortDisplayText formats a list index as its COM name followed by the device name.
 */
#include "link/serial/SerialDeviceOrder.h"

#include <algorithm>

namespace kvr {

// USB-serial and modem-class adapters are what a repeater cable usually is.
bool IsAdapterName(const std::string& name) {
    // The search is case-sensitive: "ttyACM0" and "ttyUSB0" match, "ttyS0" does not.
    for (const char* mark : {"USB", "ACM", "usb"}) {
        if (name.find(mark) != std::string::npos) return true;
    }
    return false;
}

namespace {

// "ttyS10" after "ttyS2": digit runs compare by value.
bool NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = a[i] >= '0' && a[i] <= '9';
        const bool digitB = b[j] >= '0' && b[j] <= '9';
        if (digitA && digitB) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && a[endA] >= '0' && a[endA] <= '9') ++endA;
            while (endB < b.size() && b[endB] >= '0' && b[endB] <= '9') ++endB;
            const std::string runA = a.substr(i, endA - i);
            const std::string runB = b.substr(j, endB - j);
            // Leading zeros are dropped, and an all-zero run becomes empty, so "0" and "00" are
            // equal. A shorter value is smaller, and values of equal length compare as text, which
            // for digits is numeric order: "2" comes before "10".
            const std::size_t zerosA = runA.find_first_not_of('0');
            const std::size_t zerosB = runB.find_first_not_of('0');
            const std::string valueA = zerosA == std::string::npos ? "" : runA.substr(zerosA);
            const std::string valueB = zerosB == std::string::npos ? "" : runB.substr(zerosB);
            if (valueA.size() != valueB.size()) return valueA.size() < valueB.size();
            if (valueA != valueB) return valueA < valueB;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // When one name runs out, the one with less left is smaller: "ttyS" comes before "ttyS0".
    // Equal remainders give false.
    return a.size() - i < b.size() - j;
}

}  // namespace

std::vector<std::string> OrderSerialDevices(std::vector<std::string> names) {
    // unique removes only adjacent duplicates, so the plain sort must come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // The stable sort keeps plain-text order among names that NaturalLess treats as equal, such as
    // "ttyS01" before "ttyS1".
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const bool adapterA = IsAdapterName(a);
        const bool adapterB = IsAdapterName(b);
        if (adapterA != adapterB) return adapterA;
        return NaturalLess(a, b);
    });
    return names;
}

std::string PortDisplayText(int listIndex, const std::string& deviceName) {
    // List index 2 with "ttyUSB0" gives "COM3 (ttyUSB0)"; an empty device name gives "COM3".
    std::string text = "COM" + std::to_string(listIndex + 1);
    if (!deviceName.empty()) text += " (" + deviceName + ")";
    return text;
}

}  // namespace kvr
