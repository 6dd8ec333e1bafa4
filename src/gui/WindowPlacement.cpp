#include "gui/WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "gui/DialogGeometry.h"

namespace {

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

void CenterFrameOverOwner(QWidget& window) {
    const QWidget* parent = window.parentWidget();
    const QWidget* owner = parent ? parent->window() : nullptr;
    if (owner == nullptr || !owner->isVisible()) {
        CenterFrameOnScreen(window, owner ? owner->screen() : QGuiApplication::primaryScreen());
        return;
    }
    // move() places the frame, so centre the frame's rectangle, as
    // CenterFrameOnScreen does: the platform knows the frame once its window exists.
    if (!window.testAttribute(Qt::WA_WState_Created)) static_cast<void>(window.winId());
    const QWindow* handle = window.windowHandle();
    const QMargins frameMargins = handle ? handle->frameMargins() : QMargins();
    QRect frame = window.geometry().marginsAdded(frameMargins);
    frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen())
        frame = KeptWithin(frame, screen->availableGeometry());
    window.move(frame.topLeft());
}
