/*
 * Builds the history dialog: a splitter with the site list on the left and the chosen site's
 * transfers on the right, above a row of action buttons. Choosing a site reloads entries_ from
 * commands_ and refills the table in the same order, so a table row number is an index into
 * entries_, which Chosen relies on. Every selection change sets the buttons by how many transfers
 * are chosen, and each button hands the chosen entries, oldest first, to commands_.
 */
#include "gui/HistoryWindow.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/MessageBoxes.h"

namespace {

constexpr int kMinimumWidth = 720;
constexpr int kMinimumHeight = 380;

}  // namespace

// CustomizeWindowHint keeps only the hints listed, so the title bar has a system menu, maximize
// and close buttons but no minimize button.
HistoryWindow::HistoryWindow(kvr::HistoryCommands& commands, bool documentOpen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      commands_(commands),
      documentOpen_(documentOpen) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QString::fromLatin1(kvr::HistoryCommands::kCaption));
    setSizeGripEnabled(true);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    auto* sitesPane = new QWidget(splitter);
    auto* sitesLayout = new QVBoxLayout(sitesPane);
    sitesLayout->setContentsMargins(0, 0, 0, 0);
    auto* sitesLabel = new QLabel(QStringLiteral("&Sites:"), sitesPane);
    sites_ = new QListWidget(sitesPane);
    sites_->setObjectName(QStringLiteral("SiteList"));
    sites_->setAccessibleName(QStringLiteral("Sites"));
    sitesLabel->setBuddy(sites_);
    sitesLayout->addWidget(sitesLabel);
    sitesLayout->addWidget(sites_);

    auto* entriesPane = new QWidget(splitter);
    auto* entriesLayout = new QVBoxLayout(entriesPane);
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    auto* entriesLabel = new QLabel(QStringLiteral("&Transfers, newest first:"), entriesPane);
    table_ = new QTreeWidget(entriesPane);
    table_->setObjectName(QStringLiteral("EntryTable"));
    table_->setAccessibleName(QStringLiteral("Transfers of the chosen site"));
    table_->setRootIsDecorated(false);
    table_->setAllColumnsShowFocus(true);
    table_->setUniformRowHeights(true);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList headers;
    for (const std::string& column : kvr::HistoryCommands::EntryColumns())
        headers << QString::fromStdString(column);
    table_->setHeaderLabels(headers);
    table_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->header()->setStretchLastSection(true);
    entriesLabel->setBuddy(table_);
    entriesLayout->addWidget(entriesLabel);
    entriesLayout->addWidget(table_);
    // Only the transfers pane takes extra width as the dialog grows; the site list keeps its size.
    splitter->setStretchFactor(1, 1);

    auto* buttons = new QDialogButtonBox(this);
    compare_ = buttons->addButton(QStringLiteral("&Compare"), QDialogButtonBox::ActionRole);
    compare_->setObjectName(QStringLiteral("CompareButton"));
    compare_->setToolTip(QStringLiteral("Compare the two transfers chosen"));
    compareDocument_ =
        buttons->addButton(QStringLiteral("Compare with &Document"), QDialogButtonBox::ActionRole);
    compareDocument_->setObjectName(QStringLiteral("CompareDocumentButton"));
    open_ = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::ActionRole);
    open_->setObjectName(QStringLiteral("OpenButton"));
    open_->setToolTip(QStringLiteral("Open the transfer's configuration as a new document"));
    program_ = buttons->addButton(QStringLiteral("&Program..."), QDialogButtonBox::ActionRole);
    program_->setObjectName(QStringLiteral("ProgramButton"));
    program_->setToolTip(
        QStringLiteral("Write the transfer's configuration into a repeater, with backup, "
                       "model check and verify"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("CloseButton"));
    // With no button default by focus, Enter in the table reaches itemActivated, connected below,
    // rather than clicking whichever button last had focus.
    for (QPushButton* button : {compare_, compareDocument_, open_, program_, close})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The list passes -1 when it has no current row, and ShowEntriesOf then leaves the table
    // empty.
    connect(sites_, &QListWidget::currentRowChanged, this, &HistoryWindow::ShowEntriesOf);
    connect(table_, &QTreeWidget::itemSelectionChanged, this, &HistoryWindow::UpdateButtons);
    connect(compare_, &QPushButton::clicked, this, [this] {
        const auto chosen = Chosen();
        // A click with any other count than two does nothing, as the button should then be
        // disabled.
        if (chosen.size() == 2) commands_.CompareEntries(chosen[0], chosen[1]);
    });
    connect(compareDocument_, &QPushButton::clicked, this, [this] {
        const auto chosen = Chosen();
        if (chosen.size() == 1) commands_.CompareWithDocument(chosen[0]);
    });
    connect(open_, &QPushButton::clicked, this, [this] {
        const auto chosen = Chosen();
        // The dialog closes only when OpenEntry reports success; otherwise it stays open on the
        // same transfers.
        if (chosen.size() == 1 && commands_.OpenEntry(chosen[0])) accept();
    });
    connect(program_, &QPushButton::clicked, this, [this] {
        const auto chosen = Chosen();
        if (chosen.size() != 1) return;
        commands_.ProgramEntry(chosen[0]);
        // The transfer is an entry of its own now.
        ShowEntriesOf(sites_->currentRow());
    });
    // Enter opens the transfer it is on, as a double click does.
    connect(table_, &QTreeWidget::itemActivated, open_, &QPushButton::click);

    for (const std::string& site : commands_.Sites()) sites_->addItem(kvr::FromHistoryText(site));
    // With no sites there is no row 0, so the table stays empty and the call below leaves every
    // button disabled.
    sites_->setCurrentRow(0);
    UpdateButtons();
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // Opens at the larger of minimum and preferred size in each dimension: a minimum of 720x380
    // and a hint of 650x450 give 720x450.
    resize(minimumSize().expandedTo(sizeHint()));
    // Focus starts in the table, so arrows and Enter act on transfers at once.
    table_->setFocus();
}

// Clears the table and entries_ together so they never disagree; a negative row leaves both empty.
// Setting the first item current also selects it, so the newest transfer starts chosen and Open
// and Program are enabled. UpdateButtons runs at the end so the buttons match even for a site with
// no transfers.
void HistoryWindow::ShowEntriesOf(int siteRow) {
    table_->clear();
    entries_.clear();
    if (siteRow < 0) return;
    // The site is looked up by the text shown, turned back into a history text.
    entries_ = commands_.Entries(kvr::ToHistoryText(sites_->item(siteRow)->text()));
    for (const kvr::HistoryEntry& entry : entries_) {
        QStringList cells;
        for (const std::string& text : kvr::HistoryCommands::EntryTexts(entry))
            cells << kvr::FromHistoryText(text);
        table_->addTopLevelItem(new QTreeWidgetItem(cells));
    }
    if (table_->topLevelItemCount() > 0) table_->setCurrentItem(table_->topLevelItem(0));
    UpdateButtons();
}

// Walks the rows bottom to top: with rows 0 (newest) to 4 and rows 1 and 3 selected, the result is
// entries_[3] then entries_[1], so CompareEntries gets the older transfer first.
std::vector<kvr::HistoryEntry> HistoryWindow::Chosen() const {
    std::vector<kvr::HistoryEntry> chosen;
    // Listed newest first: walking up gives the oldest first.
    for (int row = table_->topLevelItemCount() - 1; row >= 0; --row)
        if (table_->topLevelItem(row)->isSelected())
            chosen.push_back(entries_[static_cast<std::size_t>(row)]);
    return chosen;
}

// Compare needs exactly two chosen, the others exactly one; three or more disables every button.
// Compare with Document also needs documentOpen_, fixed when the dialog was built.
void HistoryWindow::UpdateButtons() {
    const std::size_t chosen = Chosen().size();
    compare_->setEnabled(chosen == 2);
    compareDocument_->setEnabled(chosen == 1 && documentOpen_);
    open_->setEnabled(chosen == 1);
    program_->setEnabled(chosen == 1);
}
