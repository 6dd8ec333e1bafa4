#pragma once
// The About box: product picture, name, version and two attribution lines. Its
// client size is a minimum that grows with the font; its frame stands at the
// screen's centre.

#include <QDialog>

#include "app/AboutBox.h"

class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kClientWidth = 437;
    static constexpr int kClientHeight = 289;

    explicit AboutDialog(const kvr::AboutBox& box, QWidget* parent = nullptr);

  public slots:
    // The close box and Escape close it as OK does.
    void reject() override { accept(); }

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
