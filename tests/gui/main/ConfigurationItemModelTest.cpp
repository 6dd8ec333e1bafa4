// The one item model the tree and both lists show: Qt's own model checker
// watches it through every kind of change, and views hear of exactly the rows
// that changed.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <memory>
#include <vector>

#include "SampleRecords.h"
#include "gui/ConfigurationItemModel.h"
#include "gui/ConfigurationViewModels.h"

namespace {

using kvr::ConfigurationItemModel;
using kvr::NodeAddress;

// Channel 1 in use with ALICE in its slot 1; the others empty.
kvr::RepeaterSystem Sample() {
    kvr::RepeaterSystem system = kvrtest::SystemOf("KVR-A1");
    kvr::RepeaterChannel local = kvrtest::ChannelInUse(0, "LOCAL");
    local.SetUser(1, kvrtest::CtcssUser(1, "ALICE"));
    system.SetChannel(0, local);
    return system;
}

// Qt's checker watches the model and each proxy while the test shows a document, empties a
// channel, fills one, changes a user and the repeater, and then unloads.
TEST(ConfigurationItemModel, KeepsQtsModelRulesThroughEveryChange) {
    kvr::RepeaterSystem system = Sample();
    ConfigurationItemModel model;
    // The views' own models too: each is told only of changes within its columns.
    kvr::ReportColumnsModel users(kvr::WorkspaceContent::UserColumns());
    kvr::ReportColumnsModel channels(kvr::WorkspaceContent::ChannelColumns());
    kvr::TreeColumnModel tree({});
    using Tester = QAbstractItemModelTester;
    // Fatal stops the test at the change that breaks a rule, instead of only logging it.
    const Tester checker(&model, Tester::FailureReportingMode::Fatal);
    // Testers are QObjects and cannot be copied, so the vector holds them through unique_ptr.
    std::vector<std::unique_ptr<Tester>> proxyCheckers;
    for (QIdentityProxyModel* proxy :
         std::initializer_list<QIdentityProxyModel*>{&users, &channels, &tree}) {
        proxy->setSourceModel(&model);
        proxyCheckers.push_back(
            std::make_unique<Tester>(proxy, Tester::FailureReportingMode::Fatal));
    }
    // Checked at the end: each range the tree proxy reports must stay inside its one column.
    QSignalSpy treeChanges(&tree, &QAbstractItemModel::dataChanged);

    model.Show(&system);
    // After Show there is one top-level row for the repeater, with 16 channels under it; in-use
    // channel 0 has 24 user slots and empty channel 1 has none.
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.rowCount(model.IndexOf(NodeAddress::Repeater())), 16);
    EXPECT_EQ(model.rowCount(model.IndexOf(NodeAddress::Channel(0))), 24);
    EXPECT_EQ(model.rowCount(model.IndexOf(NodeAddress::Channel(1))), 0);

    kvr::RepeaterChannel emptied;
    emptied.Reset(0);
    system.SetChannel(0, emptied);
    // Emptying channel 0 and announcing it removes all 24 of its slot rows.
    model.ChannelChanged(0);
    EXPECT_EQ(model.rowCount(model.IndexOf(NodeAddress::Channel(0))), 0);

    system.SetChannel(5, kvrtest::ChannelInUse(5, "NEW"));
    model.ChannelChanged(5);
    EXPECT_EQ(model.rowCount(model.IndexOf(NodeAddress::Channel(5))), 24);
    // A user change, a repeater change and unloading each run under the checkers too, with no
    // count asserted.
    system.SetUser(5, 3, kvrtest::CtcssUser(3, "DAVE"));
    model.UserChanged(5, 3);
    model.RepeaterChanged();
    model.Show(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    // With no document, the users proxy reports no columns.
    EXPECT_EQ(users.columnCount(), 0) << "no document, no columns";
    ASSERT_FALSE(treeChanges.isEmpty());
    for (const QList<QVariant>& change : treeChanges)
        EXPECT_EQ(change.at(1).toModelIndex().column(), 0) << "the tree has one column";
}

TEST(ConfigurationItemModel, TellsItsViewsExactlyWhichRowsChanged) {
    kvr::RepeaterSystem system = Sample();
    ConfigurationItemModel model;
    model.Show(&system);
    // The spies start after Show, so the initial load's signals are not counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    system.SetUser(0, 3, kvrtest::CtcssUser(3, "DAVE"));
    model.UserChanged(0, 3);
    // One user edit gives exactly one dataChanged: its topLeft is user (0, 3), the tree text reads
    // DAVE, and no rows are inserted.
    ASSERT_EQ(changed.size(), 1);
    const QModelIndex first = changed.at(0).at(0).toModelIndex();
    EXPECT_EQ(ConfigurationItemModel::AddressOf(first), NodeAddress::User(0, 3));
    EXPECT_EQ(first.data(ConfigurationItemModel::TreeTextRole).toString(), "DAVE");
    EXPECT_TRUE(inserted.isEmpty());

    // Cleared so the checks below see only channel 7's signals.
    changed.clear();
    system.SetChannel(7, kvrtest::ChannelInUse(7, "NEW"));
    model.ChannelChanged(7);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(ConfigurationItemModel::AddressOf(inserted.at(0).at(0).toModelIndex()),
              NodeAddress::Channel(7));
    // rowsInserted carries parent, first and last, so filling channel 7 inserts its 24 slots as
    // one range, 0 to 23.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 23);
    ASSERT_FALSE(changed.isEmpty());
    // The channel's own row is also reported changed, as the last dataChanged.
    EXPECT_EQ(ConfigurationItemModel::AddressOf(changed.last().at(0).toModelIndex()),
              NodeAddress::Channel(7));

    kvr::RepeaterChannel emptied;
    emptied.Reset(7);
    system.SetChannel(7, emptied);
    model.ChannelChanged(7);
    // Emptying channel 7 again removes its slots in a single rowsRemoved.
    EXPECT_EQ(removed.size(), 1);
}

TEST(ConfigurationItemModel, ListsShowTheirOwnColumnsAndTheTreeItsNames) {
    kvr::RepeaterSystem system = Sample();
    ConfigurationItemModel model;
    model.Show(&system);
    kvr::ReportColumnsModel channels(kvr::WorkspaceContent::ChannelColumns());
    channels.setSourceModel(&model);
    kvr::TreeColumnModel tree({});
    tree.setSourceModel(&model);

    const QModelIndex repeater = channels.mapFromSource(model.IndexOf(NodeAddress::Repeater()));
    // The channel proxy gives the repeater's children 9 columns, and header 1 reads "Rx (Mhz)".
    EXPECT_EQ(channels.columnCount(repeater), 9);
    EXPECT_EQ(channels.headerData(1, Qt::Horizontal).toString(), "Rx (Mhz)");
    const QModelIndex slot = tree.mapFromSource(model.IndexOf(NodeAddress::User(0, 1)));
    EXPECT_EQ(tree.columnCount(), 1);
    EXPECT_EQ(slot.data().toString(), "ALICE") << "the tree shows the user's ID";
    // The same user's index in the source model shows the slot, "01", while the tree proxy's
    // column 0 shows its ID.
    EXPECT_EQ(model.IndexOf(NodeAddress::User(0, 1)).data().toString(), "01")
        << "the user list's first column shows the slot";
}

}  // namespace
