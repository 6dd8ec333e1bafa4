#pragma once
// Overtype entry into the channel editor's read-only edits: their text changes
// only here, one typed key at a time, at the caret.

#include "editors/ControlState.h"
#include "editors/FieldRules.h"

namespace kvr {

// A key typed into a frequency edit. Backspace moves the caret left; a key that
// passes the digit filter replaces the character at the caret (skipping the
// point) while the caret is below 10; any other key does nothing.
void FrequencyEntryKey(ControlState& edit, char key);

// A key typed into the remote code edit: the same overtype without a point,
// up to four characters.
void RemoteCodeEntryKey(ControlState& edit, char key);

}  // namespace kvr
