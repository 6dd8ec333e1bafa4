/*
 * Drives a QTreeWidget as a flat report list for the controller. Columns are added one at a time
 * with a least width: leastWidths_ keeps those widths, and rememberedWidths_ holds the widths from
 * an earlier run. Each column starts at the larger of the two and only ever widens to fit its
 * caption and cell texts. Rows are added and cleared with signals blocked, and the event filter
 * refits every column when the font or style changes.
 */
#include "gui/ReportListView.h"

#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

#include "gui/MessageBoxes.h"

namespace kvr {

ReportListWidgetView::ReportListWidgetView(QTreeWidget& widget) : widget_(widget) {
    // The filter is installed in the constructor, so font and style changes reach eventFilter for
    // the view's whole life.
    widget_.installEventFilter(this);
}

void ReportListWidgetView::SetUpWidget(QTreeWidget& widget) {
    widget.setRootIsDecorated(false);
    widget.setItemsExpandable(false);
    widget.setUniformRowHeights(true);
    widget.setSelectionMode(QAbstractItemView::SingleSelection);
    widget.setSelectionBehavior(QAbstractItemView::SelectRows);
    widget.setEditTriggers(QAbstractItemView::NoEditTriggers);
    widget.setAllColumnsShowFocus(true);
    widget.setSortingEnabled(false);
    widget.header()->setSectionsClickable(false);
    widget.header()->setSectionsMovable(false);
    widget.header()->setStretchLastSection(false);
    widget.setColumnCount(0);
}

void ReportListWidgetView::ClearColumns() {
    // Signals are blocked while the columns go. rememberedWidths_ is kept, so a rebuilt column is
    // still held to its remembered width.
    const QSignalBlocker quiet(widget_);
    widget_.setColumnCount(0);
    leastWidths_.clear();
}

void ReportListWidgetView::AddColumn(const ListColumn& column) {
    const int index = widget_.columnCount();
    widget_.setColumnCount(index + 1);
    widget_.headerItem()->setText(index, FromLatin1(column.caption));
    const auto at = static_cast<std::size_t>(index);
    // Example: a column given 60 with a remembered 90 starts at 90; a caption needing 40 leaves it
    // at 90, and one needing 110 widens it to 110.
    const int remembered = at < rememberedWidths_.size() ? rememberedWidths_[at] : 0;
    leastWidths_.push_back(column.width);
    widget_.setColumnWidth(index, std::max(column.width, remembered));
    WidenColumn(index, widget_.header()->sectionSizeHint(index));
    // Existing rows now have a cell in this column, so every row is measured again.
    for (int row = 0; row < widget_.topLevelItemCount(); ++row) FitRow(row);
}

std::vector<int> ReportListWidgetView::ColumnWidths() const {
    std::vector<int> widths;
    for (int column = 0; column < widget_.columnCount(); ++column)
        widths.push_back(widget_.columnWidth(column));
    return widths;
}

// Widens only: a column keeps what it has grown to, and what the operator gave it.
void ReportListWidgetView::WidenColumn(int column, int needed) {
    if (widget_.columnWidth(column) < needed) widget_.setColumnWidth(column, needed);
}

void ReportListWidgetView::FitRow(int row) {
    for (int column = 0; column < widget_.columnCount(); ++column)
        WidenColumn(column, widget_.sizeHintForIndex(widget_.model()->index(row, column)).width());
}

void ReportListWidgetView::FitAll() {
    for (int column = 0; column < widget_.columnCount(); ++column) {
        // Columns beyond leastWidths_ have no least width and are fitted to their caption alone.
        const int least = static_cast<std::size_t>(column) < leastWidths_.size()
                              ? leastWidths_[static_cast<std::size_t>(column)]
                              : 0;
        WidenColumn(column, std::max(least, widget_.header()->sectionSizeHint(column)));
    }
    for (int row = 0; row < widget_.topLevelItemCount(); ++row) FitRow(row);
}

bool ReportListWidgetView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &widget_ &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        FitAll();
    // The event still goes on to the widget; the filter only refits the columns and never consumes
    // the event.
    return QObject::eventFilter(watched, event);
}

void ReportListWidgetView::ClearRows() {
    // Blocked so that removing the rows, and with them the selection, sends no change signal the
    // controller would mistake for the operator's.
    const QSignalBlocker quiet(widget_);
    widget_.clear();
}

namespace {

void Fill(QTreeWidgetItem& item, const std::string& caption,
          const std::vector<std::string>& subItems) {
    item.setText(0, FromLatin1(caption));
    // Sub-item i goes in column i + 1, after the caption in column 0.
    for (std::size_t i = 0; i < subItems.size(); ++i)
        item.setText(static_cast<int>(i + 1), FromLatin1(subItems[i]));
}

}  // namespace

void ReportListWidgetView::AddRow(const std::string& caption,
                                  const std::vector<std::string>& subItems) {
    const QSignalBlocker quiet(widget_);
    auto* item = new QTreeWidgetItem;
    Fill(*item, caption, subItems);
    widget_.addTopLevelItem(item);
    FitRow(widget_.topLevelItemCount() - 1);
}

void ReportListWidgetView::SetRow(int row, const std::string& caption,
                                  const std::vector<std::string>& subItems) {
    QTreeWidgetItem* item = widget_.topLevelItem(row);
    // A row outside the list is ignored.
    if (item == nullptr) return;
    Fill(*item, caption, subItems);
    FitRow(row);
}

int ReportListWidgetView::RowCount() const {
    return widget_.topLevelItemCount();
}

int ReportListWidgetView::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = widget_.selectedItems();
    // With single selection, the first selected item is the only one; the result is -1 when
    // nothing is selected.
    return selected.isEmpty() ? -1 : widget_.indexOfTopLevelItem(selected.first());
}

void ReportListWidgetView::SetVisible(bool visible) {
    widget_.setVisible(visible);
}

bool ReportListWidgetView::IsVisible() const {
    // Uses isHidden rather than isVisible, which would also be false while an ancestor window is
    // hidden.
    return !widget_.isHidden();
}

}  // namespace kvr
