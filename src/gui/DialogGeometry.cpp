#include "gui/DialogGeometry.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

void FitDialogToContents(QWidget& dialog, QSize clientSize) {
    QLayout* layout = dialog.layout();
    const QSize needed = layout ? layout->totalMinimumSize() : QSize();
    const QSize size = clientSize.expandedTo(needed);
    if (dialog.minimumSize() != size || dialog.maximumSize() != size) dialog.setFixedSize(size);
}

namespace {

// The rectangle of `window`'s frame. move() places the frame, so a window is
// centred by its frame: one placed by its client area would stand a title bar
// low. The platform knows the frame once its window exists.
QRect FrameOf(QWidget& window) {
    if (!window.testAttribute(Qt::WA_WState_Created)) static_cast<void>(window.winId());
    const QWindow* handle = window.windowHandle();
    const QMargins frameMargins = handle ? handle->frameMargins() : QMargins();
    return window.geometry().marginsAdded(frameMargins);
}

// Moves `frame` into `area` where it sticks out, the top left last, so a frame
// larger than the screen keeps its title bar within reach.
QRect KeptWithin(QRect frame, const QRect& area) {
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    return frame;
}

}  // namespace

void CenterFrameOnScreen(QWidget& window, const QScreen* screen) {
    if (screen == nullptr) return;
    QRect frame = FrameOf(window);
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void CenterFrameOverOwner(QWidget& window) {
    const QWidget* parent = window.parentWidget();
    const QWidget* owner = parent ? parent->window() : nullptr;
    if (owner == nullptr || !owner->isVisible()) {
        CenterFrameOnScreen(window, owner ? owner->screen() : QGuiApplication::primaryScreen());
        return;
    }
    QRect frame = FrameOf(window);
    frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen())
        frame = KeptWithin(frame, screen->availableGeometry());
    window.move(frame.topLeft());
}
