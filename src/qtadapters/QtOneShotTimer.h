#pragma once
// The engine's one-shot timer on a QTimer of the calling thread's event loop.

#include <QTimer>

#include "link/OneShotTimer.h"

namespace kvr {

class QtOneShotTimer : public OneShotTimer {
  public:
    QtOneShotTimer();
    QtOneShotTimer(const QtOneShotTimer&) = delete;
    QtOneShotTimer& operator=(const QtOneShotTimer&) = delete;

    void SetCallback(std::function<void()> onExpiry) override { callback_ = std::move(onExpiry); }
    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }

  private:
    QTimer timer_;
    std::function<void()> callback_;
};

}  // namespace kvr
