#pragma once
// The engine's one-shot timer on a QTimer of the calling thread's event loop.

#include <QTimer>

#include "link/transfer/OneShotTimer.h"
#include "link/transfer/TimeScale.h"

namespace kvr {

class QtOneShotTimer : public OneShotTimer {
  public:
    // `timeScale` (above 0, at most 1) shortens every time started, for tests.
    explicit QtOneShotTimer(double timeScale = 1.0);
    QtOneShotTimer(const QtOneShotTimer&) = delete;
    QtOneShotTimer& operator=(const QtOneShotTimer&) = delete;

    void SetCallback(std::function<void()> onExpiry) override { callback_ = std::move(onExpiry); }
    void Start(int milliseconds) override {
        timer_.start(ScaleMilliseconds(milliseconds, timeScale_));
    }
    void Stop() override { timer_.stop(); }

  private:
    double timeScale_;
    QTimer timer_;
    std::function<void()> callback_;
};

}  // namespace kvr
