/*
 * Builds the dialog shown when a CSV import was refused: a warning icon beside a summary counting
 * distinct refused lines, a three-column list of the problems, and OK and Copy buttons. The list
 * and copiedText_ are filled in the same loop, so Copy gives exactly the listed rows as text,
 * including the closing row that counts those left unlisted. The width is chosen once, at
 * construction, to show every column whole up to three quarters of the screen, and each show the
 * program asks for centres the dialog over its owner.
 */
#include "gui/ImportProblemsDialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "gui/DialogGeometry.h"
#include "gui/MessageBoxes.h"

namespace {

using kvr::ImportProblem;

// Several reasons may refuse one line: the count is of lines, not of reasons.
QString SummaryText(const std::vector<ImportProblem>& problems) {
    std::set<int> lines;
    for (const ImportProblem& problem : problems) lines.insert(problem.line);
    if (lines.size() == 1)
        return QStringLiteral("Nothing was imported: 1 line of the CSV file was refused.");
    return QStringLiteral("Nothing was imported: %1 lines of the CSV file were refused.")
        .arg(lines.size());
}

// A column of zero or less means the whole line, so the cell stays empty; column 3 titled "Rx
// (Mhz)" gives "3 Rx (Mhz)", untitled just "3".
QString ColumnCell(const ImportProblem& problem) {
    if (problem.column <= 0) return QString();
    const QString title = kvr::FromLatin1(problem.columnTitle);
    return title.isEmpty() ? QString::number(problem.column)
                           : QString::number(problem.column) + QLatin1Char(' ') + title;
}

// "Line 12, column 3 (Rx (Mhz)): reason", the column left out where the whole line is meant.
QString CopiedLine(const ImportProblem& problem) {
    QString line = QStringLiteral("Line %1").arg(problem.line);
    if (problem.column > 0) {
        line += QStringLiteral(", column %1").arg(problem.column);
        if (!problem.columnTitle.empty())
            line += QStringLiteral(" (") + kvr::FromLatin1(problem.columnTitle) + QLatin1Char(')');
    }
    return line + QStringLiteral(": ") + kvr::FromLatin1(problem.message);
}

// The dialog width that shows every column of `list` whole.
int WidthShowingEveryColumn(const QTreeWidget& list, const QLayout& layout) {
    // QTreeView hides the view's public sizeHintForColumn.
    const QAbstractItemView& view = list;
    // Each column counts the wider of its contents and its caption; the scroll bar's width is
    // added whether or not one shows.
    int width = 0;
    for (int c = 0; c < list.columnCount(); ++c)
        width += std::max(view.sizeHintForColumn(c), list.header()->sectionSizeHint(c));
    const QMargins margins = layout.contentsMargins();
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    return width + margins.left() + margins.right() + 2 * list.frameWidth() + scrollBar;
}

// The style's warning icon at message-box size, drawn at the dialog's device pixel ratio so it
// stays sharp on a scaled screen; top alignment keeps it beside the first line of a wrapped
// summary.
QLabel* WarningIcon(QWidget& dialog) {
    auto* icon = new QLabel(&dialog);
    icon->setObjectName(QStringLiteral("WarningIcon"));
    icon->setAccessibleName(QStringLiteral("Warning"));
    const QStyle* style = dialog.style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
    icon->setPixmap(style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &dialog)
                        .pixmap(QSize(size, size), dialog.devicePixelRatioF()));
    icon->setAlignment(Qt::AlignTop);
    return icon;
}

}  // namespace

ImportProblemsDialog::ImportProblemsDialog(const std::vector<ImportProblem>& problems,
                                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ImportProblemsDialog"));
    setWindowTitle(QStringLiteral("Import CSV"));
    setSizeGripEnabled(true);

    auto* summary = new QLabel(SummaryText(problems), this);
    summary->setObjectName(QStringLiteral("SummaryLabel"));
    summary->setTextFormat(Qt::PlainText);
    summary->setWordWrap(true);
    auto* top = new QHBoxLayout;
    top->addWidget(WarningIcon(*this));
    top->addWidget(summary, 1);

    auto* list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("ImportProblemList"));
    list->setAccessibleName(QStringLiteral("Refused lines"));
    // A screen reader hears the summary with the list.
    list->setAccessibleDescription(summary->text());
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderLabels(
        {QStringLiteral("Line"), QStringLiteral("Column"), QStringLiteral("Reason")});
    QList<QTreeWidgetItem*> rows;
    // The loop stops `unlisted` short of the end: if UnlistedProblems gave 20 of 120 problems, 100
    // rows are listed and one more row tells of the other 20.
    const std::size_t unlisted = kvr::UnlistedProblems(problems.size());
    for (std::size_t i = 0; i + unlisted < problems.size(); ++i) {
        const ImportProblem& problem = problems[i];
        const QString reason = kvr::FromLatin1(problem.message);
        auto* row = new QTreeWidgetItem(
            QStringList{QString::number(problem.line), ColumnCell(problem), reason});
        // The tooltip shows the whole reason even when the column is scrolled out of view.
        row->setToolTip(2, reason);
        rows.append(row);
        copiedText_ += CopiedLine(problem) + QLatin1Char('\n');
    }
    if (unlisted > 0) {
        const QString more = QString::fromStdString(kvr::MoreProblemsText(unlisted));
        rows.append(new QTreeWidgetItem(QStringList{QString(), QString(), more}));
        copiedText_ += more + QLatin1Char('\n');
    }
    list->addTopLevelItems(rows);
    // A reason is read whole: the list scrolls sideways rather than cut it short.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OKButton"));
    // The label is set plainly rather than left to the platform's standard text.
    ok->setText(QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* copy = buttons->addButton(QStringLiteral("Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("CopyButton"));
    copy->setAccessibleDescription(QStringLiteral("Copies every refused line as text"));
    // Only OK accepts; Escape and the close button reject, as in any QDialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(copiedText_); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);

    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // The cap comes from the owner's screen, else the primary screen; with no screen at all it
    // falls back to the minimum width.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int widest = screen ? screen->availableGeometry().width() * 3 / 4 : kMinimumWidth;
    const int wanted = WidthShowingEveryColumn(*list, *layout);
    // Minimum 480, hint 500 and wanted 900 on a 1920-wide screen (cap 1440) give a width of 900;
    // wanted 1600 is held to 1440 and the list scrolls sideways. Height is the larger of minimum
    // and hint.
    resize(minimumSize().expandedTo(sizeHint()).expandedTo(QSize(std::min(wanted, widest), 0)));
}

void ImportProblemsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimized; only the
    // program's own show recentres, so a dialog the operator moved is not pulled back.
    if (event->spontaneous()) return;
    CenterFrameOverOwner(*this);
}
