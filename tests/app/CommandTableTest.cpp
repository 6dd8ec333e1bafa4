// The command table: every command and every context menu item has one row
// that holds what the window builds its action from, the window's names are
// each used once, and a command that needs a document neither runs nor is
// enabled without one.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ControllerRig.h"
#include "app/CommandTable.h"

namespace {

using kvr::Command;
using kvr::CommandRow;
using kvr::EnabledWhen;
using kvr::MenuName;
using kvr::PopupItem;

// A row belongs to the context menu exactly when its menu is MenuName::Context; the tests use this
// to split the table into context rows and menu-bar rows.
bool IsContext(const CommandRow& row) {
    return row.menu == MenuName::Context;
}

// Only rows of kind Command outside the context menu count as menu-bar commands, so rows of other
// kinds, such as RecentFiles, are never counted as a command's row.
bool IsMenuBarCommand(const CommandRow& row) {
    return row.kind == kvr::RowKind::Command && !IsContext(row);
}

// Linear scan of kMenuTitles: a menu is on the menu bar only when some title entry names it.
bool OnMenuBar(MenuName menu) {
    for (const kvr::MenuTitle& title : kvr::kMenuTitles)
        if (title.menu == menu) return true;
    return false;
}

// A caption the menu shows, with its Alt letter.
bool IsMenuCaption(const char* caption) {
    // Only the first '&' is looked at. "&File" passes; "Save&" fails because nothing follows the
    // '&'; "A&&B" fails because "&&" is a literal ampersand with no Alt letter.
    const char* amp = std::strchr(caption, '&');
    return amp != nullptr && amp[1] != '\0' && amp[1] != '&';
}

TEST(CommandTableTest, EveryCommandHasOneRowHoldingWhatItsActionNeeds) {
    // Counts every matching menu-bar row for each command value. ASSERT stops here on zero or
    // duplicate rows, before CommandRowOf is relied on to find the one row.
    for (int c = 0; c < kvr::kCommandCount; ++c) {
        const auto command = static_cast<Command>(c);
        int rows = 0;
        for (const CommandRow& row : kvr::CommandTable())
            rows += IsMenuBarCommand(row) && row.command == command;
        ASSERT_EQ(rows, 1) << "command " << c;

        const CommandRow& row = kvr::CommandRowOf(command);
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(IsMenuCaption(row.caption)) << row.caption;
        EXPECT_TRUE(OnMenuBar(row.menu));
        EXPECT_NE(row.enabled, EnabledWhen::Offered) << "only the context menu offers";
        EXPECT_NE(row.run, nullptr);
        // The hint is dereferenced only when the row has a tool button, and it must not be empty.
        if (row.button.name != nullptr) {
            EXPECT_NE(*row.button.hint, '\0');
        }
    }
}

TEST(CommandTableTest, EveryContextItemHasOneRowOfferedForTheSelection) {
    // The same one-row check for each context item, counting only context rows.
    for (int i = 0; i < kvr::kPopupItemCount; ++i) {
        const auto item = static_cast<PopupItem>(i);
        int rows = 0;
        for (const CommandRow& row : kvr::CommandTable())
            rows += IsContext(row) && row.item == item;
        ASSERT_EQ(rows, 1) << "context item " << i;

        const CommandRow& row = kvr::CommandRowOf(item);
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(IsMenuCaption(row.caption)) << row.caption;
        EXPECT_EQ(row.enabled, EnabledWhen::Offered);
        EXPECT_TRUE(row.button.name == nullptr) << "the tool bar is the menu bar's";
        EXPECT_NE(row.run, nullptr);
    }
}

// These three context items share a handler with a menu-bar command; comparing the function
// pointers shows that both rows run the same code.
TEST(CommandTableTest, ContextItemsThatAreMenuBarCommandsRunTheirHandlers) {
    const std::pair<PopupItem, Command> same[] = {
        {PopupItem::NewSystem, Command::New},
        {PopupItem::Copy, Command::Copy},
        {PopupItem::Paste, Command::Paste},
    };
    for (const auto& [item, command] : same) {
        EXPECT_EQ(kvr::CommandRowOf(item).run, kvr::CommandRowOf(command).run)
            << kvr::CommandRowOf(item).name;
    }
}

// set::insert returns false as its second value when the pointer is already present, so a menu-bar
// row that reuses another menu-bar row's handler fails. Context rows are skipped because some of
// them share handlers on purpose.
TEST(CommandTableTest, EachMenuBarCommandRunsAHandlerOfItsOwn) {
    std::set<void (*)(kvr::CommandContext&)> handlers;
    for (const CommandRow& row : kvr::CommandTable()) {
        if (IsMenuBarCommand(row)) {
            EXPECT_TRUE(handlers.insert(row.run).second) << row.name;
        }
    }
}

// The Help menu's rows open what they are named for, with or without a document.
TEST(CommandTableTest, HelpCommandsOpenTheirWindows) {
    // Each pass builds a fresh rig so that its dialog and guide counts start at zero; the second
    // pass loads a document first.
    for (const bool document : {false, true}) {
        SCOPED_TRACE(document ? "a document open" : "no document");
        kvrtest::ControllerRig rig;
        if (document) rig.Load(kvrtest::SampleSystem());
        rig.controller.Run(Command::UserGuide);
        EXPECT_EQ(rig.ui.guideSections,
                  std::vector<kvr::GuideSection>{kvr::GuideSection::Contents});
        EXPECT_TRUE(rig.ui.dialogs.empty());
        rig.controller.Run(Command::SaveDiagnostics);
        EXPECT_EQ(rig.ui.DialogCount("diagnostics"), 1);
        rig.controller.Run(Command::About);
        EXPECT_EQ(rig.ui.DialogCount("about"), 1);
        // Exactly two dialogs and one guide section show that UserGuide opened no dialog and that
        // the later commands opened no guide.
        EXPECT_EQ(rig.ui.dialogs.size(), 2u);
        EXPECT_EQ(rig.ui.guideSections.size(), 1u);
        EXPECT_FALSE(rig.State().DataChanged);
    }
}

TEST(CommandTableTest, NamesAndToolButtonsAreEachUsedOnce) {
    std::set<std::string> names;
    for (const CommandRow& row : kvr::CommandTable()) {
        // Row names and button names share one set, so a tool button also cannot reuse any row's
        // name.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        if (row.button.name != nullptr) {
            EXPECT_TRUE(names.insert(row.button.name).second) << row.button.name;
        }
        // A row has no handler exactly when it is the RecentFiles row, and every other row must
        // have one.
        EXPECT_EQ(row.run == nullptr, row.kind == kvr::RowKind::RecentFiles) << row.name;
        EXPECT_EQ(row.enabled == EnabledWhen::Offered, IsContext(row)) << row.name;
    }
}

TEST(CommandTableTest, ADocumentCommandWithoutADocumentIsDisabledAndDoesNothing) {
    for (const CommandRow& row : kvr::CommandTable()) {
        // Only rows that need a document or an undo step are tested, because a freshly built rig
        // has no document loaded.
        if (row.enabled != EnabledWhen::Document && row.enabled != EnabledWhen::UndoStep) continue;
        SCOPED_TRACE(row.name);
        kvrtest::ControllerRig rig;
        EXPECT_FALSE(rig.ui.Enabled(row.command));
        // The row is run directly, bypassing the disabled state, to show that the handler itself
        // does nothing without a document.
        rig.controller.Run(row);
        // "Does nothing" is checked through every output the rig records: messages, choosers,
        // dialogs, printing, beeps and the changed flag.
        EXPECT_TRUE(rig.ui.messages.empty());
        EXPECT_TRUE(rig.ui.choosers.empty());
        EXPECT_TRUE(rig.ui.dialogs.empty());
        EXPECT_TRUE(rig.ui.printed.empty());
        EXPECT_EQ(rig.ui.beeps, 0);
        EXPECT_FALSE(rig.State().DataChanged);
    }
}

TEST(CommandTableTest, ADocumentEnablesEveryDocumentCommand) {
    kvrtest::ControllerRig rig;
    rig.Load(kvrtest::SampleSystem());
    for (const CommandRow& row : kvr::CommandTable()) {
        // Only Document rows are required to be enabled here; UndoStep rows are left out of this
        // check.
        if (row.enabled == EnabledWhen::Document) {
            EXPECT_TRUE(rig.ui.Enabled(row.command)) << row.name;
        }
    }
}

}  // namespace
