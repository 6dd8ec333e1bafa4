#pragma once
// A report-style list (captioned fixed-width columns, whole-row selection) as
// the controller sees it, over a QTreeWidget without a tree. Rows the program
// fills do not come back as change events; only the operator's changes do.

#include "app/WorkspaceViews.h"

class QTreeWidget;

namespace kvr {

class ReportListWidgetView : public ReportListView {
  public:
    explicit ReportListWidgetView(QTreeWidget& widget) : widget_(widget) {}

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

  private:
    QTreeWidget& widget_;
};

}  // namespace kvr
