#pragma once
// Keeps a report list's columns wide enough to read: a column's given width is
// its least, and it widens to its caption and to every text it shows, at the
// list's current font, so no value is cut short. It never narrows a column the
// operator widened.

#include <QObject>
#include <vector>

#include "app/WorkspaceContent.h"

class QTreeView;

namespace kvr {

class ListColumnFitter : public QObject {
  public:
    ListColumnFitter(QTreeView& list, std::vector<ListColumn> columns);

    // Report style: no tree decoration, rows selected whole, nothing editable.
    static void SetUpList(QTreeView& list);

    // The columns came (again): each gets its least or remembered width, then
    // what its caption and rows need.
    void ColumnsShown();
    // The columns are about to go (the document closes): the widths they have
    // now are the ones they come back with.
    void ColumnsGoing();
    // The rows under the list's root, or one of them, show new texts.
    void FitRows();
    void FitRow(int row);

    // The widths the operator left the columns at, by column, kept until the
    // next start; a column is never made narrower than its remembered width.
    std::vector<int> ColumnWidths() const;
    void RememberWidths(std::vector<int> widths) { rememberedWidths_ = std::move(widths); }

  protected:
    // A new font or style changes what every column needs.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int ColumnCount() const;
    void WidenColumn(int column, int needed);

    QTreeView& list_;
    std::vector<ListColumn> columns_;
    std::vector<int> rememberedWidths_;  // by column, from the last run or the last document
};

}  // namespace kvr
