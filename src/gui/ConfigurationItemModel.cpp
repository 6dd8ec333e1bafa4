/*
 * Implements a three-level tree model over a RepeaterSystem without keeping nodes of its own: each
 * index's internal id records its parent. That lets AddressOf turn any index into a NodeAddress,
 * and IndexOf turn an address back into an index. Show resets the model onto a system or onto
 * none, and records which channels show slot rows. The Changed methods are called after edits:
 * they emit dataChanged for the affected row, or insert or remove a channel's slot rows when its
 * HasSlots result flips. Texts, captions and images are read from WorkspaceContent on every data
 * call.
 */
#include "gui/ConfigurationItemModel.h"

#include <algorithm>

#include "gui/MessageBoxes.h"

namespace kvr {

namespace {

// An index's internal id names its parent: the top, the repeater, or a channel.
constexpr quintptr kUnderTop = 0;
constexpr quintptr kUnderRepeater = 1;
// For example, a user index under channel 3 holds internal id 5, and AddressOf subtracts 2 to get
// channel 3 back.
constexpr quintptr kUnderChannel = 2;  // + the channel

int ColumnCountOf(int level) {
    const std::size_t channels = WorkspaceContent::ChannelColumns().size();
    const std::size_t users = WorkspaceContent::UserColumns().size();
    // Level 1 uses the channel columns and level 2 the user columns; any other level gets the
    // larger count, which columnCount gives to every parent so both kinds of row fit.
    return static_cast<int>(level == 1 ? channels : level == 2 ? users : std::max(channels, users));
}

}  // namespace

ConfigurationItemModel::ConfigurationItemModel(QObject* parent) : QAbstractItemModel(parent) {}

void ConfigurationItemModel::Show(const RepeaterSystem* system) {
    beginResetModel();
    system_ = system;
    // slotsShown_ is recomputed inside the reset, so views never see row counts that disagree with
    // it.
    for (int c = 0; c < WorkspaceContent::kChannels; ++c)
        slotsShown_[static_cast<std::size_t>(c)] =
            system_ != nullptr && WorkspaceContent::HasSlots(system_->Channel(c));
    endResetModel();
}

void ConfigurationItemModel::RepeaterChanged() {
    if (system_ != nullptr) RowChanged(NodeAddress::Repeater());
}

void ConfigurationItemModel::ChannelChanged(int channel) {
    // Null systems and channels out of range are ignored.
    if (system_ == nullptr || channel < 0 || channel >= WorkspaceContent::kChannels) return;
    bool& shown = slotsShown_[static_cast<std::size_t>(channel)];
    const bool wanted = WorkspaceContent::HasSlots(system_->Channel(channel));
    const QModelIndex node = IndexOf(NodeAddress::Channel(channel));
    // Each flag flips between its begin and end call, so rowCount gives the old slot count before
    // the change and the new count after it.
    if (shown && !wanted) {
        beginRemoveRows(node, 0, WorkspaceContent::kSlots - 1);
        shown = false;
        endRemoveRows();
    } else if (!shown && wanted) {
        beginInsertRows(node, 0, WorkspaceContent::kSlots - 1);
        shown = true;
        endInsertRows();
    } else if (shown) {
        // A channel brings its users, and their rows show its decode fields.
        emit dataChanged(index(0, 0, node),
                         index(WorkspaceContent::kSlots - 1, ColumnCountOf(2) - 1, node));
    }
    // The channel's own row is refreshed in every case.
    RowChanged(NodeAddress::Channel(channel));
}

void ConfigurationItemModel::UserChanged(int channel, int slot) {
    // Exists rejects bad addresses before slotsShown_ is indexed with the channel.
    if (system_ == nullptr || !WorkspaceContent::Exists(*system_, NodeAddress::User(channel, slot)))
        return;
    // Sends no signal for a slot whose rows are not in the model, because its index would name a
    // row views do not have.
    if (!slotsShown_[static_cast<std::size_t>(channel)]) return;
    RowChanged(NodeAddress::User(channel, slot));
}

void ConfigurationItemModel::RowChanged(NodeAddress node) {
    const QModelIndex first = IndexOf(node);
    // Covers the row from column 0 to its level's last column; a channel row, for example, spans
    // the channel columns only.
    emit dataChanged(first, first.siblingAtColumn(ColumnCountOf(node.Level()) - 1));
}

QModelIndex ConfigurationItemModel::IndexOf(NodeAddress node) const {
    if (system_ == nullptr) return {};
    switch (node.Level()) {
        case 0:
            // The repeater is the single top-level row, row 0.
            return createIndex(0, 0, kUnderTop);
        case 1:
            return createIndex(node.channel, 0, kUnderRepeater);
        default:
            return createIndex(node.slot, 0, kUnderChannel + static_cast<quintptr>(node.channel));
    }
}

// Static and needs no system: the address comes from the row and internal id alone.
NodeAddress ConfigurationItemModel::AddressOf(const QModelIndex& index) {
    if (!index.isValid()) return NodeAddress::Repeater();
    const quintptr parent = index.internalId();
    if (parent == kUnderTop) return NodeAddress::Repeater();
    if (parent == kUnderRepeater) return NodeAddress::Channel(index.row());
    return NodeAddress::User(static_cast<int>(parent - kUnderChannel), index.row());
}

QModelIndex ConfigurationItemModel::index(int row, int column, const QModelIndex& parent) const {
    // hasIndex checks the row and column against rowCount and columnCount for that parent.
    if (!hasIndex(row, column, parent)) return {};
    if (!parent.isValid()) return createIndex(row, column, kUnderTop);
    const NodeAddress above = AddressOf(parent);
    // The repeater's children are the channels.
    if (above.Level() == 0) return createIndex(row, column, kUnderRepeater);
    return createIndex(row, column, kUnderChannel + static_cast<quintptr>(above.channel));
}

QModelIndex ConfigurationItemModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const NodeAddress node = AddressOf(child);
    switch (node.Level()) {
        case 0:
            return {};
        case 1:
            // A channel's parent is the repeater at row 0, and a user's parent is its channel's
            // row.
            return IndexOf(NodeAddress::Repeater());
        default:
            return IndexOf(NodeAddress::Channel(node.channel));
    }
}

int ConfigurationItemModel::rowCount(const QModelIndex& parent) const {
    if (system_ == nullptr) return 0;
    // When a system is shown there is exactly one top row, the repeater.
    if (!parent.isValid()) return 1;
    // Only items in column 0 have children.
    if (parent.column() != 0) return 0;
    const NodeAddress node = AddressOf(parent);
    switch (node.Level()) {
        case 0:
            return WorkspaceContent::kChannels;
        case 1:
            return slotsShown_[static_cast<std::size_t>(node.channel)] ? WorkspaceContent::kSlots
                                                                       : 0;
        default:
            return 0;
    }
}

int ConfigurationItemModel::columnCount(const QModelIndex& /*parent*/) const {
    return ColumnCountOf(0);
}

QVariant ConfigurationItemModel::data(const QModelIndex& index, int role) const {
    if (system_ == nullptr || !index.isValid()) return {};
    const NodeAddress node = AddressOf(index);
    switch (role) {
        case Qt::DisplayRole: {
            const std::vector<std::string> texts = WorkspaceContent::RowTexts(*system_, node);
            const auto column = static_cast<std::size_t>(index.column());
            // A column beyond the node's texts, such as a channel row in a column only users fill,
            // shows nothing.
            return column < texts.size() ? QVariant(FromLatin1(texts[column])) : QVariant();
        }
        case TreeTextRole:
            return FromLatin1(WorkspaceContent::NodeText(*system_, node));
        case TreeImageRole:
            return WorkspaceContent::NodeImage(*system_, node);
        default:
            return {};
    }
}

Qt::ItemFlags ConfigurationItemModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Marking user rows as never having children lets views skip asking for them.
    if (AddressOf(index).Level() == 2) flags |= Qt::ItemNeverHasChildren;
    return flags;
}

}  // namespace kvr
