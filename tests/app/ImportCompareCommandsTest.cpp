// File > Import CSV, Compare with File and Repeater > Compare with Repeater
// through the controller, with real files in a temporary folder.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AwkwardNames.h"
#include "ConfigurationImages.h"
#include "ControllerRig.h"
#include "EmptyListings.h"
#include "RandomConfiguration.h"
#include "app/CompareCommands.h"
#include "app/ConfigurationImport.h"
#include "app/ImportCommands.h"
#include "app/MessageCatalogue.h"
#include "model/ExportBuilder.h"

namespace {

using kvr::Answer;
using kvr::Command;
using kvrtest::ControllerRig;

// Every test starts with the sample loaded. WriteCsv writes the text into the rig's temporary
// folder and returns the full path.
class ImportCompareTest : public ::testing::Test, public ControllerRig {
  public:
    ImportCompareTest() { Load(kvrtest::SampleSystem()); }

    std::string WriteCsv(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        kvrtest::WriteWholeFile(path, text);
        return path;
    }
};

TEST_F(ImportCompareTest, ImportOfAnExportGivesTheSameImageForRandomConfigurations) {
    // A fixed seed gives the same random channels on every run.
    kvrtest::RandomConfiguration random(913);
    for (const kvr::ModelRow& model : kvr::ModelNames) {
        SCOPED_TRACE(model.storedWord);
        kvr::RepeaterSystem built = kvrtest::SystemOf(model.storedWord);
        built.SetField(kvr::SystemField::Password, "PASS");
        // The step grows with c % 3, so channels 0, 1, 3, 4, 6, 7, 9 and so on are filled and the
        // others are left as built.
        for (int c = 0; c < kvr::RepeaterChannel::kChannelCount; c += 1 + c % 3)
            built.SetChannel(c, random.NextChannel(c, model.storedWord));
        const kvr::RepeaterSystem exported = kvrtest::Reopened(built);
        ControllerRig rig;
        // The password script is set before Load, because the system carries a password.
        rig.ui.onPasswordPrompt = kvrtest::TypePassword("PASS");
        rig.Load(exported);
        const std::string path = (rig.folder / "listing.csv").string();
        kvrtest::WriteWholeFile(path, kvr::BuildExport(exported, true));
        // The document has moved on since the export: every channel renamed.
        for (int c = 0; c < kvr::RepeaterChannel::kChannelCount; ++c) {
            kvr::RepeaterChannel channel = rig.State().CurrentSystem.Channel(c);
            if (channel.IsEmpty()) continue;
            channel.SetField(kvr::ChannelField::Name, "RENAMED");
            rig.MutableState().CurrentSystem.SetChannel(c, channel);
        }
        rig.ui.openChoices.push_back(path);
        rig.controller.Run(kvr::Command::ImportCsv);

        // The streamed detail names the first problem. Google Test builds it only when the
        // assertion fails, which is when the list is not empty.
        ASSERT_TRUE(rig.ui.importProblems.empty())
            << rig.ui.importProblems[0][0].line << ": " << rig.ui.importProblems[0][0].message;
        // Every channel was renamed before the import, so an equal image shows the import replaced
        // the document's data.
        EXPECT_EQ(kvrtest::ImageOf(rig.State().CurrentSystem), kvrtest::ImageOf(exported));
    }
}

TEST_F(ImportCompareTest, ImportIsOneUndoStepAndOffersTheListingsName) {
    // The document's file name decides the chooser's suggested name: club.csv in the same folder.
    MutableState().FileName = (folder / "club.rpt").string();
    kvr::RepeaterSystem edited = State().CurrentSystem;
    edited.SetUser(0, 1, kvrtest::CtcssUser(1, "ZED"));
    // Emptying channel 2 in the listing is what makes the import ask first.
    edited.MutableChannel(2).Reset(2);
    const kvr::RepeaterSystem before = State().CurrentSystem;
    ui.openChoices.push_back(WriteCsv("club.csv", kvr::BuildExport(edited, true)));
    ui.answers = {Answer::Yes};  // the listing empties channel 2
    controller.Run(kvr::Command::ImportCsv);

    ASSERT_EQ(ui.choosers.size(), 1u);
    EXPECT_FALSE(ui.choosers[0].save);
    EXPECT_EQ(ui.choosers[0].chooser.filter, kvr::ImportCommands::kCsvFilter);
    EXPECT_EQ(ui.choosers[0].chooser.initialFileName, (folder / "club.csv").string());
    EXPECT_EQ(State().CurrentSystem.User(0, 1).Field(kvr::UserField::UserId), "ZED");
    EXPECT_TRUE(State().CurrentSystem.Channel(2).IsEmpty());
    EXPECT_EQ(views.tree.ChannelNode(2)->text, "CHAN03") << "an empty channel's own name";
    EXPECT_TRUE(State().DataChanged);
    EXPECT_EQ(ui.commandText.at(Command::Undo), "Undo Import CSV");

    // Undo gives back the exact earlier system and clears the changed flag, since the import was
    // the only change.
    controller.Run(kvr::Command::Undo);
    EXPECT_EQ(State().CurrentSystem, before);
    EXPECT_FALSE(State().DataChanged);

    // The same listing twice: the second import changes nothing and says so.
    controller.Run(kvr::Command::Redo);
    // The document already equals the listing now, so this import adds no undo step. Undo still
    // names the first import, and one Undo reaches the start.
    ui.openChoices.push_back((folder / "club.csv").string());
    controller.Run(kvr::Command::ImportCsv);
    EXPECT_EQ(ui.MessageTexts().back(),
              kvr::MessageText(kvr::Message{kvr::MessageId::ImportChangesNothing}));
    EXPECT_EQ(ui.commandText.at(Command::Undo), "Undo Import CSV");
    controller.Run(kvr::Command::Undo);
    EXPECT_EQ(State().CurrentSystem, before) << "still one step";
}

TEST_F(ImportCompareTest, RefusedLinesAreAllListedAndNothingIsImported) {
    std::string listing = kvr::BuildExport(State().CurrentSystem, true);
    // The channel's value line is the second; its Rx frequency the second column.
    const std::size_t rx = listing.find("446.000000");
    ASSERT_NE(rx, std::string::npos);
    listing.replace(rx, 10, "999.000000");
    const std::size_t alice = listing.find("ALICE");
    ASSERT_NE(alice, std::string::npos);
    // A user ID too long to accept gives a second refusal on a later line; both must be reported
    // in the same list.
    listing.replace(alice, 5, "ALICE-IS-TOO-LONG");
    const kvr::RepeaterSystem before = State().CurrentSystem;
    ui.openChoices.push_back(WriteCsv("bad.csv", listing));
    controller.Run(kvr::Command::ImportCsv);

    ASSERT_EQ(ui.importProblems.size(), 1u);
    const std::vector<kvr::ImportProblem>& problems = ui.importProblems[0];
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].columnTitle, "Rx (Mhz)");
    EXPECT_NE(problems[0].message.find("frequencies must be between 400 and 470 MHz"),
              std::string::npos)
        << problems[0].message;
    EXPECT_GT(problems[1].line, problems[0].line);
    // A refused listing changes nothing and leaves no undo step.
    EXPECT_EQ(State().CurrentSystem, before);
    EXPECT_FALSE(State().DataChanged);
    EXPECT_FALSE(ui.Enabled(Command::Undo));
}

TEST_F(ImportCompareTest, ImportErrorsAndCancelLeaveTheDocument) {
    // Three attempts in turn: a cancelled chooser, a missing file and a folder path. Only the last
    // two report errors, hence the count of two.
    ui.openChoices.push_back(std::nullopt);
    controller.Run(kvr::Command::ImportCsv);
    ui.openChoices.push_back((folder / "missing.csv").string());
    controller.Run(kvr::Command::ImportCsv);
    ui.openChoices.push_back(folder.Path().string());
    controller.Run(kvr::Command::ImportCsv);
    EXPECT_EQ(ui.errors.size(), 2u);
    EXPECT_FALSE(State().DataChanged);

    // No document: the command is off and a late click does nothing.
    ControllerRig empty;
    EXPECT_FALSE(empty.ui.Enabled(Command::ImportCsv));
    empty.controller.Run(kvr::Command::ImportCsv);
    EXPECT_TRUE(empty.ui.choosers.empty());
}

TEST_F(ImportCompareTest, AListingWithoutAChannelIsRefusedWithAWarning) {
    // Each listing gets a fresh rig, so its messages and undo state start empty.
    for (const kvrtest::EmptyListing& c : kvrtest::EmptyListings()) {
        SCOPED_TRACE(c.what);
        ControllerRig rig;
        rig.Load(kvrtest::SampleSystem());
        const kvr::RepeaterSystem before = rig.State().CurrentSystem;
        const std::string path = (rig.folder / "empty.csv").string();
        kvrtest::WriteWholeFile(path, c.listing);
        rig.ui.openChoices.push_back(path);
        rig.controller.Run(kvr::Command::ImportCsv);

        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.messages[0].kind, kvr::MessageKind::Warning);
        EXPECT_EQ(rig.ui.messages[0].text, kvr::kNoChannelText);
        // Exactly one beep sounded before the warning opened.
        EXPECT_EQ(rig.ui.messages[0].beepsBefore, 1);
        EXPECT_TRUE(rig.ui.importProblems.empty());
        EXPECT_EQ(rig.State().CurrentSystem, before);
        EXPECT_FALSE(rig.State().DataChanged);
        EXPECT_FALSE(rig.ui.Enabled(Command::Undo));
    }
}

TEST_F(ImportCompareTest, AnImportThatEmptiesChannelsInUseAsksFirst) {
    // The sample has channels 0 and 2 in use; these listings hold one channel.
    kvr::RepeaterSystem onlyLocal = State().CurrentSystem;
    onlyLocal.MutableChannel(2).Reset(2);
    kvr::RepeaterSystem renamed = onlyLocal;
    renamed.MutableChannel(0).SetField(kvr::ChannelField::Name, "RENAMED");
    struct Case {
        const char* what;
        kvr::RepeaterSystem listed;
        Answer answer;
        bool imported;
    };
    // On the heap: configurations are large, and a Windows thread's stack is small.
    const std::vector<Case> cases = {
        {"No keeps the document", onlyLocal, Answer::No, false},
        {"Yes imports", onlyLocal, Answer::Yes, true},
        {"Yes imports a changed channel too", renamed, Answer::Yes, true},
    };
    // Each case gets its own rig, held through unique_ptr for the stack reason above.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto owned = std::make_unique<ControllerRig>();
        ControllerRig& rig = *owned;
        rig.Load(kvrtest::SampleSystem());
        const kvr::RepeaterSystem before = rig.State().CurrentSystem;
        const std::string path = (rig.folder / "one.csv").string();
        kvrtest::WriteWholeFile(path, kvr::BuildExport(c.listed, true));
        rig.ui.openChoices.push_back(path);
        rig.ui.answers = {c.answer};
        rig.controller.Run(kvr::Command::ImportCsv);

        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.messages[0].kind, kvr::MessageKind::Warning);
        EXPECT_EQ(rig.ui.messages[0].buttons, kvr::MessageButtons::YesNo);
        // The question carries the count as text, "1" here. The find below checks the singular
        // wording.
        EXPECT_EQ(
            rig.ui.messages[0].text,
            kvr::MessageText(kvr::Message{kvr::MessageId::ImportEmptiesChannelQuestion, {"1"}}));
        EXPECT_NE(rig.ui.messages[0].text.find("empties 1 channel."), std::string::npos);
        EXPECT_EQ(rig.State().CurrentSystem.Channel(2).IsEmpty(), c.imported);
        EXPECT_EQ(rig.State().DataChanged, c.imported);
        EXPECT_EQ(rig.ui.Enabled(Command::Undo), c.imported);
        if (!c.imported) {
            EXPECT_EQ(rig.State().CurrentSystem, before);
        }
    }
    // The plural wording is checked directly, with a count of three.
    EXPECT_NE(kvr::MessageText(kvr::ImportCommands::EmptiesChannelsQuestion(3))
                  .find("empties 3 channels."),
              std::string::npos);
}

TEST_F(ImportCompareTest, ImportOfAnExportGivesTheSameImageForAwkwardNames) {
    for (const std::string& name : kvrtest::AwkwardNames()) {
        SCOPED_TRACE(name);
        const kvr::RepeaterSystem exported = kvrtest::SystemNamed(name);
        ControllerRig rig;
        rig.Load(exported);
        const std::string path = (rig.folder / "listing.csv").string();
        kvrtest::WriteWholeFile(path, kvr::BuildExport(exported, true));
        // The document has moved on since the export: a channel was added. The
        // listing's lines are the document's, which no editor could have typed.
        rig.MutableState().CurrentSystem.SetChannel(9, kvrtest::ChannelInUse(9, "ADDED"));
        // Channel 9 exists only in the document, so the import would empty it and asks once; the
        // queued Yes answers that question.
        rig.ui.openChoices.push_back(path);
        rig.ui.answers = {Answer::Yes};
        rig.controller.Run(kvr::Command::ImportCsv);

        ASSERT_TRUE(rig.ui.importProblems.empty()) << rig.ui.importProblems[0][0].message;
        EXPECT_EQ(rig.ui.MessageTexts(),
                  std::vector<std::string>{kvr::MessageText(
                      kvr::Message{kvr::MessageId::ImportEmptiesChannelQuestion, {"1"}})});
        EXPECT_EQ(kvrtest::ImageOf(rig.State().CurrentSystem), kvrtest::ImageOf(exported));
    }
}

TEST_F(ImportCompareTest, OneLayoutFaultIsOneProblemInTheRefusalsWindow) {
    const std::string csv = kvr::BuildExport(State().CurrentSystem, true);
    std::string utf16 = "\xFF\xFE";
    // A zero byte after each character of the export makes a UTF-16 form of the same listing.
    for (const char c : csv) utf16 += std::string(1, c) + '\0';
    std::string junk;
    // None of these lines is the expected title line, so each one is a problem, 100,000 in all,
    // shown together in one list.
    for (int i = 0; i < 100000; ++i) junk += "junk\r\n";
    std::string spaced = csv;
    // Only the title cell gains a trailing space. The check must report that one line, not every
    // line after it.
    spaced.replace(spaced.find("Remote"), 6, "Remote ");
    const struct {
        const char* what;
        std::string listing;
        std::size_t problems;
        std::string first;
    } cases[] = {
        {"a space after a title", spaced, 1,
         "This title line holds \"Remote \" here, where the export's title line has "
         "\"Remote\"."},
        {"UTF-16 text", utf16, 1, "The listing is UTF-16 text; save it as UTF-8."},
        {"100,000 lines of junk", junk, 100000, "Expected the channel title line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ControllerRig rig;
        rig.Load(kvrtest::SampleSystem());
        const kvr::RepeaterSystem before = rig.State().CurrentSystem;
        const std::string path = (rig.folder / "bad.csv").string();
        kvrtest::WriteWholeFile(path, c.listing);
        rig.ui.openChoices.push_back(path);
        rig.controller.Run(kvr::Command::ImportCsv);

        ASSERT_EQ(rig.ui.importProblems.size(), 1u);
        const std::vector<kvr::ImportProblem>& problems = rig.ui.importProblems[0];
        ASSERT_EQ(problems.size(), c.problems);
        // rfind(prefix, 0) == 0 holds only when the message starts with the expected text.
        EXPECT_EQ(problems[0].message.rfind(c.first, 0), 0u) << problems[0].message;
        EXPECT_EQ(problems[0].line, 1);
        EXPECT_EQ(rig.State().CurrentSystem, before);
        EXPECT_FALSE(rig.State().DataChanged);
    }
}

TEST_F(ImportCompareTest, CompareWithFileShowsWhatDiffers) {
    // One changed user ID in the other file gives exactly one difference.
    kvr::RepeaterSystem other = State().CurrentSystem;
    other.SetUser(0, 1, kvrtest::CtcssUser(1, "ZED"));
    ui.openChoices.push_back(WriteRpt("other.rpt", other));
    const kvr::RepeaterSystem before = State().CurrentSystem;
    controller.Run(kvr::Command::CompareWithFile);

    ASSERT_EQ(ui.comparisons.size(), 1u);
    const kvr::ComparisonReport& report = ui.comparisons[0];
    // otherName is the file's name without its folder.
    EXPECT_EQ(report.otherName, "other.rpt");
    EXPECT_EQ(report.thisSystem, before);
    ASSERT_EQ(report.differences.size(), 1u);
    EXPECT_EQ(report.differences[0].channel, 0);
    EXPECT_EQ(report.differences[0].slot, 1);
    EXPECT_EQ(report.differences[0].field, "User ID");
    EXPECT_EQ(report.differences[0].valueA, "ALICE");
    EXPECT_EQ(report.differences[0].valueB, "ZED");
    EXPECT_EQ(State().CurrentSystem, before);
    EXPECT_FALSE(State().DataChanged);

    // The same configuration: a message, no window.
    ui.openChoices.push_back(WriteRpt("same.rpt", before));
    controller.Run(kvr::Command::CompareWithFile);
    EXPECT_EQ(ui.comparisons.size(), 1u);
    EXPECT_EQ(ui.MessageTexts().back(),
              kvr::MessageText(kvr::Message{kvr::MessageId::ConfigurationsSame}));
}

TEST_F(ImportCompareTest, ANameTypedInAnEditorIsNoDifferenceFromItsSavedFile) {
    // Typed names have no padding; the saved file's records do.
    SelectChannelNode(0);
    // The name is entered through the editor's own operations, so it is stored as typed, without
    // padding.
    ui.onChannelEditor = [](kvr::ChannelEditor& editor) {
        editor.Opened();
        editor.SetField(kvr::ChannelField::Name, "RELAY");
        editor.Finish();
    };
    controller.Run(kvr::PopupItem::EditChannel);
    ASSERT_EQ(State().CurrentSystem.Channel(0).Field(kvr::ChannelField::Name), "RELAY");
    ui.saveChoices.push_back((folder / "saved.rpt").string());
    controller.Run(kvr::Command::SaveAs);

    ui.openChoices.push_back((folder / "saved.rpt").string());
    controller.Run(kvr::Command::CompareWithFile);
    // Comparing the saved file with the document finds no difference, despite the padding in the
    // file's records.
    EXPECT_TRUE(ui.comparisons.empty());
    EXPECT_EQ(ui.MessageTexts().back(),
              kvr::MessageText(kvr::Message{kvr::MessageId::ConfigurationsSame}));
}

TEST_F(ImportCompareTest, AProtectedFileIsComparedOnlyWithItsPassword) {
    kvr::RepeaterSystem other = State().CurrentSystem;
    other.SetField(kvr::SystemField::Password, "s3cret");
    other.MutableChannel(2).Reset(2);
    const std::string path = WriteRpt("locked.rpt", other);

    ui.openChoices.push_back(path);
    controller.Run(kvr::Command::CompareWithFile);  // the prompt is cancelled
    EXPECT_EQ(ui.DialogCount("password"), 1);
    EXPECT_TRUE(ui.comparisons.empty());

    // The second attempt types the right password, so the file opens and is compared.
    ui.onPasswordPrompt = kvrtest::TypePassword("s3cret");
    ui.openChoices.push_back(path);
    controller.Run(kvr::Command::CompareWithFile);
    ASSERT_EQ(ui.comparisons.size(), 1u);
    // The password itself is never shown.
    EXPECT_EQ(ui.comparisons[0].differences[0].field, "Password");
    EXPECT_EQ(ui.comparisons[0].differences[0].valueB, "(set)");
}

TEST_F(ImportCompareTest, CompareWithRepeaterReadsItInAProgrammingWindow) {
    kvr::RepeaterSystem inRepeater = State().CurrentSystem;
    // Channel 0 is emptied only in the repeater's image, so the comparison finds a difference in
    // channel 0.
    inRepeater.MutableChannel(0).Reset(0);
    windows.repeater = kvr::RepeaterSimulator(kvrtest::ImageOf(inRepeater));
    ui.onProgrammingWindow = [](kvr::ProgrammingWindow& window) {
        auto& stub = static_cast<kvrtest::StubProgrammingWindow&>(window);
        stub.logic.StartClicked();
        stub.RunUntilClosed();
    };
    const kvr::RepeaterSystem before = State().CurrentSystem;
    controller.Run(kvr::Command::CompareWithRepeater);

    ASSERT_EQ(ui.DialogCount("programming"), 1);
    EXPECT_EQ(ui.dialogs[0].caption, kvr::CompareCommands::kCompareCaption);
    ASSERT_EQ(ui.comparisons.size(), 1u);
    EXPECT_EQ(ui.comparisons[0].otherName, "Repeater");
    EXPECT_FALSE(ui.comparisons[0].differences.empty());
    EXPECT_EQ(ui.comparisons[0].differences[0].channel, 0);
    EXPECT_EQ(State().CurrentSystem, before) << "the document stays as it was";
    EXPECT_FALSE(State().DataChanged);

    // A transfer that gets no answer compares nothing.
    windows.silent = true;
    controller.Run(kvr::Command::CompareWithRepeater);
    // Still only the report from the first compare.
    EXPECT_EQ(ui.comparisons.size(), 1u);
}

}  // namespace
