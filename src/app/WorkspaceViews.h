#pragma once
// The three views of the workspace window as the controller sees them: the tree
// of system, channels and slots, and the channel and user report lists. The Qt
// window binds them to its widgets; tests use an in-memory model.

#include <string>
#include <vector>

namespace kvr {

// A tree node as the view knows it; the controller only passes it back. The Qt
// view keeps its item pointer here.
struct TreeNode {
    void* item = nullptr;

    explicit operator bool() const { return item != nullptr; }
    bool operator==(const TreeNode& other) const { return item == other.item; }
    bool operator!=(const TreeNode& other) const { return item != other.item; }
};

class TreeView {
  public:
    static constexpr int kNoImage = -1;

    virtual ~TreeView() = default;

    virtual void Clear() = 0;
    // Appends a node as the last child of `parent`, or as a top node when
    // `parent` is empty.
    virtual TreeNode AddNode(TreeNode parent, const std::string& text, int imageIndex,
                             int selectedImageIndex) = 0;
    virtual void SetText(TreeNode node, const std::string& text) = 0;
    virtual void SetImages(TreeNode node, int imageIndex, int selectedImageIndex) = 0;
    virtual void RemoveChildren(TreeNode node) = 0;
    // Shows the node's children; theirs stay as they are.
    virtual void Expand(TreeNode node) = 0;

    virtual std::string Text(TreeNode node) const = 0;
    // 0 for a top node.
    virtual int Level(TreeNode node) const = 0;
    virtual int IndexAmongSiblings(TreeNode node) const = 0;
    virtual TreeNode Parent(TreeNode node) const = 0;
    // Every node, in the tree's order: each node before its children.
    virtual std::vector<TreeNode> AllNodes() const = 0;

    // Empty when no node is selected.
    virtual TreeNode Selected() const = 0;
    virtual void Select(TreeNode node) = 0;
};

struct ListColumn {
    std::string caption;
    int width = 0;  // pixels
};

// A report-style list: captioned fixed-width columns; a row is a caption (first
// column) and sub-item texts (the further columns).
class ReportListView {
  public:
    virtual ~ReportListView() = default;

    virtual void ClearColumns() = 0;
    virtual void AddColumn(const ListColumn& column) = 0;

    virtual void ClearRows() = 0;
    virtual void AddRow(const std::string& caption, const std::vector<std::string>& subItems) = 0;
    virtual void SetRow(int row, const std::string& caption,
                        const std::vector<std::string>& subItems) = 0;
    virtual int RowCount() const = 0;
    // -1 when no row is selected.
    virtual int SelectedRow() const = 0;

    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
};

// The window's three views, handed to the controller together.
struct WorkspaceViews {
    TreeView& tree;
    ReportListView& channelList;
    ReportListView& userList;
};

}  // namespace kvr
