/*
 * Draws a listing report onto any paged device and offers it as a PDF, a printout or a preview.
 * DrawListing is the one drawing path: it measures the fixed-pitch font on the device, narrows the
 * report when its widest line exceeds what fits, splits it into pages with PaginateReport, and
 * draws each page's header over a rule, the body, and a right-aligned footer under a rule.
 * ExportPdf draws into memory and writes the file only once drawing succeeded.
 */
#include "gui/ListingPrinter.h"

#include <QBuffer>
#include <QDate>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

#include "files/AtomicFileWriter.h"
#include "files/FileError.h"

namespace kvr {

namespace {

// Readable on paper; a listing wider than the page is laid out in bands of
// its columns rather than set smaller.
constexpr qreal kPointSize = 10.0;
// The same margin on all four sides of a PDF page.
constexpr qreal kPdfMarginMm = 15.0;

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The listing's lines set the font size; a long file name in the header or the
// title is shortened instead, so it does not shrink the whole listing.
int WidestListingLine(const ListingReport& report) {
    // Counts characters after UTF-8 decoding, not bytes, since LineWidth counts characters:
    // "Größe" is 7 bytes but 5 characters.
    qsizetype widest = 0;
    for (const auto& block : report.blocks) {
        for (const std::string& line : block) widest = std::max(widest, FromUtf8(line).size());
    }
    return static_cast<int>(widest);
}

// The fixed-pitch font the report is set in.
QFont ListingFont() {
    // With a fixed pitch one character's advance is every character's width, which LineWidth
    // relies on.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(kPointSize);
    return font;
}

// The characters of the listing font that fit across `width` device pixels.
std::size_t LineWidth(const QFontMetricsF& metrics, qreal width) {
    const qreal advance = metrics.horizontalAdvance(QChar('M'));
    // A width of 9000 pixels and an advance of 100 give 90 characters; a zero advance gives 0,
    // which DrawListing takes as unknown and does not narrow.
    return advance > 0 ? static_cast<std::size_t>(std::floor(width / advance)) : 0;
}

}  // namespace

ListingReport TodaysListingReport(const RepeaterSystem& system, const std::string& fileName) {
    // The date in the user's locale long format, handed on as UTF-8.
    const QByteArray date = QLocale().toString(QDate::currentDate(), QLocale::LongFormat).toUtf8();
    return BuildListingReport(system, fileName, date.toStdString());
}

bool DrawListing(const ListingReport& whole, QPagedPaintDevice& device) {
    QPainter painter;
    // If the painter cannot start on the device, nothing is drawn and false is returned.
    if (!painter.begin(&device)) return false;
    const qreal width = device.width();
    const qreal height = device.height();
    const QFont font = ListingFont();
    QFont titleFont = font;
    titleFont.setBold(true);
    const QFontMetricsF metrics(font, &device);
    const std::size_t lineWidth = LineWidth(metrics, width);
    // narrowed may be empty; it is called only when set, the width is known and some line is too
    // long. Otherwise lines wider than the page are elided below.
    const bool narrower = whole.narrowed && lineWidth > 0 &&
                          static_cast<std::size_t>(WidestListingLine(whole)) > lineWidth;
    const ListingReport report = narrower ? whole.narrowed(lineWidth) : whole;
    const qreal lineHeight = metrics.lineSpacing();
    // Whole lines only: a height of 12000 and a line height of 150 give 80 lines.
    const int linesPerPage = static_cast<int>(height / lineHeight);
    // Half a point thick at the device's resolution, at least one pixel: 1200 dpi gives about 8.3
    // pixels, 96 dpi gives 1.
    const qreal rule = std::max(1.0, device.logicalDpiY() / 144.0);

    auto baseline = [&](int line) { return line * lineHeight + metrics.ascent(); };
    auto fitted = [&](const std::string& text) {
        // The middle is cut so both ends of a long line stay readable.
        return metrics.elidedText(FromUtf8(text), Qt::ElideMiddle, width);
    };
    const std::vector<ReportPage> pages = PaginateReport(report, linesPerPage);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const ReportPage& page = pages[p];
        if (p > 0 && !device.newPage()) return false;
        painter.setFont(font);
        painter.drawText(QPointF(0, baseline(0)), fitted(page.header));
        painter.fillRect(QRectF(0, lineHeight * 1.5 - rule / 2, width, rule), Qt::black);
        for (std::size_t i = 0; i < page.body.size(); ++i) {
            // Only the first body line of the first page, the title, is bold.
            painter.setFont(p == 0 && i == 0 ? titleFont : font);
            painter.drawText(QPointF(0, baseline(static_cast<int>(i) + 2)), fitted(page.body[i]));
        }
        painter.setFont(font);
        const int footerLine =
            std::max(linesPerPage, static_cast<int>(page.body.size()) + kReportFrameLines) - 1;
        painter.fillRect(QRectF(0, (footerLine - 0.5) * lineHeight - rule / 2, width, rule),
                         Qt::black);
        const QString footer = FromUtf8(page.footer);
        // Right-aligned by starting the footer its own advance left of the right edge.
        painter.drawText(QPointF(width - metrics.horizontalAdvance(footer), baseline(footerLine)),
                         footer);
    }
    return painter.end();
}

void ExportPdf(const ListingReport& report, const std::string& path) {
    QBuffer pdf;
    // Drawing into memory means a failed drawing leaves any existing file at path untouched.
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        // The resolution QPrinter::HighResolution gives a PDF.
        writer.setResolution(1200);
        // Letter paper under the US customary system, A4 under any other.
        const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
        writer.setPageLayout(QPageLayout(
            QPageSize(inches ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
            QPageLayout::Millimeter));
        writer.setTitle(FromUtf8(report.heading));
        writer.setCreator(QStringLiteral("kvrprog"));
        if (!DrawListing(report, writer)) {
            throw FileError("Cannot write '" + path + "': the PDF could not be drawn.");
        }
    }
    WriteFileAtomically(path, pdf.data().toStdString());
}

PrintOutcome Print(const ListingReport& report, QWidget* parent) {
#ifdef Q_OS_WIN
    // Without the platform's print support (or a printer) Windows has nothing
    // to choose from, where other systems still offer printing to a file.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) return PrintOutcome::NoPrinter;
#endif
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
    // Failed when the drawing could not be finished on the printer.
    return DrawListing(report, printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

void Preview(const ListingReport& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* target) { DrawListing(report, *target); });
    dialog.exec();
}

}  // namespace kvr
