#pragma once
// A report-style list (captioned columns, whole-row selection) as the
// controller sees it, over a QTreeWidget without a tree. Rows the program fills
// do not come back as change events; only the operator's changes do.
//
// A column's given width is its least: a column widens to its caption and to
// every text it shows, at the widget's current font, so no value is cut short.

#include <QObject>
#include <vector>

#include "app/WorkspaceViews.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace kvr {

class ReportListWidgetView : public QObject, public ReportListView {
  public:
    explicit ReportListWidgetView(QTreeWidget& widget);

    // Report style: no tree decoration, rows selected whole, nothing editable.
    static void SetUpWidget(QTreeWidget& widget);

    void ClearColumns() override;
    void AddColumn(const ListColumn& column) override;
    void ClearRows() override;
    void AddRow(const std::string& caption, const std::vector<std::string>& subItems) override;
    void SetRow(int row, const std::string& caption,
                const std::vector<std::string>& subItems) override;
    int RowCount() const override;
    int SelectedRow() const override;
    void SetVisible(bool visible) override;
    // Whether the list is the one shown in its place, also while the window is hidden.
    bool IsVisible() const override;

    // The widths the operator left the columns at, by column, kept until the
    // next start; a column is never made narrower than its remembered width.
    std::vector<int> ColumnWidths() const;
    void RememberWidths(std::vector<int> widths) { rememberedWidths_ = std::move(widths); }

  protected:
    // A new font or style changes what every column needs.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void WidenColumn(int column, int needed);
    void FitRow(int row);
    void FitAll();

    QTreeWidget& widget_;
    std::vector<int> leastWidths_;       // by column, as given
    std::vector<int> rememberedWidths_;  // by column, from the last run
};

}  // namespace kvr
