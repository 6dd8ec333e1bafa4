#include "link/diagnostics/PrivateTexts.h"

#include <algorithm>
#include <cstdlib>

#include "link/history/ComputerUser.h"

namespace kvr {

namespace {

// Letters, digits and any byte of a multi-byte UTF-8 character continue a
// name; a space, a separator or a quote end it.
bool ContinuesName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') || c == '_' || c == '-';
}

struct HomeFolder {
    std::string path;
    const char* placeholder;
};

// The user's home folder, as the system names it to programs, and how the
// user would write it.
HomeFolder UsersHomeFolder() {
#ifdef _WIN32
    const char* home = std::getenv("USERPROFILE");
    return {home != nullptr ? home : "", "%USERPROFILE%"};
#else
    const char* home = std::getenv("HOME");
    return {home != nullptr ? home : "", "~"};
#endif
}

}  // namespace

void PrivateTexts::AddFolder(const std::string& folder, const std::string& placeholder) {
    std::string text = folder;
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    // The root folder is everybody's.
    if (text.size() <= 1 || (text.size() == 2 && text[1] == ':')) return;
    replacements_.push_back({text, placeholder, true});
    // Windows takes either separator, and Qt gives "/".
    std::string other = text;
    std::replace(other.begin(), other.end(), '\\', '/');
    if (other != text) replacements_.push_back({other, placeholder, true});
}

void PrivateTexts::AddName(const std::string& name, const std::string& placeholder) {
    if (!name.empty()) replacements_.push_back({name, placeholder, false});
}

std::string PrivateTexts::Replaced(std::string text, bool names) const {
    std::vector<Replacement> longestFirst = replacements_;
    std::stable_sort(
        longestFirst.begin(), longestFirst.end(),
        [](const Replacement& a, const Replacement& b) { return a.text.size() > b.text.size(); });
    for (const Replacement& replacement : longestFirst) {
        if (!replacement.folder && !names) continue;
        const std::string& wanted = replacement.text;
        for (std::size_t at = text.find(wanted); at != std::string::npos;
             at = text.find(wanted, at)) {
            const std::size_t end = at + wanted.size();
            // A folder's path starts anywhere a name does not go on before it.
            const bool whole = (at == 0 || !ContinuesName(text[at - 1]) || replacement.folder) &&
                               (end == text.size() || !ContinuesName(text[end]));
            if (!whole) {
                ++at;
                continue;
            }
            text.replace(at, wanted.size(), replacement.placeholder);
            at += replacement.placeholder.size();
        }
    }
    return text;
}

PrivateTexts UsersOwnTexts(const std::string& site) {
    PrivateTexts texts;
    const HomeFolder home = UsersHomeFolder();
    texts.AddFolder(home.path, home.placeholder);
    texts.AddName(ComputerUserName(), "<user>");
    texts.AddName(site, "<site>");
    return texts;
}

}  // namespace kvr
