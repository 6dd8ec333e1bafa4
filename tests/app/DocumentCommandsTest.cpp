/*
 * Drives the controller's document commands (New, Open, Save, Save As, Exit and the
 * unsaved-changes prompt) through ControllerRig's fake window, stub dialogs and a real temporary
 * folder. Each test first queues the operator's replies in the fake UI: answers for message boxes,
 * openChoices and saveChoices for the file choosers, and scripts for the system editor and
 * password prompt. It then calls Run, OpenFile or MayClose and reads back the controller state,
 * captions, messages, choosers, errors and the files on disk. A missing script stands for a
 * cancelled dialog, and a queued nullopt stands for a cancelled chooser. Tests that loop over
 * cases build a fresh ControllerRig for each case so that no queued reply or state carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ControllerRig.h"

namespace {

using kvr::Answer;
using kvr::Command;
using kvrtest::ControllerRig;

// The exact text of the unsaved-changes question; the prompt test recognises that it was asked
// only when the first recorded message equals this string.
constexpr const char* kUnsaved =
    "You have unsaved changes that will be lost.\r\nDo you want to save your work?";

class DocumentTest : public ::testing::Test, public ControllerRig {};

// No answer is queued for this New, so the test depends on New reaching the system editor without
// an unsaved-changes question. The script picks KVR-A2 with an empty password, and the checks show
// that the old file name is dropped along with the loaded channels.
TEST_F(DocumentTest, NewWithOkStartsAResetConfigurationOfTheChosenModel) {
    Load(kvrtest::SampleSystem());
    MutableState().FileName = "old.rpt";
    ui.onSystemEditor = kvrtest::ChooseSystem("KVR-A2");
    controller.Run(kvr::Command::New);

    EXPECT_EQ(ui.dialogs.back().caption, "New System");
    EXPECT_EQ(State().CurrentSystem.Model(), "KVR-A2");
    EXPECT_EQ(State().CurrentSystem.Password(), "");
    EXPECT_TRUE(State().CurrentSystem.HasNoChannels());
    EXPECT_EQ(State().FileName, "");
    EXPECT_FALSE(State().DataChanged);
    EXPECT_EQ(views.tree.Root()->text, "KVR-A2");
    // The tree count is compared as a fixed number for a fresh KVR-A2 system, so a change to how
    // the tree lays out an empty configuration shows up here.
    EXPECT_EQ(views.tree.NodeCount(), 17u);
    EXPECT_TRUE(ui.Enabled(Command::Save));
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - Untitled");
}

// Cancelling New changes nothing: a caption saying "Untitled" over a document
// still tied to its file would let Save write that file without a word.
TEST_F(DocumentTest, NewCancelledChangesNothingTheCaptionIncluded) {
    const std::string path = WriteRpt("site.rpt", kvrtest::SampleSystem());
    ui.openChoices.push_back(path);
    controller.Run(kvr::Command::Open);
    const kvr::RepeaterSystem before = State().CurrentSystem;
    // Checked before New so that the final caption check proves the caption was left alone, not
    // reset and then rebuilt.
    ASSERT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - site.rpt");
    controller.Run(kvr::Command::New);  // no script: the editor is cancelled

    // System, file name and caption must all stay as they were, because Save would otherwise write
    // under the wrong name.
    EXPECT_EQ(State().CurrentSystem, before);
    EXPECT_EQ(State().FileName, path);
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - site.rpt");
}

// An empty program has no document to keep: its caption becomes "Untitled",
// whatever the editor's answer.
TEST_F(DocumentTest, NewCancelledInAnEmptyProgramNamesItUntitled) {
    controller.Run(kvr::Command::New);  // cancelled
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - Untitled");
    // With no document there is nothing to save, so a cancelled New must not enable Save even
    // though the caption changes.
    EXPECT_FALSE(ui.Enabled(Command::Save));
}

// SampleSystem is written to disk and opened through the chooser. User 0/1 is then read back to
// show that Open sets the airtime fields to "0", and that a freshly opened document counts as
// unchanged.
TEST_F(DocumentTest, OpenLoadsTheFileZeroesAirtimeAndNamesItInTheTitle) {
    const std::string path = WriteRpt("club.rpt", kvrtest::SampleSystem());
    ui.openChoices.push_back(path);
    controller.Run(kvr::Command::Open);

    // The chooser's filter and default extension are checked on the first recorded chooser, which
    // is the only one Open shows here.
    EXPECT_EQ(ui.choosers[0].chooser.filter, "Repeater File (*.rpt)|*.rpt");
    EXPECT_EQ(ui.choosers[0].chooser.defaultExtension, "rpt");
    EXPECT_EQ(State().FileName, path);
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - club.rpt");
    EXPECT_EQ(kvrtest::NameOf(State().CurrentSystem, 0), "LOCAL");
    EXPECT_EQ(State().CurrentSystem.User(0, 1).Field(kvr::UserField::AirMinutes), "0");
    EXPECT_EQ(State().CurrentSystem.User(0, 1).Field(kvr::UserField::AirSeconds), "0");
    EXPECT_FALSE(State().DataChanged);
    EXPECT_TRUE(ui.Enabled(Command::ExportAsCsv));
    EXPECT_TRUE(views.channelList.visible);
}

// The file is a full image followed by four extra bytes. Open must take the image and ignore the
// tail without reporting an error, which the name of channel 2 confirms.
TEST_F(DocumentTest, OpenReadsOnlyTheImageOfALongerFile) {
    const std::string path = (folder / "long.rpt").string();
    kvrtest::WriteWholeFile(path,
                            kvrtest::BytesOf(kvrtest::ImageOf(kvrtest::SampleSystem())) + "tail");
    ui.openChoices.push_back(path);
    controller.Run(kvr::Command::Open);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(kvrtest::NameOf(State().CurrentSystem, 2), "LINK");
}

TEST_F(DocumentTest, OpenOfAnUnreadableFileChangesNothing) {
    struct Case {
        const char* name;
        std::size_t size;  // bytes written; npos: no file at all
    };
    // Three failing files: one byte short of kImageSize, zero bytes, and a path never written
    // (npos skips the write).
    for (const Case c : {Case{"short.rpt", kvr::kImageSize - 1}, Case{"empty.rpt", 0},
                         Case{"missing.rpt", std::string::npos}}) {
        // A fresh rig for each case so that one case's error or caption history cannot leak into
        // the next.
        ControllerRig rig;
        rig.Load(kvrtest::SampleSystem());
        rig.MutableState().FileName = "C:\\kept.rpt";
        // With DataChanged set, Open first asks about unsaved work. The queued No lets it go on to
        // the chooser, so the test proves that a failed read keeps the old document even after its
        // changes were declared expendable.
        rig.MutableState().DataChanged = true;
        const std::string path = (rig.folder / c.name).string();
        if (c.size != std::string::npos) kvrtest::WriteWholeFile(path, std::string(c.size, '\0'));
        rig.ui.answers.push_back(Answer::No);
        rig.ui.openChoices.push_back(path);
        const std::size_t captions = rig.ui.captions.size();
        rig.controller.Run(kvr::Command::Open);

        // Exactly one error, and it names the file. The file name, the changed flag, channel 0 and
        // the caption history must all be as they were before Open.
        ASSERT_EQ(rig.ui.errors.size(), 1u) << c.name;
        EXPECT_NE(rig.ui.errors[0].find(c.name), std::string::npos) << rig.ui.errors[0];
        EXPECT_EQ(rig.State().FileName, "C:\\kept.rpt") << c.name;
        EXPECT_TRUE(rig.State().DataChanged);
        EXPECT_EQ(kvrtest::NameOf(rig.State().CurrentSystem, 0), "LOCAL");
        EXPECT_EQ(rig.ui.captions.size(), captions);
    }
}

// The file carries the password "Secret7". The script first types it in the wrong case and then
// correctly.
TEST_F(DocumentTest, ProtectedFileAsksForItsPassword) {
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    system.SetField(kvr::SystemField::Password, "Secret7");
    const std::string path = WriteRpt("locked.rpt", system);

    ui.openChoices.push_back(path);
    ui.onPasswordPrompt = [](kvr::PasswordPrompt& prompt) {
        prompt.SetPassword("secret7");
        prompt.CheckPassword();  // wrong case: refused, the prompt stays
        prompt.SetPassword("Secret7");
        prompt.CheckPassword();
    };
    controller.Run(kvr::Command::Open);
    // Only one password dialog appears despite two attempts, so the refused attempt keeps the same
    // prompt open. The single warning goes through the editor operator, not the main window's
    // messages.
    EXPECT_EQ(ui.DialogCount("password"), 1);
    EXPECT_EQ(editorOperator.warnings.size(), 1u);
    EXPECT_EQ(State().CurrentSystem.Password(), "Secret7");
    EXPECT_EQ(views.tree.Root()->text, "KVR-A1");
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - locked.rpt");
}

// The password prompt is cancelled after the file was chosen. The workspace must then be empty
// rather than show the locked file, and its caption ends with nothing after the separator.
TEST_F(DocumentTest, CancelledPasswordLeavesAnEmptyWorkspace) {
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    system.SetField(kvr::SystemField::Password, "abc");
    ui.openChoices.push_back(WriteRpt("locked.rpt", system));
    controller.Run(kvr::Command::Open);  // no script: the prompt is cancelled

    EXPECT_EQ(views.tree.NodeCount(), 0u);
    EXPECT_TRUE(views.channelList.columns.empty());
    EXPECT_FALSE(ui.Enabled(Command::Save));
    EXPECT_EQ(State().FileName, "");
    EXPECT_FALSE(State().DataChanged);
    EXPECT_EQ(State().CurrentSystem.Password(), "");
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - ");
}

// Save on a loaded document without a file name goes through Save As. The single chooser must
// confirm overwrites, and the file must hold exactly the encoded image of the current system.
TEST_F(DocumentTest, SaveAsWritesTheImageAndNamesTheFile) {
    Load(kvrtest::SampleSystem());
    MutableState().DataChanged = true;
    const std::string path = (folder / "new.rpt").string();
    ui.saveChoices.push_back(path);
    controller.Run(kvr::Command::Save);  // no file name yet: Save As

    ASSERT_EQ(ui.choosers.size(), 1u);
    EXPECT_TRUE(ui.choosers[0].chooser.confirmOverwrite);
    EXPECT_EQ(kvrtest::ReadWholeFile(path),
              kvrtest::BytesOf(kvrtest::ImageOf(State().CurrentSystem)));
    EXPECT_FALSE(State().DataChanged);
    EXPECT_EQ(State().FileName, path);
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - new.rpt");
    EXPECT_EQ(ui.messages.back().text, "File saved as " + path);
    EXPECT_EQ(ui.messages.back().kind, kvr::MessageKind::Information);
    EXPECT_EQ(ui.beeps, 0);
    // The busy indicator is switched on and then off exactly once around the write.
    EXPECT_EQ(ui.busyChanges, (std::vector<bool>{true, false}));
}

TEST_F(DocumentTest, SaveButtonWithoutAFileNameAsksOnceForOne) {
    Load(kvrtest::SampleSystem());
    // A nullopt save choice cancels the chooser. The test expects a single chooser, no second
    // attempt, and no message at all.
    ui.saveChoices.push_back(std::nullopt);
    controller.Run(kvr::Command::Save);
    EXPECT_EQ(ui.choosers.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DocumentTest, SaveOverwritesTheOpenFile) {
    const std::string path = WriteRpt("club.rpt", kvrtest::SampleSystem());
    ui.openChoices.push_back(path);
    controller.Run(kvr::Command::Open);
    // The model is changed after Open, so the file is compared with the edited system rather than
    // the one first written.
    MutableState().CurrentSystem.SetField(kvr::SystemField::Model, "KVR-A2");
    MutableState().DataChanged = true;
    controller.Run(kvr::Command::Save);

    // The one recorded chooser is Open's own, so Save of a document with a file name shows none.
    EXPECT_EQ(ui.choosers.size(), 1u) << "no chooser for a document with a file";
    EXPECT_EQ(kvrtest::ReadWholeFile(path),
              kvrtest::BytesOf(kvrtest::ImageOf(State().CurrentSystem)));
    EXPECT_FALSE(State().DataChanged);
}

// After a successful Open, channel 0 gets a frequency that cannot be encoded. Save must then
// report one error and leave the file byte-for-byte as before.
TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndTheDocumentState) {
    const std::string path = WriteRpt("club.rpt", kvrtest::SampleSystem());
    ui.openChoices.push_back(path);
    controller.Run(kvr::Command::Open);
    const std::string before = kvrtest::ReadWholeFile(path);
    MutableState().DataChanged = true;
    const std::size_t captions = ui.captions.size();
    const std::size_t messages = ui.messages.size();

    // A frequency that is not a number cannot be encoded: nothing is written.
    kvr::RepeaterChannel broken = State().CurrentSystem.Channel(0);
    broken.SetField(kvr::ChannelField::RxFreq, "abc");
    MutableState().CurrentSystem.SetChannel(0, broken);
    controller.Run(kvr::Command::Save);

    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(kvrtest::ReadWholeFile(path), before);
    EXPECT_TRUE(State().DataChanged);
    // Neither the caption nor the messages change, and the busy indicator is still switched back
    // off after the failure.
    EXPECT_EQ(ui.captions.size(), captions);
    EXPECT_EQ(ui.messages.size(), messages) << "no \"File saved as\"";
    EXPECT_EQ(ui.busyChanges, (std::vector<bool>{true, false}));
}

// Save As into a folder that does not exist: the error names the file, no file appears, and the
// old file name and changed flag survive.
TEST_F(DocumentTest, SaveAsIntoAMissingFolderReportsAndKeepsTheFileName) {
    Load(kvrtest::SampleSystem());
    MutableState().FileName = "C:\\before.rpt";
    MutableState().DataChanged = true;
    const std::string path = (folder / "no-such-folder" / "x.rpt").string();
    ui.saveChoices.push_back(path);
    controller.Run(kvr::Command::SaveAs);

    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("x.rpt"), std::string::npos) << ui.errors[0];
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(State().FileName, "C:\\before.rpt");
    EXPECT_TRUE(State().DataChanged);
    EXPECT_EQ(ui.busyChanges, (std::vector<bool>{true, false}));
}

// The unsaved-changes prompt as New, Open and closing meet it.
TEST_F(DocumentTest, UnsavedChangesPromptDecidesWhetherTheCommandGoesOn) {
    struct Case {
        const char* name;
        bool changed;
        Answer answer;  // when asked
        // saveAs holds the Save As choice after Yes. nullopt cancels the chooser, "" maps to a
        // path inside the missing folder "gone", and any other text is a file name in the
        // temporary folder.
        std::optional<std::string>
            saveAs;  // the Save As choice after Yes ("" = a folder that fails)
        bool asked;
        bool goesOn;
        bool saved;
    };
    const Case cases[] = {
        {"unchanged", false, Answer::Yes, std::nullopt, false, true, false},
        {"no", true, Answer::No, std::nullopt, true, true, false},
        {"cancel", true, Answer::Cancel, std::nullopt, true, false, false},
        {"yes, saved", true, Answer::Yes, std::string("saved.rpt"), true, true, true},
        {"yes, save as cancelled", true, Answer::Yes, std::nullopt, true, false, false},
        {"yes, save failed", true, Answer::Yes, std::string(""), true, false, false},
    };
    for (const Case& c : cases) {
        ControllerRig rig;
        rig.Load(kvrtest::SampleSystem());
        rig.MutableState().DataChanged = c.changed;
        // An answer is queued only when the document is changed. In the unchanged case the prompt
        // must not appear at all.
        if (c.changed) rig.ui.answers.push_back(c.answer);
        if (c.changed && c.answer == Answer::Yes) {
            // This converts the case's saveAs into the chooser reply, following the mapping
            // described on the field.
            const auto target =
                !c.saveAs ? std::optional<std::string>()
                : c.saveAs->empty()
                    ? std::optional<std::string>((rig.folder / "gone" / "x.rpt").string())
                    : std::optional<std::string>((rig.folder / *c.saveAs).string());
            rig.ui.saveChoices.push_back(target);
        }
        // MayClose goes through the same unsaved-changes prompt as New and Open, so its result
        // stands for whether the command goes on.
        const bool mayClose = rig.controller.MayClose();

        EXPECT_EQ(mayClose, c.goesOn) << c.name;
        const bool asked = !rig.ui.messages.empty() && rig.ui.messages[0].text == kUnsaved;
        EXPECT_EQ(asked, c.asked) << c.name;
        if (asked) {
            // When asked, the question must be a warning with Yes, No and Cancel buttons, preceded
            // by exactly one beep.
            EXPECT_EQ(rig.ui.messages[0].kind, kvr::MessageKind::Warning);
            EXPECT_EQ(rig.ui.messages[0].buttons, kvr::MessageButtons::YesNoCancel);
            EXPECT_EQ(rig.ui.messages[0].beepsBefore, 1) << "a beep before the question";
        }
        // saved.rpt exists only in the "yes, saved" case, and DataChanged is cleared only in that
        // case. A cancelled or failed save after Yes leaves the document marked changed.
        EXPECT_EQ(std::filesystem::exists(rig.folder / "saved.rpt"), c.saved) << c.name;
        EXPECT_EQ(rig.State().DataChanged, c.changed && !c.saved) << c.name;
    }
}

// Two Yes answers, each followed by a cancelled Save As. Neither New nor Open may go on: no system
// dialog, no Open chooser, and the loaded channels stay.
TEST_F(DocumentTest, CancelledSaveAfterYesStopsNewAndOpen) {
    Load(kvrtest::SampleSystem());
    MutableState().DataChanged = true;
    ui.answers = {Answer::Yes, Answer::Yes};
    ui.saveChoices = {std::nullopt, std::nullopt};
    controller.Run(kvr::Command::New);
    controller.Run(kvr::Command::Open);
    EXPECT_EQ(ui.DialogCount("system"), 0);
    EXPECT_EQ(ui.choosers.size(), 2u) << "only the two Save As choosers, no Open chooser";
    EXPECT_EQ(kvrtest::NameOf(State().CurrentSystem, 0), "LOCAL");
    EXPECT_TRUE(State().DataChanged);
}

// No discards the old changes. The opened file then counts as unchanged, so MayClose passes with
// no further answer queued.
TEST_F(DocumentTest, OpenAfterNoLeavesTheOpenedFileUnchanged) {
    Load(kvrtest::SampleSystem());
    MutableState().DataChanged = true;
    ui.answers.push_back(Answer::No);
    ui.openChoices.push_back(WriteRpt("other.rpt", kvrtest::SampleSystem()));
    controller.Run(kvr::Command::Open);
    // The discarded changes went with the old document; the new one is as its file.
    EXPECT_FALSE(State().DataChanged);
    EXPECT_TRUE(controller.MayClose());
}

// OpenFile takes a path directly. It still asks about unsaved work but never shows a chooser.
TEST_F(DocumentTest, OpeningAGivenFileAsksAboutUnsavedWorkButNotForAFile) {
    Load(kvrtest::SampleSystem());
    MutableState().DataChanged = true;
    const std::string path = WriteRpt("given.rpt", kvrtest::SampleSystem());

    ui.answers.push_back(Answer::Cancel);
    // Cancel at the prompt leaves the file name empty, as Load left it.
    controller.OpenFile(path);
    EXPECT_EQ(State().FileName, "") << "Cancel at the prompt opens nothing";

    ui.answers.push_back(Answer::No);
    // After No, the file opens under its own name and caption, with airtime set to "0" just as
    // Open does.
    controller.OpenFile(path);
    EXPECT_TRUE(ui.choosers.empty());
    EXPECT_EQ(State().FileName, path);
    EXPECT_EQ(ui.Caption(), "KVR Repeater Rodedudeve - given.rpt");
    EXPECT_EQ(State().CurrentSystem.User(0, 1).Field(kvr::UserField::AirMinutes), "0");
}

// Exit only asks the window to close, and right after start-up MayClose passes without any
// message.
TEST_F(DocumentTest, ExitAsksTheWindowToClose) {
    controller.Run(kvr::Command::Exit);
    EXPECT_EQ(ui.closeRequests, 1);
    EXPECT_TRUE(controller.MayClose()) << "nothing unsaved right after start-up";
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
