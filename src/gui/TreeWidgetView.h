#pragma once
// The workspace tree as the controller sees it, over a QTreeWidget. Changes the
// program makes do not come back as selection events; only the operator's do.

#include <QIcon>
#include <QObject>
#include <vector>

#include "app/WorkspaceViews.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace kvr {

class TreeWidgetView : public TreeView {
  public:
    // `images` by image index; an index with no picture shows none.
    TreeWidgetView(QTreeWidget& widget, std::vector<QIcon> images);

    void Clear() override;
    TreeNode AddNode(TreeNode parent, const std::string& text, int imageIndex,
                     int selectedImageIndex) override;
    void SetText(TreeNode node, const std::string& text) override;
    void SetImages(TreeNode node, int imageIndex, int selectedImageIndex) override;
    void RemoveChildren(TreeNode node) override;
    void Expand(TreeNode node) override;

    std::string Text(TreeNode node) const override;
    int Level(TreeNode node) const override;
    int IndexAmongSiblings(TreeNode node) const override;
    TreeNode Parent(TreeNode node) const override;
    std::vector<TreeNode> AllNodes() const override;

    TreeNode Selected() const override;
    void Select(TreeNode node) override;

    static QTreeWidgetItem* Item(TreeNode node) { return static_cast<QTreeWidgetItem*>(node.item); }
    static TreeNode Node(QTreeWidgetItem* item) { return TreeNode{item}; }

  private:
    QIcon Image(int index) const;

    QTreeWidget& widget_;
    std::vector<QIcon> images_;
};

}  // namespace kvr
