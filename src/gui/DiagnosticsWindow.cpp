/*
 * Shows a diagnostics report in a resizable dialog and writes it to a file the operator picks. The
 * report is kept in report_ exactly as given. It is shown read-only in a fixed-pitch, unwrapped
 * text box, and Save writes that same text. A successful save closes the dialog as accepted, while
 * a cancelled choice or a write error leaves it open. ShowDiagnostics builds the report, centres
 * the dialog over its owner and runs it modally.
 */
#include "gui/DiagnosticsWindow.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/AtomicFileWriter.h"
#include "gui/DialogGeometry.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBoxes.h"
#include "qtadapters/DiagnosticFacts.h"

namespace {

// The smallest size of the resizable window; the layout's size hint may make the first size larger
// than this.
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 440;

}  // namespace

DiagnosticsWindow::DiagnosticsWindow(std::string report, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      report_(std::move(report)) {
    setObjectName(QStringLiteral("DiagnosticsWindow"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setSizeGripEnabled(true);
    auto* intro = new QLabel(
        QStringLiteral("This report goes with a problem report. It holds no configuration, no "
                       "backup and no password: the frames of the last transfers show the "
                       "blocks' bytes as ** (but for a block that failed, whose password "
                       "bytes stay hidden), and the home folder as ~."),
        this);
    intro->setWordWrap(true);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("ReportText"));
    text_->setAccessibleName(QStringLiteral("Diagnostics report"));
    text_->setReadOnly(true);
    // Report lines keep their layout: a long line scrolls sideways instead of wrapping.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The report is UTF-8: file names and device descriptions may be anything.
    text_->setPlainText(QString::fromUtf8(report_.data(), static_cast<int>(report_.size())));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save =
        buttons->addButton(QStringLiteral("&Save..."), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("SaveButton"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(save, &QPushButton::clicked, this, [this] {
        // A failed or cancelled save keeps the window open, so the operator can try again or close
        // it.
        if (Save()) accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(text_, 1);
    layout->addWidget(buttons);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // Opens at the larger of the minimum and the layout's hint in each direction: a hint of 600 by
    // 500 gives 640 by 500.
    resize(minimumSize().expandedTo(sizeHint()));
}

bool DiagnosticsWindow::Save() {
    const kvr::FileChooser chooser{"Text File (*.txt)|*.txt", "txt", "kvrprog-diagnostics.txt",
                                   true};
    const std::optional<std::string> path = kvr::ChooseFile(this, chooser, true);
    if (!path || path->empty()) return false;
    try {
        // Write failures arrive as kvr::FileError; its message is shown to the operator and Save
        // returns false.
        kvr::WriteFileAtomically(*path, report_);
    } catch (const kvr::FileError& error) {
        kvr::ShowMessageBox(this, kvr::MessageKind::Error, error.what(), kvr::MessageButtons::Ok);
        return false;
    }
    return true;
}

void ShowDiagnostics(QWidget* parent, const std::string& program) {
    DiagnosticsWindow window(kvr::FormatDiagnosticsReport(kvr::CollectDiagnosticFacts(program)),
                             parent);
    CenterFrameOverOwner(window);
    window.exec();
}
