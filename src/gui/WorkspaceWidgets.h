#pragma once
// The workspace's tree and two report lists as the controller sees them: three
// QTreeViews over one item model of the configuration. Changes the program
// makes do not come back as choices; only the operator's do.

#include <QIcon>
#include <QObject>
#include <functional>
#include <vector>

#include "app/WorkspaceView.h"
#include "gui/ConfigurationItemModel.h"
#include "gui/ConfigurationViewModels.h"
#include "gui/ListColumnFitter.h"

class QTreeView;

namespace kvr {

class WorkspaceWidgets : public QObject, public WorkspaceView {
  public:
    // What the operator chose: a node in the tree, a row in a list.
    struct Choices {
        std::function<void(NodeAddress)> node;
        std::function<void(int)> channelRow;
        std::function<void(int)> userRow;
    };

    // `images` by tree image index.
    WorkspaceWidgets(QTreeView& tree, QTreeView& channelList, QTreeView& userList,
                     std::vector<QIcon> images);

    void OnChoice(Choices choices) { choices_ = std::move(choices); }

    void ShowConfiguration(const RepeaterSystem& system) override;
    void Clear() override;
    void RepeaterChanged() override;
    void ChannelChanged(int channel) override;
    void UserChanged(int channel, int slot) override;
    std::optional<NodeAddress> SelectedNode() const override;
    void SelectNode(NodeAddress node) override;
    void ShowList(int channel) override;
    int ShownList() const override;
    int SelectedRow() const override;

    // The node a tree index stands for.
    NodeAddress NodeAt(const QModelIndex& treeIndex) const;

    ListColumnFitter& ChannelColumns() { return channelColumns_; }
    ListColumnFitter& UserColumns() { return userColumns_; }

  private:
    // Sets what the program changes without telling the controller.
    class Quietly;
    void Show(const RepeaterSystem* system);

    QTreeView& tree_;
    QTreeView& channelList_;
    QTreeView& userList_;
    ConfigurationItemModel model_;
    TreeColumnModel treeColumn_;
    ReportColumnsModel channelColumnsModel_;
    ReportColumnsModel userColumnsModel_;
    ListColumnFitter channelColumns_;
    ListColumnFitter userColumns_;
    Choices choices_;
    int shownUsers_ = NodeAddress::kNone;
    bool quiet_ = false;
};

}  // namespace kvr
