#pragma once
// A timer that fires once after Start; the engine's reply time-out and its
// pause after an end command.

#include <functional>

namespace kvr {

class OneShotTimer {
  public:
    virtual ~OneShotTimer() = default;

    virtual void SetCallback(std::function<void()> onExpiry) = 0;
    // Starts or restarts; a running timer forgets its earlier start.
    virtual void Start(int milliseconds) = 0;
    // After Stop the callback does not run until the next Start.
    virtual void Stop() = 0;
};

}  // namespace kvr
