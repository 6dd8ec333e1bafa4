/*
 * Sizes the columns of one QTreeView, watched through an event filter installed in the
 * constructor. Widths only grow: each pass sets a column to the larger of its width and what its
 * caption or a row's text needs. The owner calls ColumnsShown when the model's columns arrive and
 * ColumnsGoing before they leave, so the widths the operator left survive a document closing and
 * reopening.
 */
#include "gui/ListColumnFitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace kvr {

ListColumnFitter::ListColumnFitter(QTreeView& list, std::vector<ListColumn> columns)
    : list_(list), columns_(std::move(columns)) {
    // list_ is a reference, so the fitter must not outlive the list it watches.
    list_.installEventFilter(this);
}

void ListColumnFitter::SetUpList(QTreeView& list) {
    list.setRootIsDecorated(false);
    list.setItemsExpandable(false);
    list.setUniformRowHeights(true);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.setAllColumnsShowFocus(true);
    list.setSortingEnabled(false);
    list.header()->setSectionsClickable(false);
    list.header()->setSectionsMovable(false);
    // No sorting, moving or stretching: widths come only from this fitter and the operator.
    list.header()->setStretchLastSection(false);
}

int ListColumnFitter::ColumnCount() const {
    return list_.model() != nullptr ? list_.model()->columnCount(list_.rootIndex()) : 0;
}

void ListColumnFitter::ColumnsShown() {
    for (int column = 0; column < ColumnCount(); ++column) {
        const auto at = static_cast<std::size_t>(column);
        // A column past the given or remembered lists counts 0 there; given 60 and remembered 90
        // start it at 90, then the caption may widen it.
        const int least = at < columns_.size() ? columns_[at].width : 0;
        const int remembered = at < rememberedWidths_.size() ? rememberedWidths_[at] : 0;
        list_.setColumnWidth(column, std::max(least, remembered));
        WidenColumn(column, list_.header()->sectionSizeHint(column));
    }
    FitRows();
}

void ListColumnFitter::ColumnsGoing() {
    // With no model or no columns the earlier widths are kept, not replaced by an empty list.
    if (ColumnCount() > 0) rememberedWidths_ = ColumnWidths();
}

std::vector<int> ListColumnFitter::ColumnWidths() const {
    std::vector<int> widths;
    for (int column = 0; column < ColumnCount(); ++column)
        widths.push_back(list_.columnWidth(column));
    return widths;
}

// Widens only: a column keeps what it has grown to, and what the operator gave it.
void ListColumnFitter::WidenColumn(int column, int needed) {
    // Width 80 and need 120 give 120; a need of 50 leaves 80.
    if (list_.columnWidth(column) < needed) list_.setColumnWidth(column, needed);
}

void ListColumnFitter::FitRow(int row) {
    const QAbstractItemModel* model = list_.model();
    if (model == nullptr) return;
    for (int column = 0; column < ColumnCount(); ++column)
        WidenColumn(column,
                    list_.sizeHintForIndex(model->index(row, column, list_.rootIndex())).width());
}

void ListColumnFitter::FitRows() {
    if (list_.model() == nullptr) return;
    // Every row is measured, so the cost grows with the row count.
    for (int row = 0; row < list_.model()->rowCount(list_.rootIndex()); ++row) FitRow(row);
}

bool ListColumnFitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &list_ &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        for (int column = 0; column < ColumnCount(); ++column)
            WidenColumn(column, list_.header()->sectionSizeHint(column));
        FitRows();
    }
    // The event still reaches the list; the filter only adds the refit.
    return QObject::eventFilter(watched, event);
}

}  // namespace kvr
