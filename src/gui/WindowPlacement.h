#pragma once
// Where a window that belongs to another one opens: its frame centred over its
// owner's frame, kept on the owner's screen.

class QWidget;

// Centres the frame of the top-level `window` over the frame of its parent's
// window; without a shown parent, at the centre of the screen. Creates the
// platform window first if it does not exist yet, so the frame is known.
void CenterFrameOverOwner(QWidget& window);
