/*
 * Widens the open list to its widest entry, a scroll bar and both frame edges each time it opens.
 */
#include "gui/WholeEntryList.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>

int WholeEntryList::WholeEntryWidth() const {
    QAbstractItemView* list = view();
    const int entries = list->sizeHintForColumn(0);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The frame width is counted twice, once for each side.
    return entries + scrollBar + 2 * list->frameWidth();
}

void WholeEntryList::showPopup() {
    view()->setMinimumWidth(WholeEntryWidth());
    QComboBox::showPopup();
}
