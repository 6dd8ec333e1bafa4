#pragma once
// Why a CSV import was refused: how many lines of the listing were refused and
// the reasons with their line and column (the first ones, then how many more),
// which the operator can copy as text to mend the file elsewhere.

#include <QDialog>
#include <QString>
#include <vector>

#include "model/ImportProblem.h"

class QShowEvent;

class ImportProblemsDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kMinimumWidth = 480;
    static constexpr int kMinimumHeight = 280;

    explicit ImportProblemsDialog(const std::vector<kvr::ImportProblem>& problems,
                                  QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QString copiedText_;  // what Copy puts on the clipboard
};
