// The status bar follows the document through its life: nothing without one,
// its model and what is in use, and "Modified" exactly while it differs from
// its file.

#include <gtest/gtest.h>

#include "ControllerRig.h"

namespace {

using kvr::Answer;
using kvr::DocumentStatus;
using kvrtest::ControllerRig;

// The fixture inherits both gtest's Test and ControllerRig, so each test uses the rig's
// controller, fake ui and helpers as its own members.
class DocumentStatusTest : public ::testing::Test, public ControllerRig {};

TEST_F(DocumentStatusTest, FollowsOpenEditUndoSaveAndClose) {
    // Opening the sample system is expected to show two channels and two users, so "unchanged"
    // holds the status before the edit and after Undo, and "modified" the status after the delete
    // and after Redo.
    const DocumentStatus unchanged{"KVR-A1", "2 channels, 2 users", "", ""};
    const DocumentStatus modified{"KVR-A1", "1 channel, 0 users", "Modified", ""};
    struct Step {
        const char* what;
        std::function<void()> act;
        DocumentStatus shown;
    };
    // The steps run in order against one rig, so each act builds on what the previous one left;
    // the first step does nothing and expects the default-constructed status.
    const Step steps[] = {
        {"no document", [] {}, {}},
        {"opened",
         [this] {
             ui.openChoices.push_back(WriteRpt("site.rpt", kvrtest::SampleSystem()));
             controller.Run(kvr::Command::Open);
         },
         unchanged},
        {"a channel deleted",
         [this] {
             SelectChannelNode(0);
             ui.answers = {Answer::Yes};
             controller.Run(kvr::PopupItem::DeleteChannel);
         },
         modified},
        {"undone", [this] { controller.Run(kvr::Command::Undo); }, unchanged},
        {"redone", [this] { controller.Run(kvr::Command::Redo); }, modified},
        {"saved", [this] { controller.Run(kvr::Command::Save); },
         DocumentStatus{"KVR-A1", "1 channel, 0 users", "", ""}},
    };
    // Only model, inUse and modified are compared; the fourth member of DocumentStatus is not
    // checked.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(ui.status.model, step.shown.model) << step.what;
        EXPECT_EQ(ui.status.inUse, step.shown.inUse) << step.what;
        EXPECT_EQ(ui.status.modified, step.shown.modified) << step.what;
    }
}

TEST(DocumentStatusText, CountsInTheSingularAndPlural) {
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    EXPECT_EQ(kvr::StatusOf(system, true, false).inUse, "2 channels, 2 users");
    // Emptying channel 2 and the user in slot 0 of channel 0 takes both counts from two to one,
    // which the text is expected to give in the singular.
    system.MutableChannel(2).Reset(2);
    system.MutableChannel(0).ResetUser(0);
    EXPECT_EQ(kvr::StatusOf(system, true, true).inUse, "1 channel, 1 user");
    // With the first flag false, StatusOf is expected to give the default status even though the
    // system holds channels and users.
    EXPECT_EQ(kvr::StatusOf(system, false, true), DocumentStatus{});
    system.SetField(kvr::SystemField::Model, "KVR-B0");
    EXPECT_EQ(kvr::StatusOf(system, true, false).model, "KVR-B1");  // the shown name
}

}  // namespace
