// The lists' columns show their whole captions and values: each is at least its
// given width and wide enough for its caption and every cell, at the default
// font and at a larger one, set before or after the lists were filled.

#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QStyle>

#include "WindowFixture.h"
#include "gui/RememberedChoices.h"

namespace {

using ListColumnWidthTest = MainWindowFixture;

const int kChannelWidths[] = {105, 77, 77, 60, 45, 75, 55, 80, 50};
const int kUserWidths[] = {35, 75, 45, 55, 70, 45, 55, 70, 40, 60, 45, 35, 50, 40};

// Wide values in every column, as a busy configuration has them.
kvr::RepeaterSystem WideValues() {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-A1");
    kvr::RepeaterChannel channel = system.Channel(0);
    const std::pair<kvr::ChannelField, const char*> channelFields[] = {
        {kvr::ChannelField::Name, "WWWWWWWW"},     {kvr::ChannelField::RxFreq, "441.250000"},
        {kvr::ChannelField::TxFreq, "446.250000"}, {kvr::ChannelField::Spacing, "12.5 kHz"},
        {kvr::ChannelField::TxPower, "25"},        {kvr::ChannelField::BroadcastId, "MMMMMMMMMMMM"},
        {kvr::ChannelField::MorseRate, "20"},      {kvr::ChannelField::BroadcastInterval, "10"},
        {kvr::ChannelField::RemoteCode, "1234"},
    };
    for (const auto& [field, text] : channelFields) channel.SetField(field, text);
    kvr::RepeaterUser user = channel.User(1);
    const std::pair<kvr::UserField, const char*> userFields[] = {
        {kvr::UserField::UserId, "WWWWWWWW"},  {kvr::UserField::Active, "YES"},
        {kvr::UserField::RxType, "CTCSS"},     {kvr::UserField::RxCode, "100.0"},
        {kvr::UserField::RxInvert, "N/A"},     {kvr::UserField::TxType, "CTCSS"},
        {kvr::UserField::TxCode, "254.1"},     {kvr::UserField::TxInvert, "N/A"},
        {kvr::UserField::Courtesy, "1000 Hz"}, {kvr::UserField::TxHoldTime, "2500"},
        {kvr::UserField::ToneInTail, "YES"},   {kvr::UserField::AirMinutes, "65535"},
        {kvr::UserField::AirSeconds, "59"},
    };
    for (const auto& [field, text] : userFields) user.SetField(field, text);
    channel.SetUser(1, user);
    system.SetChannel(0, channel);
    return system;
}

// What each column needs, worked out from the font and the style's margins.
void ExpectWholeTexts(QTreeView* list, const int* leastWidths, int columns, const char* when) {
    ASSERT_EQ(list->model()->columnCount(list->rootIndex()), columns) << when;
    QStyle* style = list->style();
    const int cellMargins =
        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int headerMargins =
        2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->header());
    const QFontMetrics cellFont(list->font());
    const QFontMetrics headerFont(list->header()->font());
    for (int c = 0; c < columns; ++c) {
        const int width = list->columnWidth(c);
        const QString caption = list->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(width, leastWidths[c]) << when << ", column " << c;
        EXPECT_GE(width, headerFont.horizontalAdvance(caption) + headerMargins)
            << when << ", caption " << caption.toStdString();
        for (int row = 0; row < RowCount(list); ++row) {
            const QString text = Text(Row(list, row), c);
            EXPECT_GE(width, cellFont.horizontalAdvance(text) + cellMargins)
                << when << ", " << caption.toStdString() << " \"" << text.toStdString() << "\"";
        }
    }
}

TEST_F(ListColumnWidthTest, ColumnsFitTheirCaptionsAndValuesAtEveryFont) {
    QFont larger = window.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.6);

    struct Case {
        const char* when;
        std::function<void()> fill;
    };
    const Case cases[] = {
        {"default font", [this] { Load(WideValues()); }},
        {"larger font, then filled",
         [this, &larger] {
             window.setFont(larger);
             Load(WideValues());
         }},
        {"filled, then a larger font",
         [this, &larger] {
             Load(WideValues());
             window.setFont(larger);
         }},
        {"a row changed after filling",
         [this] {
             Load(WideValues());
             kvr::RepeaterChannel channel = WideValues().Channel(0);
             channel.SetField(kvr::ChannelField::Name, "MMMMMMMM");
             channel.SetField(kvr::ChannelField::BroadcastId, "WWWWWWWWWWWW");
             window.Controller().GetWorkspace().Presenter().StoreChannel(3, channel);
         }},
    };
    for (const Case& c : cases) {
        window.setFont(QFont());
        c.fill();
        ExpectWholeTexts(Channels(), kChannelWidths, 9, c.when);
        Tree()->setCurrentIndex(Node(Tree(), 0));
        ASSERT_FALSE(Users()->isHidden());
        ExpectWholeTexts(Users(), kUserWidths, 14, c.when);
    }
}

}  // namespace

namespace {

// How a larger font reaches the window, and when.
enum class FontWay { ApplicationFont, StyleSheetAtStart, StyleSheetLater };

// The tree shows a channel's and a user's whole name, below their parents, at
// the default font and at a larger one, however the font is set: as the
// application's font, by a style sheet given at start (kvrprog -stylesheet),
// or by one set while the window is open.
TEST(TreeWidth, TreeShowsWholeNamesAtEveryFont) {
    const QFont standard = QApplication::font();
    QFont larger = standard;
    larger.setPointSizeF(standard.pointSizeF() * 1.6);
    const QString largerSheet = QStringLiteral("* { font-size: 20pt; }");
    const struct {
        FontWay way;
        bool larger;
    } cases[] = {{FontWay::ApplicationFont, false},
                 {FontWay::ApplicationFont, true},
                 {FontWay::StyleSheetAtStart, true},
                 {FontWay::StyleSheetLater, true}};
    for (const auto& c : cases) {
        if (c.way == FontWay::ApplicationFont) QApplication::setFont(c.larger ? larger : standard);
        if (c.way == FontWay::StyleSheetAtStart) qApp->setStyleSheet(largerSheet);
        {
            MainWindow window;
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            if (c.way == FontWay::StyleSheetLater) qApp->setStyleSheet(largerSheet);
            kvr::RepeaterSystem system;
            system.Reset();
            system.SetField(kvr::SystemField::Model, "KVR-A1");
            kvr::RepeaterChannel channel = system.Channel(0);
            channel.SetField(kvr::ChannelField::Name, "MOUNTAIN");
            channel.SetField(kvr::ChannelField::RxFreq, "441.250000");
            system.SetChannel(0, channel);
            kvr::Workspace& workspace = window.Controller().GetWorkspace();
            workspace.State().CurrentSystem = system;
            workspace.Presenter().RebuildViews();
            auto* tree = window.findChild<QTreeView*>("ConfigurationTree");
            const QModelIndex node = Node(tree, 0);
            tree->expand(node);
            QCoreApplication::processEvents();
            const int margins =
                4 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
            const int icon = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
            const std::pair<QModelIndex, int> shown[] = {{node, 2}, {Node(tree, 0, 23), 3}};
            for (const auto& [item, depth] : shown) {
                const int needed = depth * tree->indentation() + icon + margins +
                                   tree->fontMetrics().horizontalAdvance(Text(item));
                EXPECT_GE(tree->viewport()->width(), needed)
                    << Text(item).toStdString() << " by way " << static_cast<int>(c.way)
                    << (c.larger ? ", larger" : "");
            }
        }
        qApp->setStyleSheet(QString());
    }
    QApplication::setFont(standard);
}

}  // namespace

namespace {

// The main window comes back as it was closed: its size and place, where the
// tree ends, and the channel columns the operator widened; a place on a
// screen that is gone is moved back onto one that is there.
TEST(WindowState, TheWindowComesBackAsItWasClosed) {
    // What the windows of other tests kept, and what this one keeps, goes.
    struct Forget {
        Forget() { RememberedChoices().remove(QStringLiteral("MainWindow")); }
        ~Forget() { RememberedChoices().remove(QStringLiteral("MainWindow")); }
    } forget;
    QSize size;
    QList<int> splitter;
    {
        MainWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(900, 520);
        auto* sides = window.findChild<QSplitter*>(QStringLiteral("TreeAndListsSplitter"));
        sides->setSizes({300, 600});
        kvr::RepeaterSystem system;
        system.Reset();
        system.SetField(kvr::SystemField::Model, "KVR-A1");
        kvr::RepeaterChannel channel = system.Channel(0);
        channel.SetField(kvr::ChannelField::RxFreq, "441.250000");
        system.SetChannel(0, channel);
        kvr::Workspace& workspace = window.Controller().GetWorkspace();
        workspace.State().CurrentSystem = system;
        workspace.Presenter().RebuildViews();
        workspace.EnableDocumentCommands(true);
        auto* channels = window.findChild<QTreeView*>(QStringLiteral("ChannelList"));
        channels->setColumnWidth(0, 240);
        QCoreApplication::processEvents();
        size = window.size();
        splitter = sides->sizes();
        ASSERT_TRUE(window.close());
    }
    MainWindow again;
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), size);
    EXPECT_EQ(again.findChild<QSplitter*>(QStringLiteral("TreeAndListsSplitter"))->sizes(),
              splitter);
    kvr::Workspace& workspace = again.Controller().GetWorkspace();
    workspace.State().CurrentSystem.Reset();
    workspace.State().CurrentSystem.MutableChannel(0).SetField(kvr::ChannelField::RxFreq,
                                                               "441.250000");
    workspace.Presenter().RebuildViews();
    EXPECT_GE(again.findChild<QTreeView*>(QStringLiteral("ChannelList"))->columnWidth(0), 240);

    // Closed far off every screen, it opens on one.
    again.move(again.screen()->geometry().bottomRight() + QPoint(2000, 2000));
    ASSERT_TRUE(again.close());
    MainWindow third;
    third.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&third));
    EXPECT_TRUE(third.screen()->availableGeometry().intersects(third.frameGeometry()));
}

}  // namespace
