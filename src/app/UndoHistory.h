#pragma once
// The document's undo history: whole configuration snapshots, one step per
// change, bounded, with the step that matches the file last saved or opened.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "model/RepeaterSystem.h"

namespace kvr {

// The tree node to select once a step is undone or redone: the system node
// (no channel), a channel, or a user slot of a channel.
struct UndoSelection {
    int channel = -1;  // 0..15, -1 the system node
    int slot = -1;     // 0..23 of `channel`, -1 the channel itself

    bool operator==(const UndoSelection& other) const {
        return channel == other.channel && slot == other.slot;
    }
};

// What the window restores after Undo or Redo.
struct UndoRestore {
    RepeaterSystem system;
    UndoSelection selection;
};

class UndoHistory {
  public:
    static constexpr std::size_t kDefaultLimit = 100;

    explicit UndoHistory(std::size_t limit = kDefaultLimit) : limit_(limit < 1 ? 1 : limit) {}

    // One change named `name` ("Edit Channel CHAN03"). Steps undone before it
    // can no longer be redone; beyond the limit the oldest step is forgotten.
    void Record(std::string name, RepeaterSystem before, RepeaterSystem after,
                UndoSelection selection);

    bool CanUndo() const { return applied_ > 0; }
    bool CanRedo() const { return applied_ < steps_.size(); }
    // The Edit menu's texts: "Undo Edit Channel CHAN03", or plain "Undo" when
    // there is nothing to undo (likewise for Redo).
    std::string UndoText() const;
    std::string RedoText() const;

    // The configuration before the last applied step, or after the next undone
    // one; nothing when there is none.
    std::optional<UndoRestore> Undo();
    std::optional<UndoRestore> Redo();

    // The current state is the one in the file (after Save, or an Open that
    // left the document unchanged). It stays marked through undo and redo
    // until the step that reaches it is forgotten.
    void MarkSaved() { saved_ = applied_; }
    bool IsAtSavedState() const { return saved_ && *saved_ == applied_; }

    // A new document history (Open, New, Read, Save As) with no state saved;
    // the caller marks the start when it matches a file.
    void Clear();

  private:
    struct Step {
        std::string name;
        UndoSelection selection;
    };

    std::size_t limit_;
    std::deque<Step> steps_;
    // states_[k] is the configuration after k of the kept steps; one step's
    // after is the next one's before, so each snapshot is kept once.
    std::deque<RepeaterSystem> states_;
    std::size_t applied_ = 0;           // steps_[0..applied_) are in effect
    std::optional<std::size_t> saved_;  // the value of applied_ at the saved state
};

}  // namespace kvr
