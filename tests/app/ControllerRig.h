#pragma once
// A workspace controller wired to the fake window, views, editor boxes and
// programming windows, with a real temporary folder and configurations built in
// code.

#include <string>

#include "FakeMainWindowUi.h"
#include "FakeWorkspaceViews.h"
#include "SampleRecords.h"
#include "StubProgrammingWindows.h"
#include "TempDir.h"
#include "app/MainWindowController.h"
#include "image/ImageCodec.h"
#include "model/ValueTables.h"

namespace kvrtest {

// KVR-A1, no password: channel 0 "LOCAL" with CTCSS users in slots 0 and 1,
// channel 2 "LINK" without users.
inline kvr::RepeaterSystem SampleSystem() {
    kvr::RepeaterSystem system = SystemOf("KVR-A1");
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
        editor.SetModel(model);
        editor.SetPassword(password);
        editor.SetRetypedPassword(password);
        editor.Finish();
    };
}

inline std::function<void(kvr::PasswordPrompt&)> TypePassword(const std::string& password) {
    return [password](kvr::PasswordPrompt& prompt) {
        prompt.SetPassword(password);
        prompt.CheckPassword();
    };
}

class ControllerRig {
  public:
    ControllerRig()
        : windows(folder.Path()), controller(ui.Bind(), views.Bind(), editorOperator, windows) {}

    // Loads `system` as if read from a file (no password prompt expected).
    void Load(const kvr::RepeaterSystem& system) {
        ASSERT_TRUE(kvr::SharedCommands(controller.Context()).documents.LoadImage(ImageOf(system)));
    }
    // Writes `system` as a .rpt file in the temporary folder.
    std::string WriteRpt(const std::string& name, const kvr::RepeaterSystem& system) {
        const std::string path = (folder / name).string();
        WriteWholeFile(path, BytesOf(ImageOf(system)));
        return path;
    }
    // Shows the user list of `channel` with `row` selected, as a click on the row does.
    void PickUserRow(int channel, int row) {
        SelectChannelNode(channel);
        views.userList.selectedRow = row;
        controller.UserSelectionChanged(row);
    }
    // Selects a tree node as the operator would.
    void SelectChannelNode(int channel) {
        controller.TreeSelectionChanged(kvr::NodeAddress::Channel(channel));
    }
    void SelectSlotNode(int channel, int slot) {
        controller.TreeSelectionChanged(kvr::NodeAddress::User(channel, slot));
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
