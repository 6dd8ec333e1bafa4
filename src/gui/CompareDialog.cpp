/*
 * Builds a dialog that lists where two repeater configurations differ and shows the differing
 * fields of one place at a time. The constructor titles the window and builds the splitter with
 * the place tree and the field table. FillTree then walks the report's differences once. It
 * creates a node for the system, a channel or a slot the first time that place is met, and appends
 * each field to that node's row list in rowsByPlace_. Each node keeps its row list's index under
 * kPlaceRole, so ShowRowsOf can rebuild the table from the copied rows whenever the tree's current
 * item changes.
 */
#include "gui/CompareDialog.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <map>
#include <utility>

#include "app/WorkspaceContent.h"
#include "gui/Artwork.h"
#include "gui/DialogGeometry.h"
#include "gui/MessageBoxes.h"

namespace {

using kvr::ConfigurationDifference;
using kvr::RepeaterChannel;
using kvr::RepeaterSystem;
using kvr::RepeaterUser;

// The role under which each tree node stores its index into rowsByPlace_.
constexpr int kPlaceRole = Qt::UserRole;

// Bounds checks on a report's channel and slot numbers; FillTree drops any difference outside them
// rather than index the systems with it.
bool IsChannel(int channel) {
    return channel >= 0 && channel < RepeaterChannel::kChannelCount;
}
bool IsSlot(int slot) {
    return slot >= 0 && slot < RepeaterUser::kSlotCount;
}

// Channels are numbered from 1 for the user, so channel 0 reads "Channel 1".
QString ChannelPlace(int channel) {
    return QStringLiteral("Channel %1").arg(channel + 1);
}

// The slot part uses SlotText, the same number the user list shows.
QString SlotPlace(int channel, int slot) {
    return ChannelPlace(channel) + QStringLiteral(", slot ") +
           QString::fromStdString(RepeaterUser::SlotText(slot));
}

// The main tree's caption of a channel, from this side unless this side's channel is
// empty; a channel without a name still needs words to be found by.
QString ChannelCaption(const RepeaterChannel& here, const RepeaterChannel& there, int channel) {
    // Falls back to the other side's channel when this side's is empty, so a channel used only on
    // the other side still shows its name.
    const RepeaterChannel& named = here.IsEmpty() ? there : here;
    const QString name = kvr::FromLatin1(kvr::WorkspaceContent::ChannelName(named));
    return name.isEmpty() ? ChannelPlace(channel) : name;
}

// A slot by its number, as the user list numbers it, and its user's ID.
QString SlotCaption(const RepeaterUser& here, const RepeaterUser& there, int slot) {
    // Same fallback as for channels; when the ID is empty the caption is the slot number alone.
    const RepeaterUser& named = here.IsEmpty() ? there : here;
    const QString number = QString::fromStdString(RepeaterUser::SlotText(slot));
    const QString id = kvr::FromLatin1(kvr::WorkspaceContent::UserId(named));
    return id.isEmpty() ? number : number + QLatin1Char(' ') + id;
}

// The icon follows this side only, so a channel empty here shows as empty even when the other side
// uses it.
QIcon ChannelIcon(const RepeaterChannel& here) {
    return kvr::ArtworkIcon(here.IsEmpty() ? kvr::Picture::ChannelEmpty
                                           : kvr::Picture::ChannelInUse);
}

QIcon SlotIcon(const RepeaterUser& here) {
    return kvr::ArtworkIcon(here.IsEmpty() ? kvr::Picture::SlotEmpty : kvr::Picture::SlotInUse);
}

}  // namespace

// With CustomizeWindowHint only the listed hints apply: a title, the system menu, and the maximize
// and close buttons.
CompareDialog::CompareDialog(const kvr::ComparisonReport& report, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("CompareDialog"));
    const QString otherName = kvr::FromShownText(report.otherName);
    // An empty report caption gives "Compare with " followed by the other side's name.
    setWindowTitle(report.caption.empty() ? QStringLiteral("Compare with ") + otherName
                                          : kvr::FromShownText(report.caption));
    setSizeGripEnabled(true);
    // BuildViews must run before FillTree, which adds to tree_ and, by setting its current item,
    // fills table_.
    BuildViews(kvr::FromShownText(report.thisName), otherName);
    FillTree(report);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // Starts at the size hint, grown to the minimum size in any direction where the hint is
    // smaller.
    resize(minimumSize().expandedTo(sizeHint()));
}

void CompareDialog::BuildViews(const QString& thisName, const QString& otherName) {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("CompareSplitter"));
    splitter->setChildrenCollapsible(false);

    tree_ = new QTreeWidget(splitter);
    tree_->setObjectName(QStringLiteral("CompareTreeView"));
    tree_->setAccessibleName(QStringLiteral("Places that differ"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Single selection: the table shows one place at a time.
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);

    table_ = new QTreeWidget(splitter);
    table_->setObjectName(QStringLiteral("CompareFieldTable"));
    table_->setAccessibleName(QStringLiteral("Differing fields of the chosen place"));
    table_->setRootIsDecorated(false);
    table_->setAllColumnsShowFocus(true);
    table_->setUniformRowHeights(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Extended selection lets several rows be chosen and copied together.
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setHeaderLabels({QStringLiteral("Field"), thisName, otherName});
    QHeaderView* header = table_->header();
    // The field column fits its contents, and the two value columns share the remaining width
    // equally.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Stretch);

    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    // The first split matches the 1:2 stretch: at the 640 minimum width that is 213 and 426
    // pixels.
    splitter->setSizes({kMinimumWidth / 3, kMinimumWidth * 2 / 3});

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setText(QStringLiteral("Close"));
    // The Close button emits rejected, so it closes the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    // Ctrl+C (or the platform's copy keys) in the table copies its chosen rows.
    auto* copy = new QAction(QStringLiteral("&Copy"), table_);
    copy->setObjectName(QStringLiteral("CompareCopyAction"));
    copy->setShortcuts(QKeySequence::Copy);
    // The shortcut works only while the table or a child has focus, and ActionsContextMenu also
    // offers the action on right-click.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    table_->addAction(copy);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy, &QAction::triggered, this, [this] { CopySelectedRows(); });

    // Every change of the tree's current item refills the table, including the one FillTree makes.
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](const QTreeWidgetItem* current) { ShowRowsOf(current); });
}

// Each new node takes the next index into rowsByPlace_ and an empty list is added at that index,
// so the two stay in step; for example, the third node made holds 2.
QTreeWidgetItem* CompareDialog::AddPlace(QTreeWidgetItem* parent, const QString& caption) {
    auto* node = new QTreeWidgetItem(QStringList{caption});
    node->setData(0, kPlaceRole, static_cast<int>(rowsByPlace_.size()));
    rowsByPlace_.emplace_back();
    if (parent)
        parent->addChild(node);
    else
        tree_->addTopLevelItem(node);
    return node;
}

void CompareDialog::FillTree(const kvr::ComparisonReport& report) {
    const RepeaterSystem& here = report.thisSystem;
    const RepeaterSystem& there = report.otherSystem;
    // Nodes are made on demand: at most one system node, one per channel and one per (channel,
    // slot). Differences at the same place therefore share a node whatever their order in the
    // report.
    QTreeWidgetItem* systemNode = nullptr;
    std::map<int, QTreeWidgetItem*> channelNodes;
    std::map<std::pair<int, int>, QTreeWidgetItem*> slotNodes;
    for (const ConfigurationDifference& difference : report.differences) {
        const int c = difference.channel;
        const int s = difference.slot;
        QTreeWidgetItem* place = nullptr;
        // A channel of kNone marks a system-wide difference; its slot is not looked at.
        if (c == ConfigurationDifference::kNone) {
            if (systemNode == nullptr) systemNode = AddPlace(nullptr, QStringLiteral("System"));
            place = systemNode;
        } else if (IsChannel(c) && (s == ConfigurationDifference::kNone || IsSlot(s))) {
            // Taking a reference into the map means the assignment below stores the new node for
            // later lookups.
            QTreeWidgetItem*& channelNode = channelNodes[c];
            if (channelNode == nullptr) {
                channelNode =
                    AddPlace(nullptr, ChannelCaption(here.Channel(c), there.Channel(c), c));
                channelNode->setIcon(0, ChannelIcon(here.Channel(c)));
                channelNode->setToolTip(0, ChannelPlace(c));
            }
            place = channelNode;
            if (s != ConfigurationDifference::kNone) {
                QTreeWidgetItem*& slotNode = slotNodes[{c, s}];
                if (slotNode == nullptr) {
                    slotNode =
                        AddPlace(channelNode, SlotCaption(here.User(c, s), there.User(c, s), s));
                    slotNode->setIcon(0, SlotIcon(here.User(c, s)));
                    slotNode->setToolTip(0, SlotPlace(c, s));
                }
                place = slotNode;
            }
        }
        // A place outside the configuration has no node to show it under.
        if (place == nullptr) continue;
        // The field and both values are copied into QStrings, so the dialog does not depend on the
        // report afterwards.
        rowsByPlace_[static_cast<std::size_t>(place->data(0, kPlaceRole).toInt())].push_back(
            {kvr::FromLatin1(difference.field), kvr::FromLatin1(difference.valueA),
             kvr::FromLatin1(difference.valueB)});
    }
    tree_->expandAll();
    // It opens on the first place with fields of its own to show: a channel
    // whose only differences are in its slots has none.
    QTreeWidgetItem* first = tree_->topLevelItem(0);
    // Walks the tree in pre-order: each channel is followed by its slots, all in the order the
    // nodes were made.
    for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
        const auto place = static_cast<std::size_t>((*it)->data(0, kPlaceRole).toInt());
        if (rowsByPlace_.at(place).empty()) continue;
        first = *it;
        break;
    }
    // This is null only when no difference fell inside the configuration; the table is then
    // cleared and stays empty.
    if (first != nullptr) {
        tree_->setCurrentItem(first);
    } else {
        ShowRowsOf(nullptr);
    }
}

void CompareDialog::CopySelectedRows() const {
    // As a spreadsheet pastes them: one line per row, the columns parted by tabs.
    QString text;
    // Rows are taken in table order, not selection order, so copied lines keep their on-screen
    // order.
    for (int i = 0; i < table_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = table_->topLevelItem(i);
        if (!row->isSelected()) continue;
        text += row->text(0) + QLatin1Char('\t') + row->text(1) + QLatin1Char('\t') + row->text(2) +
                QLatin1Char('\n');
    }
    // If no row is selected, the clipboard is left untouched.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void CompareDialog::ShowRowsOf(const QTreeWidgetItem* place) {
    // Clearing first means a null place leaves the table empty.
    table_->clear();
    if (place == nullptr) return;
    const int index = place->data(0, kPlaceRole).toInt();
    QList<QTreeWidgetItem*> rows;
    for (const DifferenceRow& row : rowsByPlace_.at(static_cast<std::size_t>(index)))
        rows.append(new QTreeWidgetItem(QStringList{row.field, row.thisValue, row.otherValue}));
    // The rows go in with a single call instead of one insertion per row.
    table_->addTopLevelItems(rows);
}

void CompareDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example a restore after minimizing.
    // Only the application's own show centres the dialog, so a restore does not move it back.
    if (event->spontaneous()) return;
    CenterFrameOverOwner(*this);
}
