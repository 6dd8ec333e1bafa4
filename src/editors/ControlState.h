#pragma once
// The state of one dialog control, in one shape for every kind, so a view can
// bind each widget to one entry of its dialog's control table.
//
// Edits:       text, caret, maxLength, upperCase, masked, readOnly.
// Check boxes, radio buttons: text (caption), checked.
// Drop-down lists: items, selectedIndex (-1: nothing selected; the list's text is then "").
// Labels and buttons: text, enabled, visible.
// Every kind: enabled, visible, hint (a tool tip to show; "" for none).

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "editors/EditorOperator.h"

namespace kvr {

// The characters the key handlers see for the keys that are not printable.
constexpr char kBackspaceKey = '\b';
constexpr char kTabKey = '\t';
constexpr char kEnterKey = '\r';

// What the view does with a key after the dialog's form-level handler saw it.
struct KeyRouting {
    bool focusNext = false;  // move the focus to the next control in tab order
    bool passOn = true;  // then deliver the key to the handler of the control that had the focus
};

struct ControlState {
    std::string text;
    std::string hint;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    bool readOnly = false;   // overtype edits: the text changes only through their key handler
    bool upperCase = false;  // letters appear and are stored in upper case
    bool masked = false;     // characters shown as "*"
    int maxLength = 0;       // 0: no limit
    int caret = 0;           // characters before the caret
    int selectedIndex = -1;
    std::vector<std::string> items;

    // The selected entry's text, "" when nothing is selected.
    std::string SelectedText() const;
};

// A text put in by the program (loading a record): upper-cased for an
// upper-case edit, never cut to the length limit; the caret goes to the start.
void AssignText(ControlState& edit, std::string text);

// The caret, kept between 0 and the text's length.
void PlaceCaret(ControlState& edit, int caret);

// One key the edit's own filter has let through, applied as a plain edit does:
// Backspace removes the character before the caret; any other character is
// inserted at the caret unless the text is at its length limit. Other control
// characters (Enter, Tab) are ignored.
void InsertTypedKey(ControlState& edit, char key);

// A fixed set of controls addressed by a dialog's control enum, whose last
// enumerator is `Count`.
template <typename Id>
class ControlTable {
  public:
    static constexpr std::size_t kSize = static_cast<std::size_t>(Id::Count);

    ControlState& operator[](Id id) { return controls_[static_cast<std::size_t>(id)]; }
    const ControlState& operator[](Id id) const { return controls_[static_cast<std::size_t>(id)]; }

    // Checks `chosen` and unchecks every other member of its radio group.
    template <std::size_t N>
    void SelectRadio(const std::array<Id, N>& group, Id chosen) {
        for (Id member : group) (*this)[member].checked = (member == chosen);
    }

  private:
    std::array<ControlState, kSize> controls_{};
};

}  // namespace kvr
