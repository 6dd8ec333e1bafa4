/*
 * Two identity proxies narrow the configuration model for its views. TreeColumnModel shows one
 * column, whose text and picture come from the source's tree roles. ReportColumnsModel shows a
 * fixed list of captioned columns. Once given a source, each proxy forwards dataChanged through
 * ForwardChangesWithinColumns, clipped to its own columns.
 */
#include "gui/ConfigurationViewModels.h"

#include <algorithm>

#include "gui/ConfigurationItemModel.h"
#include "gui/MessageBoxes.h"

namespace kvr {

namespace {

// An identity proxy passes on a change of every source column; a view of
// fewer columns is told only of its own, as Qt's model rules ask.
void ForwardChangesWithinColumns(QAbstractProxyModel& proxy, QAbstractItemModel* source) {
    if (source == nullptr) return;
    // Drops every existing connection from the source's dataChanged to this proxy, so only the
    // lambda below forwards changes and each change arrives once.
    QObject::disconnect(source, &QAbstractItemModel::dataChanged, &proxy, nullptr);
    QObject::connect(source, &QAbstractItemModel::dataChanged, &proxy,
                     [&proxy](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>& roles) {
                         // A change starting past the proxy's last column is dropped, and one
                         // reaching beyond it is clipped; for example, source columns 0 to 5
                         // become 0 to 2 in a 3-column proxy.
                         const int last = proxy.columnCount() - 1;
                         if (topLeft.column() > last) return;
                         const QModelIndex end =
                             bottomRight.siblingAtColumn(std::min(bottomRight.column(), last));
                         emit proxy.dataChanged(proxy.mapFromSource(topLeft),
                                                proxy.mapFromSource(end), roles);
                     });
}

}  // namespace

TreeColumnModel::TreeColumnModel(std::vector<QIcon> images, QObject* parent)
    : QIdentityProxyModel(parent), images_(std::move(images)) {}

void TreeColumnModel::setSourceModel(QAbstractItemModel* source) {
    QIdentityProxyModel::setSourceModel(source);
    ForwardChangesWithinColumns(*this, source);
}

int TreeColumnModel::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

QVariant TreeColumnModel::data(const QModelIndex& index, int role) const {
    switch (role) {
        case Qt::DisplayRole:
            // The tree's text is the source's TreeTextRole, not its DisplayRole.
            return QIdentityProxyModel::data(index, ConfigurationItemModel::TreeTextRole);
        case Qt::DecorationRole: {
            const int image =
                QIdentityProxyModel::data(index, ConfigurationItemModel::TreeImageRole).toInt();
            // An image index outside images_ gives no decoration.
            if (image < 0 || static_cast<std::size_t>(image) >= images_.size()) return {};
            return images_[static_cast<std::size_t>(image)];
        }
        default:
            return QIdentityProxyModel::data(index, role);
    }
}

ReportColumnsModel::ReportColumnsModel(std::vector<ListColumn> columns, QObject* parent)
    : QIdentityProxyModel(parent), columns_(std::move(columns)) {}

void ReportColumnsModel::setSourceModel(QAbstractItemModel* source) {
    QIdentityProxyModel::setSourceModel(source);
    ForwardChangesWithinColumns(*this, source);
}

// Without a document the list shows no columns either.
int ReportColumnsModel::columnCount(const QModelIndex& /*parent*/) const {
    // The source's single top row exists only while a system is shown.
    const bool document = sourceModel() != nullptr && sourceModel()->rowCount() > 0;
    return document ? static_cast<int>(columns_.size()) : 0;
}

QVariant ReportColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display captions in range come from columns_; every other header request
    // goes to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        static_cast<std::size_t>(section) >= columns_.size())
        return QIdentityProxyModel::headerData(section, orientation, role);
    return FromLatin1(columns_[static_cast<std::size_t>(section)].caption);
}

}  // namespace kvr
