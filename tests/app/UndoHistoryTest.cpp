// The undo history: texts, what can be undone or redone, the saved state, the bound.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleRecords.h"
#include "app/UndoHistory.h"

namespace kvr {
namespace {

// A configuration told apart by its model text.
RepeaterSystem Snapshot(const std::string& tag) {
    return kvrtest::SystemOf(tag);
}

// The five operations a case can play; only Record, Undo and Redo move `current`, while MarkSaved
// and Clear act on the history alone.
enum class Action { Record, Undo, Redo, MarkSaved, Clear };

// The name is read only for Record; the constants below pass an empty one for every other action.
struct Op {
    Action action;
    std::string name;  // the step's name for Record
};

// Plays `ops`; each recorded step goes from the current tag to its own name,
// so an undo or redo must hand back the tag before or after that step.
struct Player {
    UndoHistory history;
    // The tag before any step; undoing every recorded step must bring `current` back to it.
    std::string current = "start";

    void Play(const std::vector<Op>& ops) {
        for (const Op& op : ops) {
            switch (op.action) {
                case Action::Record:
                    // The before snapshot is the tag the player holds now, so a step recorded
                    // after an undo starts from the undone state; the selection is the name's
                    // length and -1, and this table checks no selection.
                    history.Record(op.name, Snapshot(current), Snapshot(op.name),
                                   UndoSelection{static_cast<int>(op.name.size()), -1});
                    current = op.name;
                    break;
                case Action::Undo:
                case Action::Redo: {
                    // Undo and Redo give an empty result when there is nothing to undo or redo;
                    // `current` then stays as it was, which the cases for a spare undo or redo
                    // rely on.
                    const auto restore =
                        op.action == Action::Undo ? history.Undo() : history.Redo();
                    // Model() of the restored snapshot is its tag, as Snapshot builds each
                    // configuration from one.
                    if (restore) current = restore->system.Model();
                    break;
                }
                case Action::MarkSaved:
                    history.MarkSaved();
                    break;
                case Action::Clear:
                    history.Clear();
                    break;
            }
        }
    }
};

Op Rec(const std::string& name) {
    return {Action::Record, name};
}
const Op kUndo{Action::Undo, ""};
const Op kRedo{Action::Redo, ""};
const Op kSave{Action::MarkSaved, ""};
const Op kClear{Action::Clear, ""};

TEST(UndoHistory, SequencesGiveTheirTextsSnapshotsAndSavedState) {
    struct Case {
        const char* what;
        std::vector<Op> ops;
        std::string undoText, redoText, current;
        bool atSaved;
    };
    // Worked case, saved state dropped by a new branch: A, B, save at B, undo to A, record C,
    // which drops B and the saved mark with it; undo to A, undo to start, redo to A. Nothing
    // reachable is saved, so atSaved is false.
    const std::vector<Case> cases = {
        {"empty history", {}, "Undo", "Redo", "start", false},
        {"opened file", {kSave}, "Undo", "Redo", "start", true},
        {"one edit",
         {kSave, Rec("Edit Channel CHAN03")},
         "Undo Edit Channel CHAN03",
         "Redo",
         "Edit Channel CHAN03",
         false},
        {"edit undone back to the opened state",
         {kSave, Rec("Edit Channel CHAN03"), kUndo},
         "Undo",
         "Redo Edit Channel CHAN03",
         "start",
         true},
        {"undo then redo", {Rec("A"), Rec("B"), kUndo, kRedo}, "Undo B", "Redo", "B", false},
        {"two undos", {Rec("A"), Rec("B"), kUndo, kUndo}, "Undo", "Redo A", "start", false},
        {"undo with nothing left does nothing",
         {Rec("A"), kUndo, kUndo},
         "Undo",
         "Redo A",
         "start",
         false},
        {"redo with nothing undone does nothing", {Rec("A"), kRedo}, "Undo A", "Redo", "A", false},
        {"new step after an undo drops the redo steps",
         {Rec("A"), Rec("B"), kUndo, Rec("C")},
         "Undo C",
         "Redo",
         "C",
         false},
        {"saved mark survives undo and redo",
         {Rec("A"), kSave, Rec("B"), kUndo, kUndo, kRedo},
         "Undo A",
         "Redo B",
         "A",
         true},
        {"saved state ahead of an undo",
         {Rec("A"), Rec("B"), kSave, kUndo},
         "Undo A",
         "Redo B",
         "A",
         false},
        {"saved state ahead, redone",
         {Rec("A"), Rec("B"), kSave, kUndo, kRedo},
         "Undo B",
         "Redo",
         "B",
         true},
        {"new branch as long as the saved one is not the saved state",
         {Rec("A"), Rec("B"), kSave, kUndo, Rec("C")},
         "Undo C",
         "Redo",
         "C",
         false},
        {"saved state dropped by a new branch",
         {Rec("A"), Rec("B"), kSave, kUndo, Rec("C"), kUndo, kUndo, kRedo},
         "Undo A",
         "Redo C",
         "A",
         false},
        {"saved state before the branch point stays",
         {Rec("A"), kSave, Rec("B"), kUndo, Rec("C"), kUndo},
         "Undo A",
         "Redo C",
         "A",
         true},
        {"clear starts a history with nothing saved",
         {Rec("A"), kSave, kClear},
         "Undo",
         "Redo",
         "A",
         false},
        {"clear then mark, as Save As does",
         {Rec("A"), kUndo, kClear, kSave},
         "Undo",
         "Redo",
         "start",
         true},
        {"edit after clear",
         {Rec("A"), kClear, kSave, Rec("B"), kUndo},
         "Undo",
         "Redo B",
         "A",
         true},
    };
    // Each case plays on a fresh Player, so no history carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player player;
        player.Play(c.ops);
        const UndoHistory& h = player.history;
        EXPECT_EQ(h.UndoText(), c.undoText);
        EXPECT_EQ(h.RedoText(), c.redoText);
        // CanUndo holds exactly when the text names a step, so a bare "Undo" means there is
        // nothing to undo; the same goes for Redo.
        EXPECT_EQ(h.CanUndo(), c.undoText != "Undo");
        EXPECT_EQ(h.CanRedo(), c.redoText != "Redo");
        EXPECT_EQ(player.current, c.current);
        EXPECT_EQ(h.IsAtSavedState(), c.atSaved);
    }
}

TEST(UndoHistory, UndoAndRedoHandBackTheStepsSelection) {
    UndoHistory history;
    history.Record("Edit User", Snapshot("a"), Snapshot("b"), UndoSelection{2, 7});
    history.Record("Edit System", Snapshot("b"), Snapshot("c"), UndoSelection{});
    // A default UndoSelection compares equal to {-1, -1}; undoing the second step gives back that
    // step's own selection.
    EXPECT_EQ(history.Undo()->selection, (UndoSelection{-1, -1}));
    const auto undone = history.Undo();
    ASSERT_TRUE(undone);
    // Undo of the first step gives its before snapshot and Redo its after one, each with the
    // selection recorded for that step.
    EXPECT_EQ(undone->selection, (UndoSelection{2, 7}));
    EXPECT_EQ(undone->system, Snapshot("a"));
    const auto redone = history.Redo();
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->selection, (UndoSelection{2, 7}));
    EXPECT_EQ(redone->system, Snapshot("b"));
}

TEST(UndoHistory, UndoGivesBackWhatTheCallerHadBeforeTheStep) {
    // A change the window made without a step of its own is part of the
    // state the next step starts from.
    UndoHistory history;
    history.Record("Edit Channel CHAN01", Snapshot("a"), Snapshot("b"), UndoSelection{0, -1});
    history.Record("Edit Channel CHAN02", Snapshot("b, changed"), Snapshot("c"),
                   UndoSelection{1, -1});
    // The second step was recorded from "b, changed", so its undo gives that back rather than the
    // first step's result "b".
    EXPECT_EQ(history.Undo()->system, Snapshot("b, changed"));
    EXPECT_EQ(history.Undo()->system, Snapshot("a"));
    // Redo of the first step also hands back "b, changed", the state the second step started from,
    // rather than the "b" recorded with it.
    EXPECT_EQ(history.Redo()->system, Snapshot("b, changed"));
    EXPECT_EQ(history.Redo()->system, Snapshot("c"));
}

TEST(UndoHistory, KeepsTheLastHundredStepsAndForgetsASavedStateBeyondThem) {
    Player player;
    player.Play({kSave});
    // 101 steps after a save at "start": with room for 100, step 1 goes, and "start", its before
    // state, can no longer be reached.
    for (int i = 1; i <= 101; ++i) player.Play({Rec("step " + std::to_string(i))});
    int undone = 0;
    while (player.history.CanUndo()) {
        player.Play({kUndo});
        ++undone;
        // The only saved state was "start", so no undo on the way down reaches it.
        EXPECT_FALSE(player.history.IsAtSavedState()) << "after " << undone << " undos";
    }
    EXPECT_EQ(undone, 100);
    // 100 undos end at step 1's result, which is the before state of step 2, the oldest step kept.
    EXPECT_EQ(player.current, "step 1");
    EXPECT_EQ(player.history.RedoText(), "Redo step 2");

    // A saved state still within the bound is kept as the oldest step goes.
    Player kept;
    // Here the save follows step "first"; 100 more steps push "first" out, but its result is the
    // before state of step 2, which stays, so the mark is kept.
    kept.Play({Rec("first"), kSave});
    for (int i = 2; i <= 101; ++i) kept.Play({Rec("step " + std::to_string(i))});
    for (int i = 0; i < 100; ++i) kept.Play({kUndo});
    EXPECT_TRUE(kept.history.IsAtSavedState());
    EXPECT_EQ(kept.current, "first");
    EXPECT_FALSE(kept.history.CanUndo());
}

}  // namespace
}  // namespace kvr
