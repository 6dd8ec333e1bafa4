#pragma once
// The places of the user guide a window may open it at, each an anchor of the
// guide's page, so a command or an editor asks for its topic by name.

namespace kvr {

enum class GuideSection {
    Contents,
    GettingStarted,
    Programming,  // the programming window: Read, Program, the safety steps
    Backups,
    Importing,
    Printing,
    CommandLine,
    SerialLinux,
    SerialWindows,
    SystemEditor,
    ChannelEditor,
    UserEditor,
    PasswordPrompt,
};

constexpr GuideSection kAllGuideSections[] = {
    GuideSection::Contents,       GuideSection::GettingStarted, GuideSection::Programming,
    GuideSection::Backups,        GuideSection::Importing,      GuideSection::Printing,
    GuideSection::CommandLine,    GuideSection::SerialLinux,    GuideSection::SerialWindows,
    GuideSection::SystemEditor,   GuideSection::ChannelEditor,  GuideSection::UserEditor,
    GuideSection::PasswordPrompt,
};

// The anchor of `section` in the guide's page.
constexpr const char* GuideAnchor(GuideSection section) {
    switch (section) {
        case GuideSection::Contents:
            return "contents";
        case GuideSection::GettingStarted:
            return "getting-started";
        case GuideSection::Programming:
            return "programming";
        case GuideSection::Backups:
            return "backups";
        case GuideSection::Importing:
            return "importing";
        case GuideSection::Printing:
            return "printing";
        case GuideSection::CommandLine:
            return "command-line";
        case GuideSection::SerialLinux:
            return "serial-linux";
        case GuideSection::SerialWindows:
            return "serial-windows";
        case GuideSection::SystemEditor:
            return "system-editor";
        case GuideSection::ChannelEditor:
            return "channel-editor";
        case GuideSection::UserEditor:
            return "user-editor";
        case GuideSection::PasswordPrompt:
            return "password-prompt";
    }
    return "contents";
}

}  // namespace kvr
