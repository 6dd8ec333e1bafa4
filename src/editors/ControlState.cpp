/*
 * Keeps an edit's text and caret consistent. AssignText handles text the program sets and moves
 * the caret to the start, while InsertTypedKey applies typed keys at a caret that is clamped
 * first.
 */
#include "editors/ControlState.h"

#include <algorithm>

namespace kvr {
namespace {

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string ControlState::SelectedText() const {
    // A negative index or one past the end gives "".
    if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= items.size()) return "";
    return items[static_cast<std::size_t>(selectedIndex)];
}

void AssignText(ControlState& edit, std::string text) {
    if (edit.upperCase) std::transform(text.begin(), text.end(), text.begin(), UpperAscii);
    edit.text = std::move(text);
    edit.caret = 0;
}

void PlaceCaret(ControlState& edit, int caret) {
    edit.caret = std::clamp(caret, 0, static_cast<int>(edit.text.size()));
}

void InsertTypedKey(ControlState& edit, char key) {
    // Clamping first means a caret left beyond a shortened text cannot index past its end.
    PlaceCaret(edit, edit.caret);
    const auto at = static_cast<std::size_t>(edit.caret);
    if (key == kBackspaceKey) {
        // Backspace at the start does nothing.
        if (at == 0) return;
        edit.text.erase(at - 1, 1);
        --edit.caret;
        return;
    }
    // A one-line edit takes no other control character (Enter, Tab).
    if (static_cast<unsigned char>(key) < 0x20) return;
    // A maxLength of 0 means no limit, and a text already longer than the limit takes no more
    // characters.
    if (edit.maxLength > 0 && static_cast<int>(edit.text.size()) >= edit.maxLength) return;
    edit.text.insert(at, 1, edit.upperCase ? UpperAscii(key) : key);
    ++edit.caret;
}

}  // namespace kvr
