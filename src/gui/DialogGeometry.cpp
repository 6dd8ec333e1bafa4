#include "gui/DialogGeometry.h"

#include <QLayout>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void FitDialogToContents(QWidget& dialog, QSize clientSize) {
    QLayout* layout = dialog.layout();
    const QSize needed = layout ? layout->totalMinimumSize() : QSize();
    const QSize size = clientSize.expandedTo(needed);
    if (dialog.minimumSize() != size || dialog.maximumSize() != size) dialog.setFixedSize(size);
}

void CenterFrameOnScreen(QWidget& window, const QScreen* screen) {
    if (screen == nullptr) return;
    // move() places the frame, so centre the frame's rectangle: a window placed
    // by its client area would stand a title bar low. The platform knows the
    // frame once its window exists.
    if (!window.testAttribute(Qt::WA_WState_Created)) static_cast<void>(window.winId());
    const QWindow* handle = window.windowHandle();
    const QMargins frameMargins = handle ? handle->frameMargins() : QMargins();
    QRect frame = window.geometry().marginsAdded(frameMargins);
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
