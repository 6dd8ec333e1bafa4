#pragma once
// The debug information window: a read-only text box and OK. Start-up creates
// one; no command shows it.

#include <QDialog>

#include "app/AboutBox.h"

class DebugInfoDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kClientWidth = 441;
    static constexpr int kClientHeight = 442;

    explicit DebugInfoDialog(const kvr::DebugWindow& window, QWidget* parent = nullptr);
};
