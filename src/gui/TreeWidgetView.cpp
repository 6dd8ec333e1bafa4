#include "gui/TreeWidgetView.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include "gui/MessageBoxes.h"

namespace kvr {

TreeWidgetView::TreeWidgetView(QTreeWidget& widget, std::vector<QIcon> images)
    : widget_(widget), images_(std::move(images)) {}

QIcon TreeWidgetView::Image(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= images_.size()) return {};
    return images_[static_cast<std::size_t>(index)];
}

void TreeWidgetView::Clear() {
    const QSignalBlocker quiet(widget_);
    widget_.clear();
}

TreeNode TreeWidgetView::AddNode(TreeNode parent, const std::string& text, int imageIndex,
                                 int /*selectedImageIndex*/) {
    const QSignalBlocker quiet(widget_);
    auto* item = new QTreeWidgetItem(QStringList{FromLatin1(text)});
    item->setIcon(0, Image(imageIndex));
    if (parent) {
        Item(parent)->addChild(item);
    } else {
        widget_.addTopLevelItem(item);
        // The first node is current (not selected) from the start, quietly: else
        // the tree makes it current when it first takes the focus, and that
        // change would reach the controller as the operator's choice of the
        // system node, say while a list is refilled and hides the focused one.
        if (widget_.currentItem() == nullptr)
            widget_.setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
    return Node(item);
}

void TreeWidgetView::SetText(TreeNode node, const std::string& text) {
    if (node) Item(node)->setText(0, FromLatin1(text));
}

// Qt shows one picture per node; the selection highlight marks the selected one.
void TreeWidgetView::SetImages(TreeNode node, int imageIndex, int /*selectedImageIndex*/) {
    if (node) Item(node)->setIcon(0, Image(imageIndex));
}

void TreeWidgetView::RemoveChildren(TreeNode node) {
    if (!node) return;
    const QSignalBlocker quiet(widget_);
    qDeleteAll(Item(node)->takeChildren());
}

void TreeWidgetView::Expand(TreeNode node) {
    if (node) Item(node)->setExpanded(true);
}

std::string TreeWidgetView::Text(TreeNode node) const {
    return node ? ToLatin1(Item(node)->text(0)) : std::string();
}

int TreeWidgetView::Level(TreeNode node) const {
    int level = 0;
    for (QTreeWidgetItem* item = node ? Item(node)->parent() : nullptr; item != nullptr;
         item = item->parent())
        ++level;
    return level;
}

int TreeWidgetView::IndexAmongSiblings(TreeNode node) const {
    if (!node) return -1;
    QTreeWidgetItem* item = Item(node);
    if (QTreeWidgetItem* parent = item->parent()) return parent->indexOfChild(item);
    return widget_.indexOfTopLevelItem(item);
}

TreeNode TreeWidgetView::Parent(TreeNode node) const {
    return node ? Node(Item(node)->parent()) : TreeNode{};
}

std::vector<TreeNode> TreeWidgetView::AllNodes() const {
    std::vector<TreeNode> nodes;
    for (QTreeWidgetItemIterator it(&widget_); *it != nullptr; ++it) nodes.push_back(Node(*it));
    return nodes;
}

TreeNode TreeWidgetView::Selected() const {
    QTreeWidgetItem* current = widget_.currentItem();
    return current != nullptr && current->isSelected() ? Node(current) : TreeNode{};
}

void TreeWidgetView::Select(TreeNode node) {
    const QSignalBlocker quiet(widget_);
    widget_.setCurrentItem(Item(node));
}

}  // namespace kvr
