#include "gui/ConfigurationViewModels.h"

#include "gui/ConfigurationItemModel.h"
#include "gui/MessageBoxes.h"

namespace kvr {

TreeColumnModel::TreeColumnModel(std::vector<QIcon> images, QObject* parent)
    : QIdentityProxyModel(parent), images_(std::move(images)) {}

int TreeColumnModel::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

QVariant TreeColumnModel::data(const QModelIndex& index, int role) const {
    switch (role) {
        case Qt::DisplayRole:
            return QIdentityProxyModel::data(index, ConfigurationItemModel::TreeTextRole);
        case Qt::DecorationRole: {
            const int image =
                QIdentityProxyModel::data(index, ConfigurationItemModel::TreeImageRole).toInt();
            if (image < 0 || static_cast<std::size_t>(image) >= images_.size()) return {};
            return images_[static_cast<std::size_t>(image)];
        }
        default:
            return QIdentityProxyModel::data(index, role);
    }
}

ReportColumnsModel::ReportColumnsModel(std::vector<ListColumn> columns, QObject* parent)
    : QIdentityProxyModel(parent), columns_(std::move(columns)) {}

// Without a document the list shows no columns either.
int ReportColumnsModel::columnCount(const QModelIndex& /*parent*/) const {
    const bool document = sourceModel() != nullptr && sourceModel()->rowCount() > 0;
    return document ? static_cast<int>(columns_.size()) : 0;
}

QVariant ReportColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        static_cast<std::size_t>(section) >= columns_.size())
        return QIdentityProxyModel::headerData(section, orientation, role);
    return FromLatin1(columns_[static_cast<std::size_t>(section)].caption);
}

}  // namespace kvr
