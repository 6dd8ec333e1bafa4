#pragma once
// The About box: fixed texts and a single OK. Nothing is read from it.

namespace kvr {

class AboutBox {
  public:
    static constexpr const char* kCaption = "About KVR Repeater Rodedudeve";
    static constexpr const char* kProductLine = "KVR Repeater Rodedudeve ";
    static constexpr const char* kVersionLine = "               Version 3.1";
    static constexpr const char* kAttributionLine1 = "Programming software for KVR repeaters.";
    static constexpr const char* kAttributionLine2 =
        "Configuration, file and serial transfer tool.";
};

// The debug information window: created at start-up, never shown or written.
class DebugWindow {
  public:
    static constexpr const char* kCaption = "Debug Information";
    const char* MemoText() const { return ""; }
};

}  // namespace kvr
