// A .rpt file opened the way the main window opens one: the bytes become a file
// on disk, which the controller's Open reads, unlocks with its password, decodes
// and shows in the tree and the lists; then every node is selected. Nothing may
// crash, and the views must hold what an opened file always gives them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "FakeWorkspaceViews.h"
#include "app/MainWindowController.h"
#include "editors/PasswordPrompt.h"

namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "open path: %s\n", what);
    std::abort();
}

// The operator: tries an empty password, then types the one the file holds (the
// prompt's key filter may refuse some of its characters); answers No to the
// unsaved-changes question. With `cancelPrompt` the prompt is cancelled.
class Operator : public kvr::WindowFrame,
                 public kvr::MessageUi,
                 public kvr::FileChooserUi,
                 public kvr::DialogUi,
                 public kvr::ClipboardUi,
                 public kvr::PrintUi,
                 public kvr::RecentFilesStore {
  public:
    kvr::MainWindowUi Bind() { return {*this, *this, *this, *this, *this, *this, *this}; }

    void SetCaption(const std::string& /*caption*/) override {}
    void ShowDocumentStatus(const kvr::DocumentStatus& /*status*/) override {}
    void ShowRecentFiles(const std::vector<std::string>& /*paths*/) override {}
    std::vector<std::string> KeptRecentFiles() const override { return {}; }
    void KeepRecentFiles(const std::vector<std::string>& /*paths*/) override {}
    void SetCommandEnabled(kvr::Command /*command*/, bool /*enabled*/) override {}
    void SetCommandText(kvr::Command /*command*/, const std::string& /*text*/) override {}
    kvr::Answer ShowMessage(kvr::MessageKind /*kind*/, const std::string& /*text*/,
                            kvr::MessageButtons buttons) override {
        return buttons == kvr::MessageButtons::Ok ? kvr::Answer::Ok : kvr::Answer::No;
    }
    void Beep() override {}
    void ReportError(const std::string& /*message*/) override { ++errors; }
    std::optional<std::string> ChooseFileToOpen(const kvr::FileChooser& /*chooser*/) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseFileToSave(const kvr::FileChooser& /*chooser*/) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseBackup(
        const std::vector<kvr::BackupEntry>& /*backups*/) override {
        return std::nullopt;
    }
    void SetBusyCursor(bool /*busy*/) override {}
    kvr::DialogResult ShowSystemEditor(kvr::SystemEditor& /*editor*/) override {
        return kvr::DialogResult::Cancel;
    }
    kvr::DialogResult ShowChannelEditor(kvr::ChannelEditor& /*editor*/) override {
        return kvr::DialogResult::Cancel;
    }
    kvr::DialogResult ShowUserEditor(kvr::UserEditor& /*editor*/) override {
        return kvr::DialogResult::Cancel;
    }
    kvr::DialogResult ShowPasswordPrompt(kvr::PasswordPrompt& prompt) override {
        ++prompts;
        if (!cancelPrompt) {
            prompt.SetPassword("");
            prompt.CheckPassword();
            prompt.SetPassword(expectedPassword());
            prompt.CheckPassword();
        }
        if (prompt.Result() == kvr::ModalResult::OK) return kvr::DialogResult::Ok;
        prompt.Cancel();
        return kvr::DialogResult::Cancel;
    }
    kvr::DialogResult ShowProgrammingWindow(kvr::ProgrammingWindow& /*window*/) override {
        return kvr::DialogResult::Cancel;
    }
    kvr::DialogResult ShowAboutBox(const kvr::AboutBox& /*box*/) override {
        return kvr::DialogResult::Ok;
    }
    kvr::MenuOrigin ContextMenuOrigin() const override { return kvr::MenuOrigin::Other; }
    void ShowContextMenu(int /*x*/, int /*y*/, kvr::MenuOrigin /*origin*/) override {}
    void SetPopupItemEnabled(kvr::PopupItem /*item*/, bool /*enabled*/) override {}
    void PutOnClipboard(const std::string& /*exact*/, const std::string& /*text*/) override {}
    std::optional<std::string> ClipboardExactForm() const override { return std::nullopt; }
    std::string ClipboardText() const override { return ""; }
    void ShowImportProblems(const std::vector<kvr::ImportProblem>& /*problems*/) override {}
    void ShowComparison(const kvr::ComparisonReport& /*report*/) override {}
    void ShowHistory(kvr::HistoryCommands& /*commands*/) override {}
    void ShowUserGuide(kvr::GuideSection /*section*/) override {}
    void ShowDiagnostics() override {}
    kvr::PrintOutcome PrintListing(const kvr::RepeaterSystem& /*system*/,
                                   const std::string& /*fileName*/,
                                   kvr::PrintMode /*mode*/) override {
        return kvr::PrintOutcome::Cancelled;
    }
    void WriteListingPdf(const kvr::RepeaterSystem& /*system*/, const std::string& /*fileName*/,
                         const std::string& /*path*/) override {}
    void CloseMainWindow() override {}

    // The password decoded from the file, as the operator would know it.
    std::function<std::string()> expectedPassword;
    bool cancelPrompt = false;
    int errors = 0;
    int prompts = 0;
};

class QuietEditorOperator : public kvr::EditorOperator {
  public:
    void Beep() override {}
    void WarningBox(const std::string& /*text*/) override {}
    kvr::WarningAnswer WarningOkCancel(const std::string& /*text*/) override {
        return kvr::WarningAnswer::Cancel;
    }
    void ErrorBox(const std::string& /*text*/) override {}
};

// Open never starts a transfer.
class NoProgrammingWindows : public kvr::ProgrammingWindowFactory {
  public:
    std::unique_ptr<kvr::ProgrammingWindow> CreateProgrammingWindow() override {
        Require(false, "Open asked for a programming window");
        return nullptr;
    }
    std::vector<kvr::BackupEntry> ListBackups() override { return {}; }
    std::filesystem::path HistoryFolder() const override {
        Require(false, "Open asked for the history");
        return {};
    }
};

// One folder for the whole run, removed when the fuzzer ends normally.
class InputFile {
  public:
    InputFile() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kvr-fuzz-open-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "input.rpt").string();
    }
    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& Write(const std::uint8_t* data, std::size_t size) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Require(static_cast<bool>(out.flush()), "the input file cannot be written");
        return path_;
    }

  private:
    std::filesystem::path folder_;
    std::string path_;
};

// Selects every node as the operator would, checking the list each one shows.
void WalkTree(kvr::MainWindowController& controller, const kvrtest::FakeViews& views) {
    controller.TreeSelectionChanged(kvr::NodeAddress::Repeater());
    Require(views.channelList.visible && !views.userList.visible, "the root shows the channels");
    for (int c = 0; c < kvr::MainWindowState::kChannels; ++c) {
        kvrtest::FakeNode* channelNode = views.tree.ChannelNode(c);
        controller.TreeSelectionChanged(channelNode->address);
        const bool inUse = !controller.State().CurrentSystem.Channel(c).IsEmpty();
        Require(views.userList.visible && !views.channelList.visible, "a channel shows its users");
        Require(views.userList.RowCount() == (inUse ? kvr::MainWindowState::kSlots : 0),
                "a channel in use lists every slot, an empty one none");
        Require(controller.State().SelectedChannel == c, "the channel node selects its channel");
        for (std::size_t s = 0; s < channelNode->children.size(); ++s) {
            controller.TreeSelectionChanged(channelNode->children[s]->address);
            Require(controller.State().SelectedUser == static_cast<int>(s),
                    "a slot node selects its slot");
        }
        // The rows of both lists, as clicked.
        controller.ChannelSelectionChanged(c);
        controller.UserSelectionChanged(c);
    }
}

void CheckOpened(const kvr::MainWindowController& controller, const kvrtest::FakeViews& views) {
    const kvrtest::FakeNode* root = views.tree.Root();
    Require(root != nullptr && views.tree.TopNodes().size() == 1, "one root node");
    Require(root->children.size() == static_cast<std::size_t>(kvr::MainWindowState::kChannels),
            "a node for every channel");
    for (int c = 0; c < kvr::MainWindowState::kChannels; ++c) {
        const bool inUse = !controller.State().CurrentSystem.Channel(c).IsEmpty();
        Require(views.tree.ChannelNode(c)->children.size() ==
                    (inUse ? static_cast<std::size_t>(kvr::MainWindowState::kSlots) : 0u),
                "slot nodes under every channel in use, none under an empty one");
    }
    Require(views.channelList.RowCount() == kvr::MainWindowState::kChannels,
            "a row for every channel");
    Require(!views.channelList.columns.empty() && !views.userList.columns.empty(),
            "both lists have their columns");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static InputFile file;
    const std::string& path = file.Write(data, size);

    kvrtest::FakeViews views;
    Operator ui;
    QuietEditorOperator editorOperator;
    NoProgrammingWindows windows;
    kvr::MainWindowController controller(ui.Bind(), views.Bind(), editorOperator, windows);
    ui.expectedPassword = [&controller] { return controller.State().CurrentSystem.Password(); };

    controller.OpenFile(path);
    if (size < kvr::kImageSize) {
        Require(ui.errors == 1, "a short file is reported");
        Require(views.tree.NodeCount() == 0, "a short file shows nothing");
        Require(controller.State().FileName.empty(), "a short file is not taken as the document");
        return 0;
    }
    Require(ui.errors == 0, "a whole image opens without an error");
    if (views.tree.NodeCount() == 0) {
        // Only a password the prompt cannot take leaves the workspace empty.
        Require(ui.prompts == 1, "an empty workspace after Open comes from the password prompt");
        Require(controller.State().FileName.empty(), "a file left locked is not the document");
        return 0;
    }
    Require(controller.State().FileName == path, "the opened file is the document");
    CheckOpened(controller, views);
    WalkTree(controller, views);

    // Opened again, with the password prompt cancelled: a protected file leaves
    // the workspace empty, an open one is shown as before.
    ui.cancelPrompt = true;
    ui.prompts = 0;
    controller.OpenFile(path);
    Require(ui.errors == 0, "the second open reads the file again");
    if (ui.prompts > 0) {
        Require(views.tree.NodeCount() == 0 && views.channelList.RowCount() == 0,
                "a cancelled prompt leaves the workspace empty");
    } else {
        CheckOpened(controller, views);
    }
    return 0;
}
