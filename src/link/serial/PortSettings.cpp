#include "link/serial/PortSettings.h"

#include <cctype>
#include <fstream>
#include <string>
#include <system_error>

namespace kvr {

namespace {

// The leading decimal number of `text`: white space skipped, an optional sign,
// then digits; no digits give 0. Only the low 8 bits matter to the caller.
unsigned LeadingNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    unsigned value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
        value = value * 10u + static_cast<unsigned>(text[at] - '0');
        ++at;
    }
    return negative ? 0u - value : value;
}

}  // namespace

PortSettings::PortSettings(std::filesystem::path folder, std::filesystem::path readFallback)
    : folder_(std::move(folder)), readFallback_(std::move(readFallback)) {}

std::uint8_t PortSettings::Read() {
    std::string text;
    remembered_ = false;
    if (folder_.empty()) return portIndex_ = kDefaultIndex;
    std::error_code ec;
    // Anything at the user's path, even a folder, is the user's: the fallback
    // is only for a user who has never had a file.
    const bool usersExists = std::filesystem::symlink_status(FilePath(), ec).type() !=
                             std::filesystem::file_type::not_found;
    const std::filesystem::path file =
        usersExists || readFallback_.empty() ? FilePath() : readFallback_ / kFileName;
    std::ifstream in(file, std::ios::binary);
    for (char c = 0; in && text.size() < 2 && in.get(c) && c != '\n';) text.push_back(c);
    remembered_ = !text.empty();
    portIndex_ =
        text.empty() ? kDefaultIndex : static_cast<std::uint8_t>(LeadingNumber(text) & 0xFFu);
    return portIndex_;
}

void PortSettings::Write() const {
    // Two spaces first, then the number over them: a one-digit index keeps a
    // space behind it, as the file has always looked.
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << "  ";
    out.seekp(0);
    out << static_cast<unsigned>(portIndex_);
}

}  // namespace kvr
