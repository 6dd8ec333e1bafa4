#pragma once
// The commands' message boxes and beep, over the main window.

#include <QPointer>
#include <QWidget>

#include "app/MainWindowUi.h"

class QtMessages : public kvr::MessageUi {
  public:
    explicit QtMessages(QWidget* parent) : parent_(parent) {}

    kvr::Answer ShowMessage(kvr::MessageKind kind, const std::string& text,
                            kvr::MessageButtons buttons) override;
    void Beep() override;
    void ReportError(const std::string& message) override;

  private:
    QPointer<QWidget> parent_;
};
