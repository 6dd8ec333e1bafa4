#include "qtadapters/QtOneShotTimer.h"

namespace kvr {

QtOneShotTimer::QtOneShotTimer(double timeScale) : timeScale_(timeScale) {
    timer_.setSingleShot(true);
    // The pause and the time-out are protocol timing: no coarse rounding.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (callback_) callback_();
    });
}

}  // namespace kvr
