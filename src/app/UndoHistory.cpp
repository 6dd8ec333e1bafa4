#include "app/UndoHistory.h"

#include <utility>

namespace kvr {

void UndoHistory::Record(std::string name, RepeaterSystem before, RepeaterSystem after,
                         UndoSelection selection) {
    // A saved state among the undone steps is gone with them.
    if (saved_ && *saved_ > applied_) saved_.reset();
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(applied_), steps_.end());
    if (states_.empty()) {
        states_.push_back(std::move(before));
    } else {
        states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(applied_) + 1, states_.end());
        // What the caller had before the change is what undo gives back.
        states_.back() = std::move(before);
    }
    steps_.push_back(Step{std::move(name), selection});
    states_.push_back(std::move(after));
    ++applied_;
    while (steps_.size() > limit_) {
        steps_.pop_front();
        states_.pop_front();
        --applied_;
        // The state before the forgotten step can no longer be reached.
        if (saved_) saved_ = *saved_ == 0 ? std::nullopt : std::optional<std::size_t>(*saved_ - 1);
    }
}

std::string UndoHistory::UndoText() const {
    return CanUndo() ? "Undo " + steps_[applied_ - 1].name : "Undo";
}

std::string UndoHistory::RedoText() const {
    return CanRedo() ? "Redo " + steps_[applied_].name : "Redo";
}

std::optional<UndoRestore> UndoHistory::Undo() {
    if (!CanUndo()) return std::nullopt;
    const UndoSelection selection = steps_[--applied_].selection;
    return UndoRestore{states_[applied_], selection};
}

std::optional<UndoRestore> UndoHistory::Redo() {
    if (!CanRedo()) return std::nullopt;
    const UndoSelection selection = steps_[applied_++].selection;
    return UndoRestore{states_[applied_], selection};
}

void UndoHistory::Clear() {
    steps_.clear();
    states_.clear();
    applied_ = 0;
    saved_.reset();
}

}  // namespace kvr
