#pragma once
// The listing on the operator's printer, in a preview window or as a PDF.

#include <QPointer>
#include <QWidget>

#include "app/MainWindowUi.h"

class QtListingOutput : public kvr::PrintUi {
  public:
    explicit QtListingOutput(QWidget* parent) : parent_(parent) {}

    kvr::PrintOutcome PrintListing(const kvr::RepeaterSystem& system, const std::string& fileName,
                                   kvr::PrintMode mode) override;
    void WriteListingPdf(const kvr::RepeaterSystem& system, const std::string& fileName,
                         const std::string& path) override;

  private:
    QPointer<QWidget> parent_;
};
