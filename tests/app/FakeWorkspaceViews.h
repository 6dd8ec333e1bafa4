#pragma once
// The workspace views in memory: a tree of nodes and two report lists that keep
// exactly what the controller put into them. A model for the Qt views as well.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/WorkspaceViews.h"

namespace kvrtest {

struct FakeNode {
    std::string text;
    int image = kvr::TreeView::kNoImage;
    int selectedImage = kvr::TreeView::kNoImage;
    bool expanded = false;
    FakeNode* parent = nullptr;
    std::vector<std::unique_ptr<FakeNode>> children;
};

class FakeTreeView : public kvr::TreeView {
  public:
    void Clear() override {
        top_.clear();
        selected_ = nullptr;
    }
    kvr::TreeNode AddNode(kvr::TreeNode parent, const std::string& text, int imageIndex,
                          int selectedImageIndex) override {
        auto node = std::make_unique<FakeNode>();
        node->text = text;
        node->image = imageIndex;
        node->selectedImage = selectedImageIndex;
        node->parent = Get(parent);
        FakeNode* raw = node.get();
        (node->parent != nullptr ? node->parent->children : top_).push_back(std::move(node));
        return Handle(raw);
    }
    void SetText(kvr::TreeNode node, const std::string& text) override { Get(node)->text = text; }
    void SetImages(kvr::TreeNode node, int imageIndex, int selectedImageIndex) override {
        Get(node)->image = imageIndex;
        Get(node)->selectedImage = selectedImageIndex;
    }
    void RemoveChildren(kvr::TreeNode node) override {
        FakeNode* n = Get(node);
        if (selected_ != nullptr && IsBelow(selected_, n)) selected_ = n;
        n->children.clear();
    }
    void Expand(kvr::TreeNode node) override { Get(node)->expanded = true; }

    std::string Text(kvr::TreeNode node) const override { return Get(node)->text; }
    int Level(kvr::TreeNode node) const override {
        int level = 0;
        for (const FakeNode* n = Get(node)->parent; n != nullptr; n = n->parent) ++level;
        return level;
    }
    int IndexAmongSiblings(kvr::TreeNode node) const override {
        const FakeNode* n = Get(node);
        const auto& siblings = n->parent != nullptr ? n->parent->children : top_;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == n) return static_cast<int>(i);
        }
        return -1;
    }
    kvr::TreeNode Parent(kvr::TreeNode node) const override { return Handle(Get(node)->parent); }
    std::vector<kvr::TreeNode> AllNodes() const override {
        std::vector<kvr::TreeNode> nodes;
        for (const auto& n : top_) Collect(n.get(), nodes);
        return nodes;
    }
    kvr::TreeNode Selected() const override { return Handle(selected_); }
    void Select(kvr::TreeNode node) override { selected_ = Get(node); }

    // Test helpers.
    const std::vector<std::unique_ptr<FakeNode>>& TopNodes() const { return top_; }
    FakeNode* Root() const { return top_.empty() ? nullptr : top_.front().get(); }
    FakeNode* ChannelNode(int channel) const {
        return Root()->children.at(static_cast<std::size_t>(channel)).get();
    }
    FakeNode* SlotNode(int channel, int slot) const {
        return ChannelNode(channel)->children.at(static_cast<std::size_t>(slot)).get();
    }
    std::size_t NodeCount() const { return AllNodes().size(); }
    static kvr::TreeNode Handle(FakeNode* node) { return kvr::TreeNode{node}; }

  private:
    static FakeNode* Get(kvr::TreeNode node) { return static_cast<FakeNode*>(node.item); }
    static void Collect(FakeNode* node, std::vector<kvr::TreeNode>& out) {
        out.push_back(Handle(node));
        for (const auto& child : node->children) Collect(child.get(), out);
    }
    static bool IsBelow(const FakeNode* node, const FakeNode* ancestor) {
        for (const FakeNode* n = node->parent; n != nullptr; n = n->parent)
            if (n == ancestor) return true;
        return false;
    }

    std::vector<std::unique_ptr<FakeNode>> top_;
    FakeNode* selected_ = nullptr;
};

struct FakeRow {
    std::string caption;
    std::vector<std::string> subItems;
};

class FakeListView : public kvr::ReportListView {
  public:
    void ClearColumns() override { columns.clear(); }
    void AddColumn(const kvr::ListColumn& column) override { columns.push_back(column); }
    void ClearRows() override {
        rows.clear();
        selectedRow = -1;
    }
    void AddRow(const std::string& caption, const std::vector<std::string>& subItems) override {
        rows.push_back({caption, subItems});
    }
    void SetRow(int row, const std::string& caption,
                const std::vector<std::string>& subItems) override {
        rows.at(static_cast<std::size_t>(row)) = {caption, subItems};
    }
    int RowCount() const override { return static_cast<int>(rows.size()); }
    int SelectedRow() const override { return selectedRow; }
    void SetVisible(bool value) override {
        visible = value;
        if (!value) ++hides;
    }
    bool IsVisible() const override { return visible; }

    const FakeRow& Row(int row) const { return rows.at(static_cast<std::size_t>(row)); }

    std::vector<kvr::ListColumn> columns;
    std::vector<FakeRow> rows;
    int selectedRow = -1;
    bool visible = true;
    int hides = 0;
};

struct FakeViews {
    FakeTreeView tree;
    FakeListView channelList;
    FakeListView userList;

    FakeViews() { userList.visible = false; }
    kvr::WorkspaceViews Bind() { return {tree, channelList, userList}; }
};

}  // namespace kvrtest
