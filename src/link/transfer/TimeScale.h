#pragma once
// Protocol times shortened for tests: the link's reply time-out and pause and
// the simulated repeater's delays are multiplied by one factor, so that a
// conversation keeps its order of events and loses its waits.

#include <optional>
#include <string>

namespace kvr {

// The factor `text` stands for: a number above 0 and at most 1, written with a
// point whatever the locale; nothing otherwise.
std::optional<double> ParseTimeScale(const std::string& text);

// `milliseconds` times `scale`, rounded; a time above 0 stays at least 1 ms.
int ScaleMilliseconds(int milliseconds, double scale);

}  // namespace kvr
