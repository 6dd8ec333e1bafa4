#pragma once
// The user's own names in a text meant for a problem report: the home folder,
// the login name, the site of a transfer. Each is replaced by a placeholder
// wherever it stands as a whole ("/home/alice/x" gives "~/x", "by alice"
// gives "by <user>"; "alicesprings" stays), the longest first.

#include <string>
#include <utility>
#include <vector>

namespace kvr {

class PrivateTexts {
  public:
    // A folder and what stands for it: every path under it is replaced too.
    void AddFolder(const std::string& folder, const std::string& placeholder);
    void AddName(const std::string& name, const std::string& placeholder);

    std::string Hide(std::string text) const { return Replaced(std::move(text), true); }
    // Only the folders: for texts where a name may also be a word of the
    // program's own ("dev", "root").
    std::string HideFolders(std::string text) const { return Replaced(std::move(text), false); }

  private:
    struct Replacement {
        std::string text;
        std::string placeholder;
        bool folder;
    };
    std::string Replaced(std::string text, bool names) const;

    std::vector<Replacement> replacements_;
};

// The home folder as "~" ("%USERPROFILE%" on Windows), the login name as
// "<user>" and `site`, unless empty, as "<site>".
PrivateTexts UsersOwnTexts(const std::string& site = {});

}  // namespace kvr
