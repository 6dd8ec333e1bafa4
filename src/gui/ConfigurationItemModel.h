#pragma once
// One item model over the document's configuration: the repeater at the top,
// its 16 channels under it, and each used channel's 24 user slots under that.
// The tree and both lists are views of it (each through a small proxy that
// picks its columns). Nodes are addressed by (channel, slot); the model reads
// the configuration as it is and is told which parts changed.

#include <QAbstractItemModel>
#include <array>

#include "app/WorkspaceContent.h"

namespace kvr {

class ConfigurationItemModel : public QAbstractItemModel {
  public:
    // What the tree shows of a node, beside the lists' texts (DisplayRole).
    static constexpr int TreeTextRole = Qt::UserRole + 1;
    // One of TreeImages.
    static constexpr int TreeImageRole = Qt::UserRole + 2;

    explicit ConfigurationItemModel(QObject* parent = nullptr);

    // Reads `system` from now on (kept by reference), or nothing when null.
    void Show(const RepeaterSystem* system);
    void RepeaterChanged();
    void ChannelChanged(int channel);
    void UserChanged(int channel, int slot);

    QModelIndex IndexOf(NodeAddress node) const;
    // The repeater for an invalid index.
    static NodeAddress AddressOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    void RowChanged(NodeAddress node);

    const RepeaterSystem* system_ = nullptr;
    // Whether each channel's slot rows are in the model; kept so rows come and
    // go with the begin/end calls views rely on.
    std::array<bool, WorkspaceContent::kChannels> slotsShown_{};
};

}  // namespace kvr
