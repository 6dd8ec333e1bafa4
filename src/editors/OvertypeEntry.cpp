#include "editors/OvertypeEntry.h"

#include <algorithm>
#include <cstddef>

#include "editors/KeyFilters.h"

namespace kvr {
namespace {

// Replaces the character at `position`, or appends when the text ends there.
// A position beyond the end (a short loaded text) appends as well, so the
// caret never points past the text.
void Overwrite(ControlState& edit, int position, char key) {
    const auto at = static_cast<std::size_t>(position);
    if (at < edit.text.size())
        edit.text[at] = key;
    else
        edit.text.push_back(key);
}

bool MovesCaretBack(ControlState& edit, char key) {
    if (key != kBackspaceKey) return false;
    PlaceCaret(edit, edit.caret - 1);
    return true;
}

}  // namespace

void FrequencyEntryKey(ControlState& edit, char key) {
    PlaceCaret(edit, edit.caret);
    if (MovesCaretBack(edit, key) || !PassesDigitFilter(key)) return;
    int p = edit.caret;
    if (p >= kFrequencyTextLength) return;
    if (p == kFrequencyPointPosition) p = kFrequencyPointPosition + 1;
    Overwrite(edit, std::min(p, static_cast<int>(edit.text.size())), key);
    const int next = p + 1 == kFrequencyPointPosition ? kFrequencyPointPosition + 1 : p + 1;
    PlaceCaret(edit, next);
}

void RemoteCodeEntryKey(ControlState& edit, char key) {
    PlaceCaret(edit, edit.caret);
    if (MovesCaretBack(edit, key) || !PassesDigitFilter(key)) return;
    const int p = edit.caret;
    if (p >= kRemoteCodeLength) return;
    Overwrite(edit, p, key);
    PlaceCaret(edit, p + 1);
}

}  // namespace kvr
