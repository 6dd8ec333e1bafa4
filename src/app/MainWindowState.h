#pragma once
// The state the workspace window keeps for the one configuration being edited,
// and the rules for its caption.

#include <string>

#include "model/RepeaterSystem.h"

namespace kvr {

struct MainWindowState {
    RepeaterSystem CurrentSystem;
    int SelectedChannel = -1;  // 0..15, -1 none
    int SelectedUser = -1;     // 0..23 of SelectedChannel, -1 none
    bool DataChanged = false;
    std::string FileName;  // full path as the file chooser gave it; empty: none
    // The site the document was read from or last programmed to; empty: none.
    std::string Site;

    MainWindowState() { CurrentSystem.Reset(); }

    bool HasChannel() const { return SelectedChannel >= 0 && SelectedChannel < kChannels; }
    bool HasUser() const { return HasChannel() && SelectedUser >= 0 && SelectedUser < kSlots; }

    static constexpr int kChannels = RepeaterChannel::kChannelCount;
    static constexpr int kSlots = RepeaterUser::kSlotCount;
};

namespace Titles {
constexpr const char* TitleBase = "KVR Repeater Rodedudeve";
// The window's caption from start-up until the first document command.
constexpr const char* StartupCaption = "KVR Repeater Rodedudeve Ver 3.1";
// The application's own title (task bar); it never changes.
constexpr const char* ApplicationTitle = "KVR Repeater Rodedudeve Ver 3.2";
}  // namespace Titles

// The part of `path` after its last folder separator: "\" everywhere, and "/"
// as well where the platform uses it.
std::string FileNamePart(const std::string& path);

// TitleBase + " - " + the file's name.
std::string TitleForFile(const std::string& fileName);
// TitleBase + " - Untitled".
std::string UntitledTitle();

}  // namespace kvr
