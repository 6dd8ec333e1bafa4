#pragma once
// Where a dialog stands and how large it is: its designed client size is a
// minimum that the layout's needs may grow, and its frame, not its client
// area, sits at the screen's centre or over the window it belongs to.

#include <QSize>

class QScreen;
class QWidget;

// Fixes `dialog`'s size at `clientSize`, or larger where its layout needs more
// room for its texts in the present font.
void FitDialogToContents(QWidget& dialog, QSize clientSize);

// Centres the frame of the top-level `window` on `screen`'s available area;
// creates the platform window first if it does not exist yet.
void CenterFrameOnScreen(QWidget& window, const QScreen* screen);

// Centres the frame of the top-level `window` over the frame of its parent's
// window, kept on that window's screen; without a shown parent, at the centre
// of the screen.
void CenterFrameOverOwner(QWidget& window);
