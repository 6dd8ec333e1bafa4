#pragma once
// The compare window: a tree of the places where this configuration and another
// differ (the system, channels, their slots), and beside it the differing fields
// of the chosen place with both values. It copies what it shows, so the report
// it was made from may go at once.

#include <QDialog>
#include <QString>
#include <vector>

#include "app/ComparisonReport.h"

class QShowEvent;
class QTreeWidget;
class QTreeWidgetItem;

class CompareDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kMinimumWidth = 640;
    static constexpr int kMinimumHeight = 420;

    explicit CompareDialog(const kvr::ComparisonReport& report, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct DifferenceRow {
        QString field;
        QString thisValue;
        QString otherValue;
    };

    void BuildViews(const QString& thisName, const QString& otherName);
    void FillTree(const kvr::ComparisonReport& report);
    QTreeWidgetItem* AddPlace(QTreeWidgetItem* parent, const QString& caption);
    void ShowRowsOf(const QTreeWidgetItem* place);
    void CopySelectedRows() const;

    QTreeWidget* tree_ = nullptr;
    QTreeWidget* table_ = nullptr;
    std::vector<std::vector<DifferenceRow>> rowsByPlace_;  // by the index each node holds
};
