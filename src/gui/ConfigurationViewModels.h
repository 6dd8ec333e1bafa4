#pragma once
// What each view takes of the configuration's item model: the tree its one
// column of names and pictures, each list its own captioned columns.

#include <QIcon>
#include <QIdentityProxyModel>
#include <vector>

#include "app/WorkspaceContent.h"

namespace kvr {

class TreeColumnModel : public QIdentityProxyModel {
  public:
    // `images` by image index; an index with no picture shows none.
    TreeColumnModel(std::vector<QIcon> images, QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<QIcon> images_;
};

class ReportColumnsModel : public QIdentityProxyModel {
  public:
    ReportColumnsModel(std::vector<ListColumn> columns, QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::vector<ListColumn> columns_;
};

}  // namespace kvr
