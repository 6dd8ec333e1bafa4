// The command table: every command has one row, the window's names are each
// used once, and a command that needs a document neither runs nor is enabled
// without one.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ControllerRig.h"
#include "app/CommandTable.h"

namespace {

using kvr::CommandRow;
using kvr::EnabledWhen;
using kvr::MenuName;

bool IsContext(const CommandRow& row) {
    return row.menu == MenuName::Context;
}

TEST(CommandTableTest, EveryCommandAndContextItemHasExactlyOneRow) {
    for (int c = 0; c <= static_cast<int>(kvr::Command::ExportPdf); ++c) {
        int rows = 0;
        for (const CommandRow& row : kvr::CommandTable())
            rows += row.kind == kvr::RowKind::Command && !IsContext(row) &&
                    static_cast<int>(row.command) == c;
        EXPECT_EQ(rows, 1) << "command " << c;
    }
    for (int i = 0; i < kvr::kPopupItemCount; ++i) {
        int rows = 0;
        for (const CommandRow& row : kvr::CommandTable())
            rows += IsContext(row) && static_cast<int>(row.item) == i;
        EXPECT_EQ(rows, 1) << "context item " << i;
    }
}

TEST(CommandTableTest, NamesAndToolButtonsAreEachUsedOnce) {
    std::set<std::string> names;
    for (const CommandRow& row : kvr::CommandTable()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        if (row.button.name != nullptr) {
            EXPECT_TRUE(names.insert(row.button.name).second) << row.button.name;
        }
        EXPECT_EQ(row.run == nullptr, row.kind == kvr::RowKind::RecentFiles) << row.name;
        EXPECT_EQ(row.enabled == EnabledWhen::Offered, IsContext(row)) << row.name;
    }
}

TEST(CommandTableTest, ADocumentCommandWithoutADocumentIsDisabledAndDoesNothing) {
    for (const CommandRow& row : kvr::CommandTable()) {
        if (row.enabled != EnabledWhen::Document && row.enabled != EnabledWhen::History) continue;
        SCOPED_TRACE(row.name);
        kvrtest::ControllerRig rig;
        EXPECT_FALSE(rig.ui.Enabled(row.command));
        rig.controller.Run(row);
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
        if (row.enabled == EnabledWhen::Document) {
            EXPECT_TRUE(rig.ui.Enabled(row.command)) << row.name;
        }
    }
}

}  // namespace
