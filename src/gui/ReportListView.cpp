#include "gui/ReportListView.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "gui/MessageBoxes.h"

namespace kvr {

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
    const QSignalBlocker quiet(widget_);
    widget_.setColumnCount(0);
}

void ReportListWidgetView::AddColumn(const ListColumn& column) {
    const int index = widget_.columnCount();
    widget_.setColumnCount(index + 1);
    widget_.headerItem()->setText(index, FromLatin1(column.caption));
    widget_.setColumnWidth(index, column.width);
}

void ReportListWidgetView::ClearRows() {
    const QSignalBlocker quiet(widget_);
    widget_.clear();
}

namespace {

void Fill(QTreeWidgetItem& item, const std::string& caption,
          const std::vector<std::string>& subItems) {
    item.setText(0, FromLatin1(caption));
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
}

void ReportListWidgetView::SetRow(int row, const std::string& caption,
                                  const std::vector<std::string>& subItems) {
    if (QTreeWidgetItem* item = widget_.topLevelItem(row)) Fill(*item, caption, subItems);
}

int ReportListWidgetView::RowCount() const {
    return widget_.topLevelItemCount();
}

int ReportListWidgetView::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = widget_.selectedItems();
    return selected.isEmpty() ? -1 : widget_.indexOfTopLevelItem(selected.first());
}

void ReportListWidgetView::SetVisible(bool visible) {
    widget_.setVisible(visible);
}

bool ReportListWidgetView::IsVisible() const {
    return !widget_.isHidden();
}

}  // namespace kvr
