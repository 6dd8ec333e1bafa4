#pragma once
// A workspace controller wired to the fake window, views, editor boxes and
// programming windows, with a real temporary folder and configurations built in
// code.

#include <string>

#include "FakeMainWindowUi.h"
#include "FakeWorkspaceViews.h"
#include "StubProgrammingWindows.h"
#include "TempDir.h"
#include "app/MainWindowController.h"
#include "image/ImageCodec.h"
#include "model/ValueTables.h"

namespace kvrtest {

// A user in use: CTCSS receive and transmit, some airtime.
inline kvr::RepeaterUser CtcssUser(int slot, const std::string& id) {
    using kvr::UserField;
    kvr::RepeaterUser user;
    user.Reset(slot);
    user.SetField(UserField::UserId, id);
    user.SetField(UserField::Active, "YES");
    user.SetField(UserField::RxType, "CTCSS");
    user.SetField(UserField::RxCode, "100.0");
    user.SetField(UserField::RxInvert, "N/A");
    user.SetField(UserField::TxType, "CTCSS");
    user.SetField(UserField::TxCode, "100.0");
    user.SetField(UserField::TxInvert, "N/A");
    user.SetField(UserField::Courtesy, "500 Hz");
    user.SetField(UserField::TxHoldTime, "250");
    user.SetField(UserField::ToneInTail, "NO");
    user.SetField(UserField::AirMinutes, "12");
    user.SetField(UserField::AirSeconds, "5");
    return user;
}

inline kvr::RepeaterUser DcsUser(int slot, const std::string& id, const std::string& code) {
    using kvr::UserField;
    kvr::RepeaterUser user = CtcssUser(slot, id);
    user.SetField(UserField::RxType, "DCS");
    user.SetField(UserField::RxCode, code);
    user.SetField(UserField::RxInvert, "NO");
    return user;
}

// A channel in use on the UHF 400-470 band, without users.
inline kvr::RepeaterChannel ChannelInUse(int number, const std::string& name) {
    using kvr::ChannelField;
    kvr::RepeaterChannel channel;
    channel.Reset(number);
    channel.SetField(ChannelField::Name, name);
    channel.SetField(ChannelField::RxFreq, "446.000000");
    channel.SetField(ChannelField::TxFreq, "441.000000");
    channel.SetField(ChannelField::Spacing, "12.5 kHz");
    channel.SetField(ChannelField::TxPower, "50");
    channel.SetField(ChannelField::BroadcastId, "N0CALL");
    channel.SetField(ChannelField::MorseRate, "20");
    channel.SetField(ChannelField::BroadcastInterval, "10");
    channel.SetField(ChannelField::RemoteCode, "1234");
    channel.SetField(ChannelField::TxTimeout, "180");
    channel.SetField(ChannelField::CsqRepeat, "NO");
    channel.SetField(ChannelField::FanMode, "TX ONLY");
    channel.SetField(ChannelField::CosMode, "VALID");
    channel.SetField(ChannelField::BroadcastMode, "BC_ACTIVE");
    channel.SetField(ChannelField::CourtesyDelay, "500");
    channel.SetField(ChannelField::PreEmphasis, "ON");
    channel.SetField(ChannelField::DcsDecode, "NO");
    channel.SetField(ChannelField::CtcssDecode, "NO");
    channel.SetField(ChannelField::RxUserDcs, "NO");
    channel.SetField(ChannelField::TxUserDcs, "NO");
    return channel;
}

// KVR-A1, no password: channel 0 "LOCAL" with CTCSS users in slots 0 and 1,
// channel 2 "LINK" without users.
inline kvr::RepeaterSystem SampleSystem() {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-A1");
    kvr::RepeaterChannel local = ChannelInUse(0, "LOCAL");
    local.SetUser(0, CtcssUser(0, "SYSOP"));
    local.SetUser(1, CtcssUser(1, "ALICE"));
    local.SetField(kvr::ChannelField::CtcssDecode, "YES");
    system.SetChannel(0, local);
    system.SetChannel(2, ChannelInUse(2, "LINK"));
    return system;
}

// A channel's name without the padding a decoded image gives it.
inline std::string NameOf(const kvr::RepeaterSystem& system, int channel) {
    std::string name = system.Channel(channel).Field(kvr::ChannelField::Name);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

inline kvr::RepeaterImage ImageOf(const kvr::RepeaterSystem& system) {
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    return image;
}

inline std::string BytesOf(const kvr::RepeaterImage& image) {
    return std::string(image.begin(), image.end());
}

// Chooses `model` in the system editor, types `password` twice and presses OK.
inline std::function<void(kvr::SystemEditor&)> ChooseSystem(const std::string& model,
                                                            const std::string& password = "") {
    return [model, password](kvr::SystemEditor& editor) {
        for (int b = 0; b < kvr::SystemEditor::kModelButtonCount; ++b) {
            const auto button = static_cast<kvr::SystemControl>(b);
            if (kvr::SystemEditor::ModelOfButton(button) == model) editor.Click(button);
        }
        editor.SetText(kvr::SystemControl::PasswordEdit, password);
        editor.SetText(kvr::SystemControl::RetypePasswordEdit, password);
        editor.OKButtonClick();
    };
}

inline std::function<void(kvr::PasswordPrompt&)> TypePassword(const std::string& password) {
    return [password](kvr::PasswordPrompt& prompt) {
        prompt.SetText(kvr::PasswordControl::PasswordEdit, password);
        prompt.OKButtonClick();
    };
}

class ControllerRig {
  public:
    ControllerRig()
        : windows(folder.Path()), controller(ui, views.Bind(), editorOperator, windows) {}

    // Loads `system` as if read from a file (no password prompt expected).
    void Load(const kvr::RepeaterSystem& system) {
        ASSERT_TRUE(controller.Documents().LoadImage(ImageOf(system)));
    }
    // Writes `system` as a .rpt file in the temporary folder.
    std::string WriteRpt(const std::string& name, const kvr::RepeaterSystem& system) {
        const std::string path = (folder / name).string();
        WriteWholeFile(path, BytesOf(ImageOf(system)));
        return path;
    }
    // Selects a tree node as the operator would.
    void SelectChannelNode(int channel) {
        controller.MainTreeViewChange(FakeTreeView::Handle(views.tree.ChannelNode(channel)));
    }
    void SelectSlotNode(int channel, int slot) {
        controller.MainTreeViewChange(FakeTreeView::Handle(views.tree.SlotNode(channel, slot)));
    }
    const kvr::MainWindowState& State() const { return controller.State(); }
    kvr::MainWindowState& MutableState() { return controller.GetWorkspace().State(); }

    TempDir folder;
    FakeViews views;
    FakeMainWindowUi ui;
    FakeEditorOperator editorOperator;
    StubProgrammingWindowFactory windows;
    kvr::MainWindowController controller;
};

}  // namespace kvrtest
