#pragma once
// Reaching the workspace's nodes and rows through the views' own models, as a
// screen reader or the keyboard would find them.

#include <QAbstractItemModel>
#include <QIcon>
#include <QTreeView>

// The tree's node: the repeater, one of its channels, or a slot of a channel.
inline QModelIndex Node(const QTreeView* tree, int channel = -1, int slot = -1) {
    const QAbstractItemModel* model = tree->model();
    const QModelIndex repeater = model->index(0, 0);
    if (channel < 0) return repeater;
    const QModelIndex node = model->index(channel, 0, repeater);
    return slot < 0 ? node : model->index(slot, 0, node);
}

// A row of a report list, in the column given.
inline QModelIndex Row(const QTreeView* list, int row, int column = 0) {
    return list->model()->index(row, column, list->rootIndex());
}

inline int RowCount(const QTreeView* list) {
    return list->model()->rowCount(list->rootIndex());
}

inline int ChildCount(const QModelIndex& node) {
    return node.model()->rowCount(node);
}

inline QString Text(const QModelIndex& index, int column = 0) {
    return index.siblingAtColumn(column).data().toString();
}

inline QIcon Icon(const QModelIndex& node) {
    return node.data(Qt::DecorationRole).value<QIcon>();
}
